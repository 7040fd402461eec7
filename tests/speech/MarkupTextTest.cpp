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
                      MarkupCase{"trailing <", "trailing &lt;"},
                      MarkupCase{"a <!-- note --> b", "a <!-- note --> b"},
                      MarkupCase{"<?xml version=\"1.0\"?><speak>x</speak>",
                                 "<?xml version=\"1.0\"?><speak>x</speak>"},
                      MarkupCase{"a <!-- open", "a &lt;!-- open"},
                      MarkupCase{"Tom &nbsp; Jerry", "Tom &amp;nbsp; Jerry"},
                      MarkupCase{"&#0; &#xD800; &#x110000; &#12a;",
                                 "&amp;#0; &amp;#xD800; &amp;#x110000; &amp;#12a;"}));

struct ReferenceCase {
    const char* text;
    std::size_t length;
    const char* decoded;
};

class CharacterReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(CharacterReference, IsMeasuredAndDecoded) {
    std::string decoded = "unchanged";
    EXPECT_EQ(characterReferenceLength(GetParam().text, decoded), GetParam().length);
    EXPECT_EQ(decoded, GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(
    References, CharacterReference,
    ::testing::Values(
        ReferenceCase{"&amp; x", 5, "&"}, ReferenceCase{"&lt;", 4, "<"},
        ReferenceCase{"&gt;", 4, ">"}, ReferenceCase{"&quot;", 6, "\""},
        ReferenceCase{"&apos;", 6, "'"}, ReferenceCase{"&#38;", 5, "&"},
        ReferenceCase{"&#xe9;", 6, "\xC3\xA9"}, ReferenceCase{"&#X1F600;", 9, "\xF0\x9F\x98\x80"},
        ReferenceCase{"&#0000038;", 10, "&"}, ReferenceCase{"&amp", 0, "unchanged"},
        ReferenceCase{"& amp;", 0, "unchanged"}, ReferenceCase{"&nbsp;", 0, "unchanged"},
        ReferenceCase{"&#99999999999;", 0, "unchanged"}, ReferenceCase{"x&amp;", 0, "unchanged"}));

TEST(CleanSpeechText, ReadsStrayBytesAsWindows1252AndBlanksControls) {
    EXPECT_EQ(cleanSpeechText("Caf\xE9"), "Caf\xC3\xA9");
    EXPECT_EQ(cleanSpeechText(std::string("a\0b\x01\tc\n\x7f", 8)), "a b \tc\n ");
    EXPECT_EQ(cleanSpeechText("Gr\xC3\xBC\xC3\x9F"), "Gr\xC3\xBC\xC3\x9F");
}

struct BreakCase {
    const char* markup;
    std::vector<MarkupPiece> pieces;
};

class SplitAtBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(SplitAtBreaks, GivesTextAndPausesInTurn) {
    const auto pieces = splitAtBreaks(GetParam().markup);
    ASSERT_EQ(pieces.size(), GetParam().pieces.size()) << GetParam().markup;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].text, GetParam().pieces[i].text) << i;
        EXPECT_EQ(pieces[i].silenceMs, GetParam().pieces[i].silenceMs) << i;
        EXPECT_EQ(pieces[i].isBreak, GetParam().pieces[i].isBreak) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Markup, SplitAtBreaks,
    ::testing::Values(
        BreakCase{"plain text", {{"plain text"}}},
        BreakCase{"a <break time=\"1s\"/> b", {{"a "}, {"", 1000, true}, {" b"}}},
        BreakCase{"<break time='250ms'/>x", {{""}, {"", 250, true}, {"x"}}},
        BreakCase{"x<BREAK strength=\"x-strong\"/>", {{"x"}, {"", 1000, true}, {""}}},
        BreakCase{"x<break time=\"1.5s\"/><break/>y",
                  {{"x"}, {"", 1500, true}, {""}, {"", 500, true}, {"y"}}},
        BreakCase{"x<break time=\"99s\"/>", {{"x"}, {"", 10000, true}, {""}}},
        BreakCase{"x<break time=\"soon\" strength=\"weak\"/>", {{"x"}, {"", 250, true}, {""}}},
        BreakCase{"<speak>Rock <!-- n --> &amp; <emphasis>Roll</emphasis></speak></break>",
                  {{"Rock  & Roll"}}},
        BreakCase{"<Unknown> & <break", {{"<Unknown> & <break"}}}));

TEST(PlainLatinLetters, AccentedLettersBecomePlainOthersStay) {
    EXPECT_EQ(plainLatinLetters("Beyonc\xC3\xA9 Mot\xC3\xB6rhead Stra\xC3\x9F"
                                "e \xC3\x80\xC3\xBF"),
              "Beyonce Motorhead Strasse Ay");
    EXPECT_EQ(plainLatinLetters("2\xC3\x97"
                                "4 \xE2\x82\xAC \xC3"),
              "2\xC3\x97"
              "4 \xE2\x82\xAC \xC3");
}

} // namespace
