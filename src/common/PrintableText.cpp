/*
 * Turns text into a form a terminal shows rather than obeys, in one pass from front to back. ASCII
 * bytes go to appendAscii(), the only step that depends on the line-end mode. At any other byte
 * characterLength() decides whether a well-formed character starts there; if so, codePoint()
 * decodes it to find controls and separators, and if not, that single byte is handled alone.
 */
#include "PrintableText.h"

namespace quorvane {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    out += prefix;
    // Highest digit first: for two digits the shift is 4, then 0, so 0x1B gives "1b".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out.push_back(kHexDigits[(value >> shift) & 0xF]);
}

bool isContinuation(std::string_view text, std::size_t at) {
    // The bounds test comes first, so a character cut off by the end of the text counts as
    // malformed.
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character that starts at `at` (no
// overlong forms, surrogates or values past U+10FFFF); 0 when none does.
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Stays 0 for a lead no character can start with, such as 0x80 or 0xC0; the loop is then
    // skipped and 0 returned.
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    for (std::size_t i = 1; i < length; ++i)
        if (!isContinuation(text, at + i))
            return 0;
    if (length < 3)
        return length;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    // The second byte alone exposes the bad forms: after E0 or F0 a low one is overlong, after ED
    // a high one is a surrogate, after F4 a high one passes U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// Relies on characterLength() having accepted the bytes. E2 80 A8 gives 0x2000 | 0 | 0x28 =
// 0x2028.
unsigned codePoint(std::string_view character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    if (character.size() == 2)
        return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    if (character.size() == 3)
        return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    return 0; // four bytes: never a control character
}

void appendAscii(std::string& out, char c, LineEnds lineEnds) {
    const bool escaped = lineEnds == LineEnds::Escaped;
    switch (c) {
    case '\t':
        out += escaped ? "\\t" : "\t";
        return;
    case '\n':
        out += escaped ? "\\n" : "\n";
        return;
    case '\r':
        // Alone, a CR sends the cursor back over what was printed.
        out += "\\r";
        return;
    case '\\':
        // Doubling keeps a backslash followed by n in the text distinct from an escaped line feed.
        out += escaped ? "\\\\" : "\\";
        return;
    default:
        break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
        appendHex(out, "\\x", byte, 2);
    else
        out.push_back(c);
}

} // namespace

std::string printableText(std::string_view text, LineEnds lineEnds) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            appendAscii(out, text[at], lineEnds);
            ++at;
            continue;
        }
        const std::size_t length = characterLength(text, at);
        if (length == 0) {
            // A stray byte: 0x80-0x9F are C1 controls to an 8-bit terminal.
            if (byte <= 0x9F)
                appendHex(out, "\\x", byte, 2);
            else
                out.push_back(text[at]);
            // Moves one byte only, so the next is judged afresh: in E2 80 41 the E2 is copied, 80
            // becomes \x80 and the A survives.
            ++at;
            continue;
        }
        const std::string_view character = text.substr(at, length);
        const unsigned value = codePoint(character);
        // Four-byte characters arrive here as 0 and so are copied unchanged.
        if ((value >= 0x80 && value <= 0x9F) || value == 0x2028 || value == 0x2029)
            appendHex(out, "\\u", value, 4);
        else
            out += character;
        at += length;
    }
    return out;
}

} // namespace quorvane
