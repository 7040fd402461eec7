/*
 * Cuts lines off the front of the caller's view without copying, so a line is valid only as long
 * as the text behind it.
 */
#include "TextLines.h"

namespace quorvane {

std::optional<std::string_view> takeLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view line = rest.substr(0, end);
    // The + 1 drops the line end too: "a\nb" leaves "b".
    rest.remove_prefix(end + 1);
    return line;
}

std::string_view takeLineOrRest(std::string_view& rest) {
    if (const auto line = takeLine(rest))
        return *line;
    const std::string_view last = rest;
    rest = {};
    return last;
}

} // namespace quorvane
