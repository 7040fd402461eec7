#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// File names as the player's drive sees them. The drive is FAT32: a long
// name holds at most 255 UTF-16 units, and two names that differ only in
// letter case are one file. The player reads the drive as FAT whatever the
// folder a pass writes to, so the program applies these rules everywhere.
class FatName {
public:
    static constexpr std::size_t kMaxUtf16Units = 255;

    // How many UTF-16 units the UTF-8 `name` takes in a long name. A byte
    // that is not part of valid UTF-8 counts as one unit, as the file
    // system would store it as one character.
    static std::size_t utf16Length(std::string_view name);

    // `name` with every letter upper-cased as FAT compares long names:
    // ASCII, Latin-1 Supplement, Latin Extended-A, basic Greek and Cyrillic
    // (Unicode's simple upper-case mapping). Two names are one file on the
    // drive exactly when their folded forms are equal. Other characters and
    // bytes that are not valid UTF-8 stay as they are.
    static std::string folded(std::string_view name);
};

} // namespace quorvane
