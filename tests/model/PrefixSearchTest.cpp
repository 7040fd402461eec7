/*
 * Checks which index selectByPrefix returns for a list, a typed text and a current index. One
 * parameterized test runs every row and compares the result with the expected index. Together the
 * rows fix the search order: items from index 1 upward are tried first, item 0 last, and the
 * current index comes back when nothing matches.
 */
#include "model/PrefixSearch.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

struct PrefixCase {
    const char* name;
    std::vector<std::string> items;
    std::string text;
    int current;
    int expected;
};

class SelectByPrefixCases : public testing::TestWithParam<PrefixCase> {};

TEST_P(SelectByPrefixCases, SelectsLikeTheComboBox) {
    const PrefixCase& c = GetParam();
    EXPECT_EQ(selectByPrefix(c.items, c.text, c.current), c.expected);
}

// Items 0 and 1 both begin with "8kHz 8 Bit", so that text shows whether the search starts at item
// 1 or at item 0.
const std::vector<std::string> kFormats = {"8kHz 8 Bit Mono", "8kHz 8 Bit Stereo",
                                           "11kHz 16 Bit Mono", "48kHz 16 Bit Stereo"};

// U+00D7 and U+00F7 differ by 0x20, just as the two cases of a Latin-1 letter do, yet they must
// not match each other.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectByPrefixCases,
    testing::Values(
        PrefixCase{"item0_text_selects_item1", kFormats, "8kHz 8 Bit", 3, 1},
        PrefixCase{"exact_item0_selects_longer_item1", {"Anna", "Anna Maria", "Bob"}, "Anna", 2, 1},
        PrefixCase{"item0_when_nothing_else_matches", kFormats, "8kHz 8 Bit Mono", 2, 0},
        PrefixCase{"later_item", kFormats, "48kHz", 0, 3},
        PrefixCase{"first_of_several_from_item1", {"x", "ab1", "ab2"}, "ab", 0, 1},
        PrefixCase{"ascii_case_ignored", kFormats, "11KHZ 16 bit", 0, 2},
        PrefixCase{"latin1_case_ignored", {"a", "\xC3\x89mile"}, "\xC3\xA9MILE", 0, 1},
        PrefixCase{"multiplication_sign_not_folded", {"a", "\xC3\x97"}, "\xC3\xB7", 0, 0},
        PrefixCase{"no_match_keeps_current", kFormats, "96kHz", 2, 2},
        PrefixCase{"no_match_keeps_no_selection", kFormats, "96kHz", -1, -1},
        PrefixCase{"longer_than_item_no_match", {"a", "Bob"}, "Bobby", 0, 0},
        PrefixCase{"empty_list", {}, "Anna", -1, -1},
        PrefixCase{"single_item", {"Anna"}, "an", -1, 0},
        PrefixCase{"empty_text_keeps_current", kFormats, "", 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
