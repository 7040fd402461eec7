// flite's voices as the program sees them: through the token store, the
// voice and SpeakToWaveFile, next to espeak-ng's.
#include "RecordingMessageBox.h"
#include "TempDir.h"
#include "WaveTestSupport.h"
#include "speech/AudioFormatTable.h"
#include "speech/SpeechEngine.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// The first field ends up in generated test names, where gtest takes only letters, digits and
// underscores; the other two are the engine and the voice id the token is looked up by.
const EngineVoiceName kRms{"Rms", "flite", "rms"};
const EngineVoiceName kSlt{"Slt", "flite", "slt"};
const EngineVoiceName kAwb{"Awb", "flite", "awb"};
const EngineVoiceName kKal16{"Kal16", "flite", "kal16"};
const EngineVoiceName kEspeak{"EspeakEnglishAmerica", "espeak-ng", "gmw/en-US"};

struct ListedToken {
    std::string id;
    std::string description;
    std::string vendor;
};

// Uses EXPECT because ASSERT needs a function returning void. If the enumeration fails, `tokens`
// stays null, the loop is skipped and the empty list fails the caller's size check.
std::vector<ListedToken> listVoiceTokens(const std::shared_ptr<VoiceRegistry>& engines) {
    std::vector<ListedToken> listed;
    SpObjectTokenCategory category(engines);
    std::shared_ptr<SpEnumTokens> tokens;
    EXPECT_EQ(category.SetId(SPCAT_VOICES, false), S_OK);
    EXPECT_EQ(category.EnumTokens(tokens), S_OK);
    std::shared_ptr<SpObjectToken> token;
    while (tokens && tokens->Next(token) == S_OK) {
        ListedToken entry;
        token->GetId(entry.id);
        token->GetStringValue("", entry.description);
        token->GetStringValue("Vendor", entry.vendor);
        listed.push_back(entry);
    }
    return listed;
}

