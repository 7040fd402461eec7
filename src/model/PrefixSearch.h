#pragma once

#include <string>
#include <vector>

namespace quorvane {

// A combo box's select-by-text with start index 0: looks at the items in the
// order 1, 2, ..., last, then 0, and gives the index of the first whose text
// begins with `text`, compared without regard to case (ASCII and the
// Latin-1 letters of UTF-8). Gives `current` when no item matches, and also
// for an empty `text`, which names no item (a list that had no selection
// when the settings were saved).
int selectByPrefix(const std::vector<std::string>& items, const std::string& text, int current);

} // namespace quorvane
