#include "MarkupText.h"

#include "common/Characters.h"
#include "common/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

bool isAsciiAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool isHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

constexpr char32_t kLastCodePoint = 0x10FFFF;

// "#38" or "#x26" (the text between '&' and ';') as a character; nothing for
// a number that names no character.
std::optional<char32_t> numericReference(std::string_view body) {
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty())
        return std::nullopt;
    char32_t value = 0;
    for (const char c : digits) {
        if (!(hex ? isHexDigit(c) : isDigit(c)))
            return std::nullopt;
        const int digit = isDigit(c) ? c - '0' : asciiLower(c) - 'a' + 10;
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        if (value > kLastCodePoint)
            return std::nullopt;
    }
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return value;
}

bool isSsmlElement(std::string_view name) {
    static constexpr std::array<std::string_view, 16> kElements = {
        "speak", "break", "prosody", "emphasis", "say-as",  "voice", "audio",    "p",
        "s",     "sub",   "phoneme", "mark",     "lexicon", "meta",  "metadata", "lang"};
    return std::find(kElements.begin(), kElements.end(), asciiLowerCase(name)) != kElements.end();
}

// Where the element's name ends in a tag ("<break" of "<break time='1s'/>").
std::size_t elementNameEnd(std::string_view tag) {
    std::size_t end = tag.starts_with("</") ? 2 : 1;
    while (end < tag.size() && (isAsciiAlnum(tag[end]) || tag[end] == '-'))
        ++end;
    return end;
}

// The attributes of a tag as written: ` time='1s'` of "<break time='1s'/>".
std::string_view attributeText(std::string_view tag) {
    std::string_view attributes = tag.substr(elementNameEnd(tag));
    if (attributes.ends_with(">"))
        attributes.remove_suffix(1);
    if (attributes.ends_with("/"))
        attributes.remove_suffix(1);
    return attributes;
}

// Where, from `from` on, `name` next follows a space in `lowered` (a tag's
// text in lower case), or npos. This is how espeak-ng finds an attribute
// ("srcx" reads as "src", and so does " src" inside another attribute's
// quoted value), so a tag is judged by what espeak-ng would read in it, not
// by what XML would.
std::size_t findAttributeName(std::string_view lowered, std::string_view name, std::size_t from) {
    for (std::size_t at = lowered.find(name, from); at != std::string_view::npos;
         at = lowered.find(name, at + 1)) {
        if (at > 0 && std::isspace(static_cast<unsigned char>(lowered[at - 1])))
            return at;
    }
    return std::string_view::npos;
}

// Whether an attribute whose name starts with `name` is in `attributes`.
bool mentionsAttribute(std::string_view attributes, std::string_view name) {
    return findAttributeName(asciiLowerCase(attributes), name, 0) != std::string_view::npos;
}

bool isCommentOrInstruction(std::string_view markup) {
    return markup.starts_with("<!--") || markup.starts_with("<?");
}

// Which markup of a text is kept from an SSML reader. A comment or
// instruction is never spoken, and an SSML reader may end it at the first
// '>' inside and read what follows as tags, so it goes. A tag that loads a
// resource goes with its closing tag; what is between them stays, as the
// text between <audio> and </audio> is what SSML speaks when the sound
// cannot be played.
class RefusedMarkup {
public:
    bool drops(std::string_view markup) {
        if (isCommentOrInstruction(markup))
            return true;
        const std::string name = elementName(markup);
        const bool refused = loadsResource(markup);
        if (markup.starts_with("</")) {
            // A closing tag goes with the opening tag it closes.
            auto& open = m_open[name];
            const bool openingDropped = !open.empty() && open.back();
            if (!open.empty())
                open.pop_back();
            return refused || openingDropped;
        }
        if (!markup.ends_with("/>"))
            m_open[name].push_back(refused);
        return refused;
    }

private:
    // For each element, whether each of its open tags was dropped, innermost last.
    std::map<std::string, std::vector<bool>> m_open;
};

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

