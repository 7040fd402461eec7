#include "speech/MarkupText.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

struct MarkupCase {
    const char* text;
    const char* expected;
};

class StrayMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(StrayMarkup, IsEscapedWhileSsmlPassesThrough) {
    EXPECT_EQ(escapeStrayMarkup(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StrayMarkup,
    ::testing::Values(MarkupCase{"plain", "plain"}, MarkupCase{"Rock & Roll", "Rock &amp; Roll"},
                      MarkupCase{"Rock &amp; Roll", "Rock &amp; Roll"},
                      MarkupCase{"&#38; &#x26;", "&#38; &#x26;"},
                      MarkupCase{"&#; &#x; &;", "&amp;#; &amp;#x; &amp;;"},
                      MarkupCase{"a < b > c", "a &lt; b &gt; c"},
                      MarkupCase{"x <break time=\"1s\"/> y", "x <break time=\"1s\"/> y"},
                      MarkupCase{"<prosody rate='slow'>x</prosody>",
                                 "<prosody rate='slow'>x</prosody>"},
                      MarkupCase{"<Unknown Artist>", "&lt;Unknown Artist&gt;"},
                      MarkupCase{"<break time=\"1s/>", "&lt;break time=\"1s/&gt;"},
                      MarkupCase{"<break <break/>", "&lt;break <break/>"},
                      MarkupCase{"trailing <", "trailing &lt;"}));

TEST(CleanSpeechText, ReadsStrayBytesAsWindows1252AndBlanksControls) {
    EXPECT_EQ(cleanSpeechText("Caf\xE9"), "Caf\xC3\xA9");
    EXPECT_EQ(cleanSpeechText(std::string("a\0b\x01\tc\n\x7f", 8)), "a b \tc\n ");
    EXPECT_EQ(cleanSpeechText("Gr\xC3\xBC\xC3\x9F"), "Gr\xC3\xBC\xC3\x9F");
}

} // namespace
