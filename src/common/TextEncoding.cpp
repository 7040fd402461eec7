/*
 * Converts text between UTF-8 and Windows-1252. decodeText() keeps input that isValidUtf8()
 * accepts and otherwise maps it byte by byte to code points; encodeWindows1252() goes the other
 * way, searching the same table in reverse. No state is kept between calls.
 */
#include "TextEncoding.h"

#include "Characters.h"

#include <array>
#include <cstdint>

namespace quorvane {
namespace {

// Unicode code points of Windows-1252 bytes 0x80..0x9F. Bytes that the code
// page leaves undefined keep their C1 control code point.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t windows1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    // Outside 0x80-0x9F the code page agrees with Unicode, so the byte is its own code point.
    return byte;
}

} // namespace

bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
        } else {
            return false;
        }
        // Tested before the continuation bytes are read, so a character cut off at the end is
        // refused without reading past it.
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        // Reject overlong forms, surrogates and code points past U+10FFFF.
        if ((length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string decodeText(std::string_view bytes) {
    // The choice is made for the whole text: one malformed byte makes all of it Windows-1252, so a
    // C3 A9 elsewhere in it becomes two characters. Empty and pure ASCII input passes as UTF-8.
    if (isValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    // Bytes from 0x80 up grow to two or three in UTF-8, hence the spare half.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char c : bytes)
        appendUtf8(out, windows1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string encodeWindows1252(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Expects valid UTF-8: the lead byte alone sets the length, and continuation bytes are
        // masked without being checked.
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = length == 1   ? lead
                      : length == 2 ? lead & 0x1F
                      : length == 3 ? lead & 0x0F
                                    : lead & 0x07;
        // The second condition stops at the end of the text if the last character is cut short.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        // U+0080-U+009F are left to the table, since most bytes in that range stand for other
        // characters.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        // Remains when the table has no match. U+20AC sits at index 0 and gives byte 0x80, while
        // U+0080 is absent and gives the question mark.
        char byte = '?';
        for (std::size_t k = 0; k < kHighControls.size(); ++k)
            if (kHighControls[k] == cp)
                byte = static_cast<char>(0x80 + k);
        out.push_back(byte);
    }
    return out;
}

} // namespace quorvane