// The length of the construct from `open` to `close` at the start of
// `text`, or 0 when it is never closed.
std::size_t enclosedLength(std::string_view text, std::string_view open, std::string_view close) {
    const std::size_t end = text.find(close, open.size());
    return end == std::string_view::npos ? 0 : end + close.size();
}

// ---------------------------------------------------------------------------
// Breaks

constexpr int kDefaultBreakMs = 500;
constexpr int kLongestBreakMs = 10000;

// The value of attribute `name` inside a tag's text, or nothing.
std::optional<std::string> attributeValue(std::string_view tag, std::string_view name) {
    const std::string lowered = asciiLowerCase(tag);
    for (std::size_t at = findAttributeName(lowered, name, 0); at != std::string_view::npos;
         at = findAttributeName(lowered, name, at + 1)) {
        std::size_t cursor = at + name.size();
        while (cursor < tag.size() && std::isspace(static_cast<unsigned char>(tag[cursor])))
            ++cursor;
        if (cursor >= tag.size() || tag[cursor] != '=')
            continue;
        ++cursor;
        while (cursor < tag.size() && std::isspace(static_cast<unsigned char>(tag[cursor])))
            ++cursor;
        if (cursor >= tag.size() || (tag[cursor] != '"' && tag[cursor] != '\''))
            continue;
        const std::size_t close = tag.find(tag[cursor], cursor + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        return std::string(tag.substr(cursor + 1, close - cursor - 1));
    }
    return std::nullopt;
}

// "1s", "1.5s", "250ms" in milliseconds; nothing when unreadable.
std::optional<int> parseDuration(const std::string& value) {
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || !std::isfinite(number) || number < 0)
        return std::nullopt;
    const std::string unit = asciiLowerCase(end);
    double milliseconds = 0;
    if (unit == "ms")
        milliseconds = number;
    else if (unit == "s")
        milliseconds = number * 1000.0;
    else
        return std::nullopt;
    return static_cast<int>(std::lround(std::min(milliseconds, double(kLongestBreakMs))));
}

int breakMilliseconds(std::string_view tag) {
    if (const auto time = attributeValue(tag, "time"))
        if (const auto milliseconds = parseDuration(*time))
            return *milliseconds;
    if (const auto strength = attributeValue(tag, "strength")) {
        static const std::array<std::pair<std::string_view, int>, 6> strengths{
            {{"none", 0},
             {"x-weak", 100},
             {"weak", 250},
             {"medium", 500},
             {"strong", 750},
             {"x-strong", 1000}}};
        for (const auto& [word, milliseconds] : strengths)
            if (asciiLowerCase(*strength) == word)
                return milliseconds;
    }
    return kDefaultBreakMs;
}

bool isBreakTag(std::string_view markup) {
    return markup.starts_with("<") && !markup.starts_with("</") && elementName(markup) == "break";
}

// A break as an SSML reader gets it: its length by the same rule the engines
// that make their own pauses follow (breakMilliseconds, at most
// kLongestBreakMs), written in the one form every reader reads alike. A
// reader left to read "time" and "strength" itself would take any length
// ("99999999s"), and readers differ on values such as "1.5s".
std::string canonicalBreak(std::string_view tag) {
    return "<break time=\"" + std::to_string(breakMilliseconds(tag)) + "ms\"" +
           (tag.ends_with("/>") ? "/>" : ">");
}

// ASCII stand-ins for U+00C0..U+00FF; '*' keeps the character as it is
// (the multiplication and division signs), 's' stands for "ss".
constexpr std::string_view kLatin1Letters = "AAAAAAACEEEEIIII"
                                            "DNOOOOO*OUUUUYTs"
                                            "aaaaaaaceeeeiiii"
                                            "dnooooo*ouuuuyty";

} // namespace

std::size_t markupLength(std::string_view text) {
    if (text.starts_with("<!--"))
        return enclosedLength(text, "<!--", "-->");
    if (text.starts_with("<?"))
        return enclosedLength(text, "<?", "?>");
    return text.starts_with("<") ? tagLength(text) : 0;
}

