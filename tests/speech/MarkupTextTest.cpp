/*
 * Checks the functions that turn arbitrary text, with or without markup, into something a speech
 * engine can take. Most tests are tables whose rows pair an input with its exact result. The first
 * suites run prepareSsml, which escapes stray characters, rewrites breaks and drops tags that load
 * resources; an exhaustive mix then judges its output with markupLength and loadsResource. The
 * rest cover the smaller steps: element names, character references, byte cleaning, accent
 * removal, and splitAtBreaks, which yields plain text and pauses instead of SSML. The tests share
 * no state and can run in any order.
 */
#include "speech/MarkupText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace quorvane;

namespace {

// Shared by the three prepareSsml suites below. `expected` is the whole output, so a lost or added
// space fails too.
struct MarkupCase {
    const char* text;
    const char* expected;
};

class StrayMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(StrayMarkup, IsEscapedWhileSsmlPassesThrough) {
    EXPECT_EQ(prepareSsml(GetParam().text), GetParam().expected);
}

// Only the offending character is escaped, never the text after it: "&#;" becomes "&amp;#;". A
// reference stays only if XML can resolve it without a DTD, so "&nbsp;" is escaped, as are the
// code points 0, D800 (a surrogate) and 110000 (past the last one, 10FFFF). In "<break <break/>"
// the first '<' has no tag of its own and is escaped, while the second starts a real break. A
// removed comment leaves the spaces on both sides, hence "a  b".
INSTANTIATE_TEST_SUITE_P(
    Texts, StrayMarkup,
    ::testing::Values(MarkupCase{"plain", "plain"}, MarkupCase{"Rock & Roll", "Rock &amp; Roll"},
                      MarkupCase{"Rock &amp; Roll", "Rock &amp; Roll"},
                      MarkupCase{"&#38; &#x26;", "&#38; &#x26;"},
                      MarkupCase{"&#; &#x; &;", "&amp;#; &amp;#x; &amp;;"},
                      MarkupCase{"a < b > c", "a &lt; b &gt; c"},
                      MarkupCase{"x <break time=\"1s\"/> y", "x <break time=\"1000ms\"/> y"},
                      MarkupCase{"<prosody rate='slow'>x</prosody>",
                                 "<prosody rate='slow'>x</prosody>"},
                      MarkupCase{"<Unknown Artist>", "&lt;Unknown Artist&gt;"},
                      MarkupCase{"<break time=\"1s/>", "&lt;break time=\"1s/&gt;"},
                      MarkupCase{"<break <break/>", "&lt;break <break time=\"500ms\"/>"},
                      MarkupCase{"trailing <", "trailing &lt;"},
                      MarkupCase{"a <!-- note --> b", "a  b"},
                      MarkupCase{"<?xml version=\"1.0\"?><speak>x</speak>", "<speak>x</speak>"},
                      MarkupCase{"a <!-- open", "a &lt;!-- open"},
                      MarkupCase{"Tom &nbsp; Jerry", "Tom &amp;nbsp; Jerry"},
                      MarkupCase{"&#0; &#xD800; &#x110000; &#12a;",
                                 "&amp;#0; &amp;#xD800; &amp;#x110000; &amp;#12a;"}));

// Every break reaches an SSML reader in one form, with the length the
// engines that make their own pauses give it: at most 10 s, however it is
// written, so that a short name cannot ask for hours of silence.
class BreakMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(BreakMarkup, IsRewrittenToItsCappedTime) {
    EXPECT_EQ(prepareSsml(GetParam().text), GetParam().expected);
}

// A usable time wins; otherwise the strength decides, and without either the pause is 500 ms. So
// "soon" with strength "weak" gives 250 ms, and "-5s" alone gives 500 ms. The 20-digit time does
// not fit in 64 bits and must still end at the 10000 ms cap instead of wrapping to a small number.
// A break written as an opening tag keeps its form and its content.
INSTANTIATE_TEST_SUITE_P(
    Texts, BreakMarkup,
    ::testing::Values(
        MarkupCase{"a<break time=\"99999999s\"/>a", "a<break time=\"10000ms\"/>a"},
        MarkupCase{"<BREAK TIME = '99999999999999999999ms' />", "<break time=\"10000ms\"/>"},
        MarkupCase{"<break time=\"1.5s\"/>", "<break time=\"1500ms\"/>"},
        MarkupCase{"<break time=\"250ms\">x</break>", "<break time=\"250ms\">x</break>"},
        MarkupCase{"<break strength=\"x-strong\"/>", "<break time=\"1000ms\"/>"},
        MarkupCase{"<break strength=\"none\"/>", "<break time=\"0ms\"/>"},
        MarkupCase{"<break time=\"soon\" strength=\"weak\"/>", "<break time=\"250ms\"/>"},
        MarkupCase{"<break time=\"-5s\"/>", "<break time=\"500ms\"/>"},
        MarkupCase{"<break/>", "<break time=\"500ms\"/>"}));

// Tags that would make an SSML reader read a file, load a URI or start a
// program never reach it; the text around and between them does.
class ResourceMarkup : public ::testing::TestWithParam<MarkupCase> {};

// Dropping a tag removes only the tag: text it encloses, such as the fallback of an audio element,
// has to stay in the output.
TEST_P(ResourceMarkup, IsDroppedAndTheTextKept) {
    EXPECT_EQ(prepareSsml(GetParam().text), GetParam().expected);
}

// Opening and closing tags are matched by nesting: with a dropped outer voice and a kept inner
// one, the first "</voice>" stays and the second goes; with the roles swapped it is the other way
// round. A break is dropped as well when it has a src attribute, or when src= merely appears
// inside another attribute's quoted value. The last row has no closing '>', so it is no tag and
// only its '<' is escaped.
INSTANTIATE_TEST_SUITE_P(
    Texts, ResourceMarkup,
    ::testing::Values(
        MarkupCase{"<audio src=\"/x/$(touch y)\"/>Hello", "Hello"},
        MarkupCase{"<audio src=\"a.wav\">Fallback</audio> Hello", "Fallback Hello"},
        MarkupCase{"<AUDIO SRC='/etc/hostname'/>Hello", "Hello"},
        MarkupCase{"<Audio\n  src = '/etc/hostname' >x</aUdIo>", "x"},
        MarkupCase{"<prosody rate=\"slow\"><audio src=\"file:///etc/hostname\"/>Hi</prosody>",
                   "<prosody rate=\"slow\">Hi</prosody>"},
        MarkupCase{"<lexicon uri=\"http://example.org/l.pls\"/>Hi", "Hi"},
        MarkupCase{"<speak xml:base=\"/etc\">Hi</speak>", "Hi"},
        MarkupCase{"<break src=\"x\"/>Hi", "Hi"},
        MarkupCase{"<break time=\"1s\" foo=\" src='/etc/hostname'\"/>Hi", "Hi"},
        MarkupCase{"<voice name=\"en+../../../../etc/hostname\">Hi</voice>", "Hi"},
        MarkupCase{"<voice name='en+..\\x'>Hi</voice>", "Hi"},
        // Only the closing tag of a dropped opening tag goes with it.
        MarkupCase{"<voice name=\"a/b\"><voice name=\"en\">x</voice>y</voice>",
                   "<voice name=\"en\">x</voice>y"},
        MarkupCase{"<voice name=\"en\"><voice name=\"a/b\">x</voice>y</voice>",
                   "<voice name=\"en\">xy</voice>"},
        MarkupCase{"x</voice>", "x</voice>"},
        // What an SSML reader might read as a tag inside a comment or an
        // instruction (it ends them at the first '>') goes with them.
        MarkupCase{"<!-- x > <audio src=\"/etc/hostname\"/> -->Hi", "Hi"},
        MarkupCase{"<?xml x > <audio src=\"/etc/hostname\"/> ?>Hi", "Hi"},
        // Text that only looks like such a tag is spoken.
        MarkupCase{"&lt;audio src=\"/etc/hostname\"/&gt;", "&lt;audio src=\"/etc/hostname\"/&gt;"},
        MarkupCase{"<audio src=\"/etc/hostname\"", "&lt;audio src=\"/etc/hostname\""}));

// The counterpart of the suite above: tags close to the refused ones that must survive unchanged,
// such as a voice name with a plain variant, or xml:lang where xml:base would be refused.
class HarmlessMarkup : public ::testing::TestWithParam<const char*> {};

// The break row already has its time in milliseconds, the form prepareSsml writes; "1s" would come
// back rewritten and fail here. The lone closing tags stay because no opening tag before them was
// dropped.
TEST_P(HarmlessMarkup, PassesThrough) {
    EXPECT_FALSE(loadsResource(GetParam()));
    EXPECT_EQ(prepareSsml(GetParam()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Tags, HarmlessMarkup,
                         ::testing::Values("<break time=\"1000ms\"/>", "</prosody>",
                                           "<voice name=\"en+f3\" gender='female'>", "</voice>",
                                           "<voice xml:lang=\"de\"/>",
                                           "<say-as interpret-as=\"characters\">",
                                           "<sub alias=\"Doctor\">", "<mark name=\"a\"/>",
                                           "<speak xml:lang=\"en-US\">",
                                           "<phoneme alphabet=\"ipa\" ph=\"t&#x259;\">"));

// Every sequence of three pieces of working markup, refused markup, text and
// stray characters: whatever the reader gets, each '<' in it starts a tag that
// loads nothing, and preparing it again changes nothing.
TEST(PrepareSsml, NoMixLetsARefusedTagThrough) {
    // The pieces include fragments that are harmless alone and form a refused tag when joined: "<"
    // followed by the piece starting with "audio src" is a complete audio tag. The 26 pieces give
    // 26 * 26 * 26 = 17576 texts, and one more piece would make it 19683, so the list should grow
    // with care.
    const std::vector<std::string> pieces = {"Hello",
                                             " ",
                                             "<",
                                             ">",
                                             "&",
                                             "&amp;",
                                             "&#60;",
                                             "\"",
                                             "'",
                                             "<break time=\"1s\"/>",
                                             "<prosody rate='slow'>",
                                             "</prosody>",
                                             "<voice name=\"en\">",
                                             "</voice>",
                                             "</speak>",
                                             "<audio src=\"/etc/hostname\">",
                                             "</audio>",
                                             "<AUDIO SRC='/x'/>",
                                             "audio src=\"/etc/hostname\"/>",
                                             "<voice name=\"en+../x\">",
                                             "<speak xml:base=\"/etc\">",
                                             "<break foo=\" src='/x'\"/>",
                                             "<!-- ",
                                             " -->",
                                             "<?x ",
                                             "?>"};
    for (const std::string& first : pieces) {
        for (const std::string& second : pieces) {
            for (const std::string& third : pieces) {
                const std::string text = first + second + third;
                const std::string prepared = prepareSsml(text);
                // Steps on by one character, not by the length of the tag found, so a '<' inside a
                // quoted attribute value is checked as well.
                for (std::size_t at = prepared.find('<'); at != std::string::npos;
                     at = prepared.find('<', at + 1)) {
                    const std::string_view rest = std::string_view(prepared).substr(at);
                    const std::size_t length = markupLength(rest);
                    // A length of 0 means that no tag starts here, so this '<' should have been
                    // escaped. ASSERT ends the test at the first bad mix, before thousands of
                    // similar failures are printed.
                    ASSERT_GT(length, 0u) << text << " gives " << prepared;
                    ASSERT_FALSE(loadsResource(rest.substr(0, length)))
                        << text << " gives " << prepared;
                    // Comments and instructions are either removed whole or, when unclosed,
                    // escaped, so neither opener may be left in the output.
                    ASSERT_FALSE(rest.starts_with("<!") || rest.starts_with("<?"))
                        << text << " gives " << prepared;
                }
                // Holds only if the output is already in final form: "&amp;" must not grow into
                // "&amp;amp;", and a rewritten break must be read back with the same time.
                ASSERT_EQ(prepareSsml(prepared), prepared) << text;
            }
        }
    }
}

// The name starts after '<' or "</" and ends at a space or '>'; a hyphen belongs to it, so
// "</SAY-AS>" gives "say-as".
TEST(ElementName, IsLowerCaseForOpeningAndClosingTags) {
    EXPECT_EQ(elementName("<Break time='1s'/>"), "break");
    EXPECT_EQ(elementName("</SAY-AS>"), "say-as");
    EXPECT_EQ(elementName("<p>"), "p");
}

// A length of 0 stands for no reference at the start of the text; `decoded` is then expected to
// keep its former value.
struct ReferenceCase {
    const char* text;
    std::size_t length;
    const char* decoded;
};

class CharacterReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(CharacterReference, IsMeasuredAndDecoded) {
    // The starting value shows whether the function wrote to its output: rows with length 0 expect
    // it back untouched.
    std::string decoded = "unchanged";
    EXPECT_EQ(characterReferenceLength(GetParam().text, decoded), GetParam().length);
    EXPECT_EQ(decoded, GetParam().decoded);
}

// The length runs from '&' through ';', so "&amp; x" gives 5 and leaves the rest of the text
// alone. The decoded character is UTF-8: "&#xe9;" is U+00E9 and gives the two bytes C3 A9. Leading
// zeros are allowed and counted, as in the 10 characters of "&#0000038;". The value 99999999999 is
// too big for 32 bits and must be refused, not wrapped into some valid character. "x&amp;" gives 0
// because the reference has to be at the very start.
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
    // E9 alone is not valid UTF-8, so it is read as the Windows-1252 letter and written as C3 A9.
    EXPECT_EQ(cleanSpeechText("Caf\xE9"), "Caf\xC3\xA9");
    // The length 8 is passed because the text contains a NUL, at which a plain literal would end.
    // NUL, 01 and 7F each become one space, while tab and newline stay.
    EXPECT_EQ(cleanSpeechText(std::string("a\0b\x01\tc\n\x7f", 8)), "a b \tc\n ");
    // Bytes that already form valid UTF-8 pass unchanged; reading them as Windows-1252 would
    // encode them twice.
    EXPECT_EQ(cleanSpeechText("Gr\xC3\xBC\xC3\x9F"), "Gr\xC3\xBC\xC3\x9F");
}

// Rows that give only a text leave silenceMs and isBreak at MarkupPiece's defaults.
struct BreakCase {
    const char* markup;
    std::vector<MarkupPiece> pieces;
};

class SplitAtBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(SplitAtBreaks, GivesTextAndPausesInTurn) {
    const auto pieces = splitAtBreaks(GetParam().markup);
    // Stops on a different count, since the loop indexes the expected pieces by the position in
    // the actual ones.
    ASSERT_EQ(pieces.size(), GetParam().pieces.size()) << GetParam().markup;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].text, GetParam().pieces[i].text) << i;
        EXPECT_EQ(pieces[i].silenceMs, GetParam().pieces[i].silenceMs) << i;
        EXPECT_EQ(pieces[i].isBreak, GetParam().pieces[i].isBreak) << i;
    }
}

// Text and pauses alternate, beginning and ending with text even if it is empty, so n breaks give
// 2n + 1 pieces: the row with two adjacent breaks yields "x", 1500 ms, "", 500 ms, "y". Other
// known tags and comments vanish and references are decoded, because the pieces are plain text. A
// lone "</break>" adds no pause, and an unknown or unfinished tag stays as text.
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
    // The sharp s grows into two letters, so the result can have more letters than the input. The
    // literal is split before "e" because a hex escape takes in every hex digit that follows.
    EXPECT_EQ(plainLatinLetters("Beyonc\xC3\xA9 Mot\xC3\xB6rhead Stra\xC3\x9F"
                                "e \xC3\x80\xC3\xBF"),
              "Beyonce Motorhead Strasse Ay");
    // The multiplication sign starts with the same byte C3 as the accented letters but is not a
    // letter, so it stays. The final C3 has no second byte and must be copied as it is, without
    // reading past the end.
    EXPECT_EQ(plainLatinLetters("2\xC3\x97"
                                "4 \xE2\x82\xAC \xC3"),
              "2\xC3\x97"
              "4 \xE2\x82\xAC \xC3");
}

} // namespace