// flite's voices first, then Festival's HTS voice, then espeak-ng's.
TEST(FliteVoiceTokens, ComeFirstInTheirOwnStableOrderThenFestivalsThenEspeakNgs) {
    const auto engines = VoiceRegistry::installed();
    const auto listed = listVoiceTokens(engines);
    // Has to stop the test, since the checks below index up to listed[5]. More than six also means
    // at least two tokens from index 5 on, so the espeak-ng loop sees more than its first voice.
    ASSERT_GT(listed.size(), 6u);
    // The sequence here is the expected one: position i in this vector must be position i in the
    // token list.
    const std::vector<EngineVoiceName> flite{kRms, kSlt, kAwb, kKal16};
    for (std::size_t i = 0; i < flite.size(); ++i) {
        EXPECT_EQ(listed[i].id, tokenIdOf(*engines, flite[i])) << i;
        EXPECT_EQ(listed[i].vendor, "flite") << i;
    }
    EXPECT_EQ(listed[0].description, "English (America), male, rms");
    EXPECT_EQ(listed[4].id, tokenIdOf(*engines, kFestivalSlt));
    EXPECT_EQ(listed[4].description, "English (America), female, slt HTS");
    EXPECT_EQ(listed[4].vendor, "festival");
    EXPECT_EQ(listed[5].id, tokenIdOf(*engines, kEspeak));
    EXPECT_EQ(listed[5].description, "English (America)");
    for (std::size_t i = 5; i < listed.size(); ++i)
        EXPECT_EQ(listed[i].vendor, "espeak-ng") << listed[i].id;

    // Lists the same registry a second time. The sizes are compared first so that indexing `again`
    // stays in range.
    const auto again = listVoiceTokens(engines);
    ASSERT_EQ(again.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(again[i].id, listed[i].id);

    // A new voice speaks with the first of them.
    SpObjectTokenCategory category(engines);
    std::string defaultId;
    ASSERT_EQ(category.SetId(SPCAT_VOICES, false), S_OK);
    ASSERT_EQ(category.GetDefaultTokenId(defaultId), S_OK);
    EXPECT_EQ(defaultId, listed[0].id);
    std::shared_ptr<SpVoice> voice;
    // CreateVoice is not given `engines`, so the token in use is matched by its id and not by
    // pointer.
    ASSERT_EQ(CreateVoice(voice), S_OK);
    std::shared_ptr<SpObjectToken> inUse;
    ASSERT_EQ(voice->GetVoice(inUse), S_OK);
    std::string inUseId;
    inUse->GetId(inUseId);
    EXPECT_EQ(inUseId, listed[0].id);
}

// A voice of the installed engines rendering through SpeakToWaveFile.
class FliteThroughTheLayer : public ::testing::Test {
protected:
    // A fatal failure here keeps gtest from running the test body, so the tests can use `voice`
    // and `engine` without checking them.
    void SetUp() override {
        ASSERT_EQ(CreateVoice(voice), S_OK);
        engine = std::make_unique<SpeechEngine>(voice, messages);
    }

    // Looks the token up in the voice's own registry. The helper returns void because ASSERT needs
    // that.
    void select(const EngineVoiceName& name) {
        const auto token = voiceToken(voice->registry(), name);
        ASSERT_TRUE(token) << name.engine << " " << name.voiceId;
        ASSERT_EQ(voice->SetVoice(token), S_OK);
    }

    // The format is set on a new SpAudio before the voice gets it as output, so each call replaces
    // the output instead of changing one in use.
    void useFormat(int code) {
        StreamFormat format;
        ASSERT_EQ(FormatFromCode(code, format), S_OK);
        auto audio = std::make_shared<SpAudio>();
        ASSERT_EQ(audio->SetFormat(format), S_OK);
        ASSERT_EQ(voice->SetOutput(audio), S_OK);
    }

    // SpeakToWaveFile hands nothing back here; a failure shows in the recorded messages or in the
    // wave read from the file.
    WaveFile speak(const std::string& name, const std::string& text) {
        engine->SpeakToWaveFile(dir / name, text);
        return readWave(dir / name);
    }

    // Members are destroyed in reverse order: the engine goes first, then the voice, the message
    // box and last the folder holding the files.
    TempDir dir;
    RecordingMessageBox messages;
    std::shared_ptr<SpVoice> voice;
    std::unique_ptr<SpeechEngine> engine;
};

class FliteVoiceAndFormat : public FliteThroughTheLayer,
                            public ::testing::WithParamInterface<std::tuple<EngineVoiceName, int>> {
};

// The header alone would not show samples written at another rate than it states, but the length
// does: one second of speech labelled with a quarter of its rate would last 4 s, past the upper
// bound. The rms bound rules out a silent file.
TEST_P(FliteVoiceAndFormat, RendersAudibleSpeechWithTheRowsHeader) {
    const auto& [name, code] = GetParam();
    select(name);
    useFormat(code);
    const WaveFile wave = speak("Prompt.wav", "Hotel California");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
    expectFormatOfCode(wave, code);
    EXPECT_GT(wave.rms(), 0.02);
    EXPECT_GT(wave.seconds(), 0.5);
    EXPECT_LT(wave.seconds(), 3.0);
}

// Four voices times five format codes give 20 tests.
INSTANTIATE_TEST_SUITE_P(Sample, FliteVoiceAndFormat,
                         ::testing::Combine(::testing::Values(kRms, kSlt, kAwb, kKal16),
                                            ::testing::Values(4, 11, 22, 35, 39)),
                         [](const auto& info) {
                             // kRms with code 4 becomes "RmsCode4". Names must be unique within
                             // the suite, so two voices may not share a first field.
                             return std::string(std::get<0>(info.param).name) + "Code" +
                                    std::to_string(std::get<1>(info.param));
                         });

// Each engine gives a text the same length every time, and flite's length
// differs from espeak-ng's: the length tells which voice spoke.
TEST_F(FliteThroughTheLayer, SetVoiceSwitchesBetweenEnginesAtOnce) {
    const std::string text = "Hello world";
    useFormat(22);
    select(kRms);
    const double rms = speak("rms.wav", text).seconds();
    select(kEspeak);
    const double espeak = speak("espeak.wav", text).seconds();
    // The gap must be well above the 0.005 s tolerance used below; at more than 0.05 s no length
    // can match both references.
    ASSERT_GT(std::abs(rms - espeak), 0.05) << "the engines cannot be told apart by length";

    // With the two reference runs this makes the sequence rms, espeak, rms, espeak, rms, espeak,
    // so both directions of the switch are repeated.
    for (int round = 0; round < 2; ++round) {
        select(kRms);
        EXPECT_NEAR(speak("a.wav", text).seconds(), rms, 0.005) << round;
        select(kEspeak);
        EXPECT_NEAR(speak("b.wav", text).seconds(), espeak, 0.005) << round;
    }
    EXPECT_TRUE(messages.shown.empty());
}

// A text queued before SetVoice keeps its voice; the next one has the new voice.
TEST_F(FliteThroughTheLayer, QueuedTextKeepsItsVoiceAcrossASwitch) {
    const std::string text = "Hello world";
    useFormat(22);
    select(kRms);
    const double rms = speak("rms.wav", text).seconds();
    select(kEspeak);
    const double espeak = speak("espeak.wav", text).seconds();

    // One stream takes all three texts, so the file's length is the sum of what each voice spoke.
    auto stream = std::make_shared<SpStream>();
    const WaveFormatEx wave = engineWaveFormat();
    ASSERT_EQ(stream->BindToFile(dir / "both.wav", SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &wave),
              S_OK);
    ASSERT_EQ(voice->SetOutput(stream), S_OK);
    select(kRms);
    // SPF_ASYNC returns without waiting for the speech, so the following select() comes while this
    // text may still be queued or speaking.
    ASSERT_EQ(voice->Speak(text, SPF_ASYNC | SPF_IS_XML), S_OK);
    select(kEspeak);
    ASSERT_EQ(voice->Speak(text, SPF_ASYNC | SPF_IS_XML), S_OK);
    select(kRms);
    ASSERT_EQ(voice->Speak(text, SPF_ASYNC | SPF_IS_XML), S_OK);
    // The order matters: wait until the queue is empty, detach the stream from the voice, then
    // close it, so that the file is complete before it is read.
    ASSERT_EQ(voice->WaitUntilDone(INFINITE), S_OK);
    ASSERT_EQ(voice->SetOutput(nullptr), S_OK);
    ASSERT_EQ(stream->Close(), S_OK);

    // If queued texts took the voice selected last, the file would last 3 * rms, off by the gap
    // between the two voices. The tolerance is three times the 0.005 s allowed for a single text.
    EXPECT_NEAR(readWave(dir / "both.wav").seconds(), 2 * rms + espeak, 0.015);
}

} // namespace
