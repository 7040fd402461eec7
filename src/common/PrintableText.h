#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// What a text of the drive or of a rule may hold that a terminal would obey
// rather than show: C0 and C1 control characters (ESC starts sequences that
// retitle or clear a terminal) and the line and paragraph separators
// U+2028/2029. Every text printed to a terminal, a table or a TSV goes
// through printableText, so that it shows as what it is.
enum class LineEnds {
    // One field of a line: TAB, CR, LF and the backslash that starts every
    // escape become \t, \r, \n and \\.
    Escaped,
    // A message of one or more lines: TAB and LF stay, a backslash stays as
    // it is.
    Kept,
};

// `text` (UTF-8, or any bytes) with each control character written as \xHH
// (a byte below 0x20, DEL, or a byte 0x80-0x9F that is not part of a UTF-8
// character) or \uHHHH (U+0080-U+009F, U+2028, U+2029); every other
// character unchanged.
std::string printableText(std::string_view text, LineEnds lineEnds);

} // namespace quorvane
