/*
 * Checks how printableText turns control characters into visible escapes while leaving ordinary
 * UTF-8 text alone. Each case holds one input and two expected results, one per LineEnds mode, and
 * a single parameterised test compares both.
 */
#include "common/PrintableText.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

struct PrintableCase {
    const char* name;
    std::string text;
    std::string field;   // LineEnds::Escaped
    std::string message; // LineEnds::Kept
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the bytes
// of the struct.
void PrintTo(const PrintableCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintableTextTest : public testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTextTest, ShowsControlsAsEscapes) {
    EXPECT_EQ(printableText(GetParam().text, LineEnds::Escaped), GetParam().field);
    EXPECT_EQ(printableText(GetParam().text, LineEnds::Kept), GetParam().message);
}

// Kept leaves tab, newline and backslash as they are, but a carriage return still becomes \r. In
// StrayBytes a lone 0x9B is escaped while 0xE9 and 0xC2 pass through; its literal is split because
// "\x9B2" would be read as one longer hex escape. The text starting with NUL needs its explicit
// length of 4, or it would be empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintableTextTest,
    testing::Values(PrintableCase{"Plain", "AC/DC Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5",
                                  "AC/DC Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5",
                                  "AC/DC Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5"},
                    PrintableCase{"TabLineEndsBackslash", "a\tb\nc\\d\re", "a\\tb\\nc\\\\d\\re",
                                  "a\tb\nc\\d\\re"},
                    PrintableCase{"TitleSequence", "art\x1b]0;TITLE\x07", "art\\x1b]0;TITLE\\x07",
                                  "art\\x1b]0;TITLE\\x07"},
                    PrintableCase{"ClearScreen", "x\x1b[2J", "x\\x1b[2J", "x\\x1b[2J"},
                    PrintableCase{"NulVtFfDel", std::string("\0\v\f\x7f", 4),
                                  "\\x00\\x0b\\x0c\\x7f", "\\x00\\x0b\\x0c\\x7f"},
                    PrintableCase{"C1AsCharacters", "a\xC2\x85z\xC2\x9B", "a\\u0085z\\u009b",
                                  "a\\u0085z\\u009b"},
                    PrintableCase{"Separators", "a\xE2\x80\xA8z\xE2\x80\xA9", "a\\u2028z\\u2029",
                                  "a\\u2028z\\u2029"},
                    PrintableCase{"StrayBytes",
                                  "\x9B"
                                  "2J\xE9 \xC2",
                                  "\\x9b2J\xE9 \xC2", "\\x9b2J\xE9 \xC2"},
                    PrintableCase{"NoBreakSpaceIsNoControl", "a\xC2\xA0z", "a\xC2\xA0z",
                                  "a\xC2\xA0z"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