std::size_t characterReferenceLength(std::string_view text, std::string& decoded) {
    // The longest reference is "&#x10FFFF;" (or decimal with leading zeros).
    constexpr std::size_t kLongestBody = 16;
    if (!text.starts_with("&"))
        return 0;
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos || semicolon < 2 || semicolon > kLongestBody)
        return 0;
    const std::string_view body = text.substr(1, semicolon - 1);
    static constexpr std::array<std::pair<std::string_view, char>, 5> kNamed{
        {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}}};
    for (const auto& [name, character] : kNamed) {
        if (body == name) {
            decoded = std::string(1, character);
            return semicolon + 1;
        }
    }
    if (body.front() != '#')
        return 0;
    const auto codePoint = numericReference(body);
    if (!codePoint)
        return 0;
    decoded.clear();
    appendUtf8(decoded, *codePoint);
    return semicolon + 1;
}

std::string elementName(std::string_view tag) {
    const std::size_t start = tag.starts_with("</") ? 2 : 1;
    return asciiLowerCase(tag.substr(start, elementNameEnd(tag) - start));
}

bool loadsResource(std::string_view tag) {
    const std::string name = elementName(tag);
    // <audio> plays a file, and espeak-ng hands one it cannot read itself to
    // sox through a shell; <lexicon> loads a file.
    if (name == "audio" || name == "lexicon")
        return true;
    const std::string_view attributes = attributeText(tag);
    static constexpr std::array<std::string_view, 4> kUriAttributes{"src", "uri", "href",
                                                                    "xml:base"};
    for (const std::string_view attribute : kUriAttributes)
        if (mentionsAttribute(attributes, attribute))
            return true;
    // espeak-ng reads the variant of a voice named "language+variant" from
    // the file of that name in its data folder; a path in it ("en+../../x")
    // reaches any file. No voice attribute has a use for a slash.
    return name == "voice" && attributes.find_first_of("/\\") != std::string_view::npos;
}

std::string prepareSsml(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 16);
    RefusedMarkup refused;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        std::size_t length = 0;
        std::string ignored;
        if (text[i] == '<')
            length = markupLength(rest);
        else if (text[i] == '&')
            length = characterReferenceLength(rest, ignored);
        if (length > 0) {
            const std::string_view markup = rest.substr(0, length);
            if (!markup.starts_with("<") || !refused.drops(markup))
                result.append(isBreakTag(markup) ? canonicalBreak(markup) : std::string(markup));
            i += length;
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
        if (isAsciiControl(c) && c != '\t' && c != '\n' && c != '\r')
            c = ' ';
    }
    return result;
}

std::vector<MarkupPiece> splitAtBreaks(std::string_view markup) {
    std::vector<MarkupPiece> pieces(1);
    std::size_t at = 0;
    std::string decoded;
    while (at < markup.size()) {
        const std::string_view rest = markup.substr(at);
        if (const std::size_t length = markupLength(rest)) {
            const std::string_view tag = rest.substr(0, length);
            // A break that names a file is not trusted with its pause either.
            if (elementName(tag) == "break" && !tag.starts_with("</") && !loadsResource(tag)) {
                pieces.push_back({"", breakMilliseconds(tag), true});
                pieces.emplace_back();
            }
            at += length;
        } else if (const std::size_t length = characterReferenceLength(rest, decoded)) {
            pieces.back().text += decoded;
            at += length;
        } else {
            pieces.back().text += rest[0];
            ++at;
        }
    }
    return pieces;
}

std::vector<MarkupPiece> speechPieces(std::string_view text, bool markup) {
    if (markup)
        return splitAtBreaks(text);
    return {MarkupPiece{std::string(text), 0, false}};
}

std::string plainLatinLetters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        // U+00C0..U+00FF are encoded 0xC3 0x80..0xBF.
        if (c == 0xC3 && at + 1 < text.size() &&
            (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80) {
            const char ascii = kLatin1Letters[static_cast<unsigned char>(text[at + 1]) - 0x80];
            if (ascii == 's')
                out += "ss";
            else if (ascii != '*')
                out += ascii;
            else
                out += text.substr(at, 2);
            ++at;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace quorvane
