#pragma once

namespace quorvane {

// The program's name as people read it: the menu entry and every box's title.
inline constexpr const char* kProgramName = "Quorvane";

// espeak-ng, which the program links, is GPL-3.0-or-later, so the program is
// too. The About box and --version both say so in these words.
inline constexpr const char* kLicenceStatement =
    "Licence GPL-3.0-or-later: GNU General Public License, version 3 or any later version "
    "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";

} // namespace quorvane
