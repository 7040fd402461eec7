#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace quorvane {

// Letter case of ASCII only, the same under every locale: the keys, tags,
// ids and file endings compared this way are ASCII, and the other bytes of
// UTF-8 text must pass through unchanged.
constexpr char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string asciiLowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), asciiLower);
    return lower;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

inline bool endsWithIgnoringAsciiCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           equalsIgnoringAsciiCase(text.substr(text.size() - ending.size()), ending);
}

// The ASCII control characters: C0 and DEL.
constexpr bool isAsciiControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// Whether `text` is empty or only ASCII white space (space, tab, line ends,
// vertical tab, form feed).
inline bool isAllSpace(std::string_view text) {
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// Appends `codePoint` (a Unicode scalar value) to `out` as UTF-8.
inline void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// A name as a message quotes it: at most its first 200 characters, then
// "…" when there were more. A name can be 64 KiB long; a box or a terminal
// line that shows all of it is of no use and costs memory and time.
inline std::string quotedInMessage(std::string_view name) {
    constexpr std::size_t kMostCharacters = 200;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size(); ++at) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(name[at]) & 0xC0) != 0x80 &&
            characters++ == kMostCharacters)
            return std::string(name.substr(0, at)) + "\xE2\x80\xA6";
    }
    return std::string(name);
}

} // namespace quorvane
