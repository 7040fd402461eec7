#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Prepares a text spoken with markup for an SSML reader: SSML tags and
// character references pass through; any '<', '&' or '>' that does not start
// one is escaped, so a name such as "Rock & Roll" or "<Unknown>" is spoken
// rather than dropped or rejected.
std::string escapeStrayMarkup(std::string_view text);

// Makes a text safe for an engine: bytes that are not UTF-8 are read as
// Windows-1252, and control characters other than tab and line breaks become
// spaces.
std::string cleanSpeechText(std::string_view text);

} // namespace quorvane
