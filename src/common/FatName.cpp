/*
 * Measures and folds UTF-8 names by walking them one code point at a time. Both public methods
 * step with decode and treat its 0 as a single stray byte, so the walk moves on whatever the
 * input. Folding then passes each code point through upper and writes it back with encode.
 */
#include "FatName.h"

namespace quorvane {
namespace {

// Decodes the UTF-8 sequence at `text[at]`; gives its length in bytes, 0
// when the bytes there are not valid UTF-8 (overlong forms and surrogates
// included).
std::size_t decode(std::string_view text, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop below, so a sequence cut off by the end of the name is refused, not
    // read past.
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // `minimum` catches overlong forms: C0 AF decodes to 0x2F, which is below the 0x80 a two-byte
    // sequence must reach.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

void encode(char32_t code, std::string& out) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Unicode's simple upper-case mapping for the letters names on the drive
// are made of.
char32_t upper(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c < 0xB5)
        return c;
    if (c == 0xB5) // micro sign
        return 0x39C;
    // 0xF7 is the division sign, and 0x20 below it lies the multiplication sign, not its capital.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130 || c == 0x138 || c == 0x149) // İ, ĸ, ŉ have no other case
            return c;
        if (c == 0x131) // dotless i
            return 'I';
        if (c == 0x17F) // long s
            return 'S';
        // In these ranges the capital is even and its small letter the odd code after it: 0x101
        // gives 0x100. In the others it is the reverse: 0x13A gives 0x139.
        const bool pairsFromEven = (c < 0x138) || (c >= 0x14A && c <= 0x177);
        if (pairsFromEven)
            return (c % 2 == 1) ? c - 1 : c;
        // Already a capital, but even: the rule below would turn it into 0x177.
        if (c == 0x178)
            return c;
        return (c % 2 == 0) ? c - 1 : c; // Ĺ..ň and Ź..ž pair from odd
    }
    // Final sigma is kept out because 0x20 below it is 0x3A2, which is no letter; it folds with
    // the ordinary sigma instead.
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2)
        return c - 0x20;
    if (c == 0x3C2) // final sigma
        return 0x3A3;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

} // namespace

std::size_t FatName::utf16Length(std::string_view name) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < name.size();) {
        char32_t code = 0;
        const std::size_t length = decode(name, at, code);
        // Only four-byte sequences lie above 0xFFFF and need a surrogate pair. An invalid byte has
        // length 0 and so counts as one.
        units += (length == 4) ? 2 : 1;
        at += length == 0 ? 1 : length;
    }
    return units;
}

std::string FatName::folded(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        char32_t code = 0;
        const std::size_t length = decode(name, at, code);
        // Copied unchanged, so names that differ in such bytes stay different.
        if (length == 0) {
            out.push_back(name[at++]);
            continue;
        }
        encode(upper(code), out);
        at += length;
    }
    return out;
}

} // namespace quorvane
