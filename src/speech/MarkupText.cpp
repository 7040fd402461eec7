#include "MarkupText.h"

#include "common/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quorvane {
namespace {

bool isAsciiAlpha(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool isAsciiAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool isHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The length of the character reference at the start of `text` ("&amp;",
// "&#38;", "&#x26;"), or 0 when it does not start one.
std::size_t referenceLength(std::string_view text) {
    std::size_t i = 1;
    if (i < text.size() && text[i] == '#') {
        ++i;
        const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
        if (hex)
            ++i;
        const std::size_t digitsStart = i;
        while (i < text.size() && (hex ? isHexDigit(text[i]) : isDigit(text[i])))
            ++i;
        if (i == digitsStart)
            return 0;
    } else {
        if (i >= text.size() || !isAsciiAlpha(text[i]))
            return 0;
        while (i < text.size() && isAsciiAlnum(text[i]))
            ++i;
    }
    return i < text.size() && text[i] == ';' ? i + 1 : 0;
}

bool isSsmlElement(std::string_view name) {
    static constexpr std::array<std::string_view, 16> kElements = {
        "speak", "break", "prosody", "emphasis", "say-as",  "voice", "audio",    "p",
        "s",     "sub",   "phoneme", "mark",     "lexicon", "meta",  "metadata", "lang"};
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kElements.begin(), kElements.end(), lower) != kElements.end();
}

// The length of the SSML tag at the start of `text` ("<break time="1s"/>",
// "</prosody>"), or 0 when it does not start one.
std::size_t tagLength(std::string_view text) {
    const std::size_t end = text.find('>');
    if (end == std::string_view::npos || text.substr(1, end).find('<') != std::string_view::npos)
        return 0;
    std::size_t i = 1;
    if (i < text.size() && text[i] == '/')
        ++i;
    const std::size_t nameStart = i;
    while (i < end && (isAsciiAlnum(text[i]) || text[i] == '-'))
        ++i;
    const std::string_view name = text.substr(nameStart, i - nameStart);
    const bool nameEnds =
        i == end || text[i] == '/' || std::isspace(static_cast<unsigned char>(text[i]));
    if (name.empty() || !nameEnds || !isSsmlElement(name))
        return 0;
    // Attribute values must be quoted in pairs for the tag to be well formed.
    const std::string_view inside = text.substr(i, end - i);
    if (std::count(inside.begin(), inside.end(), '"') % 2 != 0 ||
        std::count(inside.begin(), inside.end(), '\'') % 2 != 0)
        return 0;
    return end + 1;
}

} // namespace

std::string escapeStrayMarkup(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 16);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        std::size_t keep = 0;
        if (text[i] == '<')
            keep = tagLength(rest);
        else if (text[i] == '&')
            keep = referenceLength(rest);
        if (keep > 0) {
            result.append(rest.substr(0, keep));
            i += keep;
            continue;
        }
        switch (text[i]) {
        case '<':
            result += "&lt;";
            break;
        case '&':
            result += "&amp;";
            break;
        case '>':
            result += "&gt;";
            break;
        default:
            result += text[i];
        }
        ++i;
    }
    return result;
}

std::string cleanSpeechText(std::string_view text) {
    std::string result = decodeText(text);
    for (char& c : result) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F)
            c = ' ';
    }
    return result;
}

} // namespace quorvane
