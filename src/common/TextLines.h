#pragma once

#include <optional>
#include <string_view>

namespace quorvane {

// Cutting a text held in memory into its lines, one at a time off the
// front. A line is handed over without its '\n'; a '\r' before it stays,
// for the reader that cares about it.

// The next whole line; nothing when `rest` holds no line end, and then a
// last line cut short (a file being written) stays in `rest`.
std::optional<std::string_view> takeLine(std::string_view& rest);

// The next line, the last one also when no line end follows it. Meant for
// `while (!rest.empty())`.
std::string_view takeLineOrRest(std::string_view& rest);

} // namespace quorvane
