/*
 * Tests a speech engine by the audio it hands to a sink. Most tests go through render(), which
 * builds a fresh engine, collects the samples and expects success; they then compare sample counts
 * or seconds, not waveforms. The parameterised suites repeat one check over voices, break tags and
 * bare characters. The stop and error tests call synthesize() themselves, because they need a sink
 * of their own or a result other than S_OK.
 */
#include "speech/FliteEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace quorvane;

namespace {

using Samples = std::vector<std::int16_t>;

// Renders through the engine interface and collects every sample.
Samples render(const std::string& voice, const std::string& text, bool markup = false,
               int rate = 0) {
    // A new engine for each call, so anything that carries over from one render to the next must
    // live outside the engine object.
    FliteEngine flite;
    SynthesisEngine& engine = flite;
    Samples samples;
    const HRESULT hr = engine.synthesize(voice, text, markup, rate,
                                         [&](const std::int16_t* data, std::size_t count) {
                                             // The sink may be called many times for one text, so
                                             // each chunk is appended. Returning true asks for
                                             // more; the stop tests below cover false.
                                             samples.insert(samples.end(), data, data + count);
                                             return true;
                                         });
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros need a function that returns
    // void. After a failure the caller still gets whatever samples arrived.
    EXPECT_EQ(hr, S_OK) << text;
    return samples;
}

double seconds(const Samples& samples) {
    // The cast forces a floating-point division: at 16000 samples a second, 24000 samples give
    // 1.5, not 1.
    return double(samples.size()) / FliteEngine::kSampleRate;
}

// flite's voices mix random noise into the excitation, so the same text
// never gives the same samples twice; it always gives the same length.
void expectSameSpeech(const Samples& actual, const Samples& expected) {
    // Two silent renders would have equal sizes, so a render that produced nothing must not count
    // as a match.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(actual.size(), expected.size());
}

// Gives 0 for no samples. Each sample is widened to int before its sign is dropped, so -32768
// counts as 32768, which 16 bits cannot hold.
int peak(const Samples& samples) {
    int loudest = 0;
    for (const std::int16_t s : samples)
        loudest = std::max(loudest, std::abs(int(s)));
    return loudest;
}

// ---------------------------------------------------------------------------

TEST(FliteEngineVoices, AreListedInAStableOrderInTheEngineStyle) {
    FliteEngine engine;
    const auto voices = engine.voices();
    // ASSERT ends the test here on a wrong count; the loop below would otherwise index past the
    // four expected entries.
    ASSERT_EQ(voices.size(), 4u);
    const std::vector<std::string> ids{"rms", "slt", "awb", "kal16"};
    const std::vector<std::string> descriptions{
        "English (America), male, rms", "English (America), female, slt",
        "English (Scotland), male, awb", "English (America), male, kal16"};
    for (std::size_t i = 0; i < voices.size(); ++i) {
        EXPECT_EQ(voices[i].id, ids[i]);
        EXPECT_EQ(voices[i].description, descriptions[i]);
        EXPECT_TRUE(voices[i].language.starts_with("en-")) << voices[i].language;
    }

    // A second engine in the same process shares the registered voices.
    FliteEngine second;
    const auto again = second.voices();
    ASSERT_EQ(again.size(), voices.size());
    for (std::size_t i = 0; i < voices.size(); ++i)
        EXPECT_EQ(again[i].description, voices[i].description);
    EXPECT_EQ(engine.name(), "flite");
    EXPECT_EQ(engine.sampleRate(), 16000);
}

// The parameter is a voice id. render() expects S_OK, so an id the engine does not know fails each
// test of the suite.
class EveryFliteVoice : public testing::TestWithParam<std::string> {};

TEST_P(EveryFliteVoice, RendersAudibleSpeech) {
    const Samples samples = render(GetParam(), "Hotel California by the Eagles");
    EXPECT_GT(seconds(samples), 1.0);
    EXPECT_LT(seconds(samples), 6.0);
    // Length alone would let silence pass. A peak above 3000, about a tenth of the 16-bit range,
    // shows that something audible was rendered.
    EXPECT_GT(peak(samples), 3000);
}

TEST_P(EveryFliteVoice, RateChangesTheDurationBothWays) {
    const double normal = seconds(render(GetParam(), "Greatest hits volume two", false, 0));
    const double slower = seconds(render(GetParam(), "Greatest hits volume two", false, -5));
    const double slowest = seconds(render(GetParam(), "Greatest hits volume two", false, -10));
    const double faster = seconds(render(GetParam(), "Greatest hits volume two", false, 5));
    const double fastest = seconds(render(GetParam(), "Greatest hits volume two", false, 10));
    // Each bound compares renders five rate steps apart, so it holds whatever a voice's normal
    // speed is. A factor of 1.4 over five steps means about 1.07 a step. Chained, the slowest must
    // last over 1.96 times the normal duration, and the fastest less than 1/1.82 of it.
    EXPECT_GT(slower, normal * 1.4);
    EXPECT_GT(slowest, slower * 1.4);
    EXPECT_LT(faster, normal / 1.4);
    EXPECT_LT(fastest, faster / 1.3);
}

INSTANTIATE_TEST_SUITE_P(Flite, EveryFliteVoice, testing::Values("rms", "slt", "awb", "kal16"));

// ---------------------------------------------------------------------------

TEST(FliteEngineRate, IsPutBackAfterEachCall) {
    // render() uses a new engine each time, so this looks for a rate left behind in state that
    // engines share. The last render before the comparison is at -10; its stretch, if kept, would
    // make the final one longer.
    const Samples before = render("rms", "Abbey Road");
    render("rms", "Abbey Road", false, 10);
    render("rms", "Abbey Road", false, -10);
    expectSameSpeech(render("rms", "Abbey Road"), before);
}

TEST(FliteEngineRate, EachStepIsTheSameFactor) {
    // Stops at 9 because the body also asks for rate + 1, which must stay within -10 to 10. Equal
    // ratios for all 20 neighbouring pairs make the stretch a geometric series.
    for (int rate = -10; rate < 10; ++rate)
        EXPECT_NEAR(FliteEngine::durationStretchForRate(rate) /
                        FliteEngine::durationStretchForRate(rate + 1),
                    FliteEngine::durationStretchForRate(0) / FliteEngine::durationStretchForRate(1),
                    1e-9);
    // Fixes the scale: the ratios above would also match if every stretch were multiplied by the
    // same constant.
    EXPECT_DOUBLE_EQ(FliteEngine::durationStretchForRate(0), 1.0);
}

// ---------------------------------------------------------------------------
// Markup

struct BreakCase {
    const char* tag;
    // The extra time expected over the same text without the tag, which need not be the number
    // written in the tag.
    double seconds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. It makes failures show the tag instead of raw bytes.
void PrintTo(const BreakCase& param, std::ostream* os) {
    *os << param.tag;
}

class FliteEngineBreak : public testing::TestWithParam<BreakCase> {};

TEST_P(FliteEngineBreak, PausesForItsTimeAndIsNotSpoken) {
    // Also rendered as markup, so the two renders differ only by the tag. The 0.15 s tolerance is
    // tight even for the shortest case: 250ms must add between 0.10 and 0.40 s.
    const double plain = seconds(render("rms", "Purple Rain. Prince", true));
    const double paused =
        seconds(render("rms", std::string("Purple Rain. ") + GetParam().tag + " Prince", true));
    // The break takes the place of flite's own pauses where the text meets
    // it; what is left is the break and a slightly different phrasing.
    EXPECT_NEAR(paused - plain, GetParam().seconds, 0.15);
}

TEST(FliteEngineBreakRate, ABreakLastsItsTimeAtTheSlowestRateToo) {
    // flite's pauses at the ends of a text stretch with the rate; a break does not.
    const double plain = seconds(render("rms", "Purple Rain. Prince", true, -10));
    const double paused =
        seconds(render("rms", "Purple Rain. <break time=\"1s\"/> Prince", true, -10));
    // At this rate speech lasts over 1.96 times as long, by the rate test above. A break stretched
    // likewise would add nearly two seconds and miss the range of 0.7 to 1.3.
    EXPECT_NEAR(paused - plain, 1.0, 0.3);
}

// Besides plain times, the rows cover either quote, upper case and a strength in place of a time.
// A missing or unreadable time must give half a second, and 1000s must be held to 10 seconds.
INSTANTIATE_TEST_SUITE_P(Flite, FliteEngineBreak,
                         testing::Values(BreakCase{"<break time=\"1s\"/>", 1.0},
                                         BreakCase{"<break time='250ms'/>", 0.25},
                                         BreakCase{"<BREAK TIME=\"2.5s\" />", 2.5},
                                         BreakCase{"<break strength=\"x-strong\"/>", 1.0},
                                         BreakCase{"<break/>", 0.5},
                                         BreakCase{"<break time=\"soon\"/>", 0.5},
                                         BreakCase{"<break time=\"1000s\"/>", 10.0}));

TEST(FliteEngineMarkup, OtherTagsAndCommentsAreRemovedUnspoken) {
    const Samples plain = render("slt", "Purple Rain", true);
    expectSameSpeech(
        render("slt", "<speak><emphasis level=\"strong\">Purple</emphasis> Rain</speak>", true),
        plain);
    // Taking the comment out leaves two spaces between the words, which must not change the length
    // either.
    expectSameSpeech(render("slt", "Purple <!-- a note --> Rain", true), plain);
    expectSameSpeech(render("slt", "<?xml version=\"1.0\"?><speak>Purple Rain</speak>", true),
                     plain);
}

TEST(FliteEngineMarkup, EntitiesAreDecoded) {
    // The right side is rendered without markup, so its characters are literal. Equal length then
    // means that the entity was spoken as the character it stands for and not spelled out.
    expectSameSpeech(render("rms", "Simon &amp; Garfunkel", true),
                     render("rms", "Simon & Garfunkel"));
    // The decimal and hexadecimal forms name the same character: 0x26 is 2 * 16 + 6 = 38, the
    // ampersand.
    expectSameSpeech(render("rms", "&quot;Heroes&quot; &#38; &#x26;", true),
                     render("rms", "\"Heroes\" & &"));
    expectSameSpeech(render("rms", "1 &lt; 2 &gt; 0", true), render("rms", "1 < 2 > 0"));
    // 0xE9 is 233, so both references stand for é. It lies outside ASCII, so the decoder has to
    // write it in the encoding the engine takes for its text.
    expectSameSpeech(render("rms", "Caf&#xe9; &#233;", true), render("rms", "Café é"));
}

struct BareCharacterCase {
    const char* markup;
    const char* without; // the same text without the bare character
};

void PrintTo(const BareCharacterCase& param, std::ostream* os) {
    *os << param.markup;
}

class FliteEngineBareCharacter : public testing::TestWithParam<BareCharacterCase> {};

TEST_P(FliteEngineBareCharacter, IsSpokenNotDroppedNorAnError) {
    const auto& param = GetParam();
    const Samples spoken = render("rms", param.markup, true);
    expectSameSpeech(spoken, render("rms", param.markup, false));
    // The equality above would also hold if both modes dropped the character. Requiring 0.15 s
    // more than the text without it, 2400 samples, shows that it is spoken.
    EXPECT_GT(seconds(spoken), seconds(render("rms", param.without, false)) + 0.15) << param.markup;
}

// The rows mark where markup ends and text begins: an entity without its semicolon, an entity name
// that is not decoded, a < that opens no tag, a tag left open, and a closed tag with an unknown
// name. Unlike speak or emphasis, that last one is kept as words.
INSTANTIATE_TEST_SUITE_P(Flite, FliteEngineBareCharacter,
                         testing::Values(BareCharacterCase{"AC & DC", "AC DC"},
                                         BareCharacterCase{"Rock & Roll", "Rock Roll"},
                                         BareCharacterCase{"Tom &amp Jerry", "Tom amp Jerry"},
                                         BareCharacterCase{"Two < Three", "Two Three"},
                                         BareCharacterCase{"Love <3 Songs", "Love 3 Songs"},
                                         BareCharacterCase{"Unclosed <tag", "Unclosed tag"},
                                         BareCharacterCase{"<Unknown Artist> Live",
                                                           "Unknown Artist Live"},
                                         BareCharacterCase{"Tom &nbsp; Jerry", "Tom nbsp Jerry"}));

TEST(FliteEngineMarkup, WithoutMarkupTagsAreReadAsText) {
    // As markup the tag is a half-second pause; reading its characters aloud has to take longer
    // than that.
    const double plain = seconds(render("rms", "Rain <break/> Prince"));
    EXPECT_GT(plain, seconds(render("rms", "Rain <break/> Prince", true)));
}

// ---------------------------------------------------------------------------

TEST(FliteEngineText, AccentedLettersAreSpokenAsTheirPlainLetters) {
    expectSameSpeech(render("rms", "Beyoncé, Motörhead, Sigur Rós"),
                     render("rms", "Beyonce, Motorhead, Sigur Ros"));
}

TEST(FliteEngineText, EmptyOrBlankTextGivesNoAudio) {
    // render() also expects S_OK, so having nothing to say is a success, not an error. In the
    // markup case a single space is left once the tags are gone.
    EXPECT_TRUE(render("rms", "").empty());
    EXPECT_TRUE(render("rms", "  \t ").empty());
    EXPECT_TRUE(render("rms", "<speak> </speak>", true).empty());
}

// ---------------------------------------------------------------------------

TEST(FliteEngineStop, ASinkAnsweringFalseStopsTheRenderingPromptly) {
    const std::string longText(
        "Stairway to Heaven. Bohemian Rhapsody. Smells Like Teen Spirit. Hotel California. "
        "Imagine. Like a Rolling Stone. Billie Jean. Sweet Child of Mine.");
    // The full length is the yardstick: the one chunk delivered below must be under a quarter of
    // it, so the engine cannot render the whole text before it first calls the sink.
    const std::size_t whole = render("rms", longText).size();

    FliteEngine engine;
    std::size_t delivered = 0;
    int calls = 0;
    const HRESULT hr =
        engine.synthesize("rms", longText, false, 0, [&](const std::int16_t*, std::size_t count) {
            delivered += count;
            ++calls;
            return false;
        });
    // A stop asked for by the sink is reported as success, so a caller cannot tell it from a
    // finished text by the result.
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(delivered, whole / 4);
}

TEST(FliteEngineStop, StopsDuringABreak) {
    FliteEngine engine;
    int calls = 0;
    const HRESULT hr =
        engine.synthesize("rms", "<break time=\"5s\"/> never spoken", true, 0,
                          [&](const std::int16_t*, std::size_t) { return ++calls < 2; });
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(calls, 2);
}

TEST(FliteEngineErrors, UnknownVoiceAndRateOutsideTheRangeAreRefused) {
    FliteEngine engine;
    const auto sink = [](const std::int16_t*, std::size_t) { return true; };
    // The start of a listed id, kal16, is not enough: ids must match in full. Each call here has
    // one bad argument, and 11 and -11 lie just outside the accepted range.
    EXPECT_EQ(engine.synthesize("kal", "x", false, 0, sink), SPERR_NOT_FOUND);
    EXPECT_EQ(engine.synthesize("rms", "x", false, 11, sink), E_INVALIDARG);
    EXPECT_EQ(engine.synthesize("rms", "x", false, -11, sink), E_INVALIDARG);
    EXPECT_EQ(engine.synthesize("rms", "x", false, 0, nullptr), E_POINTER);
}

} // namespace
