/*
 * Checks that decodeText keeps valid UTF-8 and otherwise reads the whole text as Windows-1252. The
 * table gives input bytes beside the expected UTF-8, and the last test sends Windows-1252 bytes
 * through decodeText and back through encodeWindows1252.
 */
#include "common/TextEncoding.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string utf8;
};

class DecodeCases : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeCases, DecodesToUtf8) {
    EXPECT_EQ(decodeText(GetParam().bytes), GetParam().utf8);
}

// Truncated, overlong and surrogate sequences count as invalid UTF-8, so their bytes are decoded
// one by one: ED A0 80 becomes three characters, the last of them the euro sign. The five bytes
// that Windows-1252 leaves undefined become the control characters of the same number, 0x81 giving
// U+0081.
INSTANTIATE_TEST_SUITE_P(
    Text, DecodeCases,
    testing::Values(DecodeCase{"ascii", "AC/DC", "AC/DC"},
                    DecodeCase{"utf8_kept", "Beyonc\xC3\xA9", "Beyonc\xC3\xA9"},
                    DecodeCase{"cp1252_e_acute", "Beyonc\xE9", "Beyonc\xC3\xA9"},
                    DecodeCase{"cp1252_sharp_s",
                               "Stra\xDF"
                               "e",
                               "Stra\xC3\x9F"
                               "e"},
                    DecodeCase{"cp1252_euro", "\x80 5", "\xE2\x82\xAC 5"},
                    DecodeCase{"cp1252_quotes_dashes", "\x93Hi\x94 \x96 \x97",
                               "\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x80\x93 \xE2\x80\x94"},
                    DecodeCase{"cp1252_undefined_bytes", "\x81\x8D\x8F\x90\x9D",
                               "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
                    DecodeCase{"cp1252_y_diaeresis", "\x9F", "\xC5\xB8"},
                    // A line with one valid UTF-8 character and one Windows-1252 byte is
                    // not valid UTF-8, so the whole line is taken as Windows-1252.
                    DecodeCase{"mixed_line", "\xC3\xA9 \xE9", "\xC3\x83\xC2\xA9 \xC3\xA9"},
                    DecodeCase{"truncated_sequence", "ab\xC3", "ab\xC3\x83"},
                    DecodeCase{"overlong_slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
                    DecodeCase{"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
                    DecodeCase{"four_byte_utf8", "\xF0\x9F\x8E\xB5", "\xF0\x9F\x8E\xB5"},
                    DecodeCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextEncoding, Windows1252RoundTrip) {
    std::string all;
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and never end the
    // loop. The string is not valid UTF-8, as 0x80 follows 0x7F with no lead byte, so decodeText
    // takes the Windows-1252 path.
    for (int byte = 0x20; byte <= 0xFF; ++byte)
        if (byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D)
            all.push_back(static_cast<char>(byte));
    EXPECT_EQ(encodeWindows1252(decodeText(all)), all);
}

} // namespace
