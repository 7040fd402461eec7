#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Text inside the program is UTF-8. Files written by Windows software carry
// Windows-1252 instead; a line that is not valid UTF-8 is taken as that.
bool isValidUtf8(std::string_view bytes);

// Returns `bytes` unchanged when they are valid UTF-8, otherwise decodes them
// as Windows-1252 (the five bytes it leaves undefined map to U+0080..U+009F).
std::string decodeText(std::string_view bytes);

// Encodes `text` (UTF-8) as Windows-1252 where every character has a byte;
// characters without one become '?'. For tests and fixtures that must look
// like a Windows-written drive.
std::string encodeWindows1252(std::string_view text);

} // namespace quorvane
