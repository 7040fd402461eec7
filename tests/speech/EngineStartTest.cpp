#include "TempDir.h"
#include "WaveTestSupport.h"
#include "speech/EspeakEngine.h"
#include "speech/SpeechPlatform.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// Without espeak-ng's data there is no espeak-ng engine, and none of its
// voices is listed; flite's voices remain and speak. Run in a child process,
// as the engines are started once per process.
TEST(EngineStartDeathTest, MissingEspeakDataLeavesOnlyFliteVoices) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool noEngine = EspeakEngine::instance("/nonexistent/espeak-ng-data") == nullptr;
            std::shared_ptr<SpVoice> voice;
            const bool created = CreateVoice(voice) == S_OK && voice;
            bool onlyFlite = created && voice->engines()->voices().size() == 4;
            if (created) {
                SpObjectTokenCategory category(voice->engines());
                std::shared_ptr<SpEnumTokens> tokens;
                category.SetId(SPCAT_VOICES, false);
                category.EnumTokens(tokens);
                std::shared_ptr<SpObjectToken> token;
                while (tokens && tokens->Next(token) == S_OK) {
                    std::string vendor;
                    token->GetStringValue("Vendor", vendor);
                    onlyFlite = onlyFlite && vendor == "flite";
                }
            }
            bool spoke = false;
            if (onlyFlite) {
                test::TempDir dir;
                auto stream = std::make_shared<SpStream>();
                const WaveFormatEx wave = EngineWaveFormat();
                spoke = stream->BindToFile(dir / "flite.wav", SPFM_CREATE_ALWAYS,
                                           SPDFID_WaveFormatEx, &wave, SPFEI_ALL_EVENTS) == S_OK &&
                        voice->SetOutput(stream, true) == S_OK &&
                        voice->Speak("Hello", SPF_DEFAULT) == S_OK && stream->Close() == S_OK &&
                        test::readWave(dir / "flite.wav").rms() > 0.02;
            }
            std::_Exit(!noEngine ? 1 : !created ? 2 : !onlyFlite ? 3 : !spoke ? 4 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(EngineStart, NoEngineGivesNoVoice) {
    std::shared_ptr<SpVoice> voice;
    EXPECT_EQ(CreateVoice(voice, std::make_shared<SpeechEngines>(
                                     std::vector<std::shared_ptr<SynthesisEngine>>{})),
              SPERR_NOT_FOUND);
    EXPECT_FALSE(voice);
    EXPECT_EQ(CreateVoice(voice, nullptr), SPERR_NOT_FOUND);
    EXPECT_FALSE(voice);
}

TEST(EspeakRate, EveryStepIsTheSameFactorAndStaysInRange) {
    EXPECT_EQ(EspeakEngine::wordsPerMinute(0), 175);
    for (int rate = -10; rate < 10; ++rate) {
        const double step = static_cast<double>(EspeakEngine::wordsPerMinute(rate + 1)) /
                            EspeakEngine::wordsPerMinute(rate);
        EXPECT_NEAR(step, 1.08, 0.01) << rate;
    }
    EXPECT_GE(EspeakEngine::wordsPerMinute(-10), 80);
    EXPECT_LE(EspeakEngine::wordsPerMinute(10), 450);
    EXPECT_EQ(EspeakEngine::wordsPerMinute(-50), EspeakEngine::wordsPerMinute(-10));
}

class VoiceQueue : public ::testing::TestWithParam<test::EngineVoiceName> {};

TEST_P(VoiceQueue, PurgeStopsAndDiscardsQueuedSpeech) {
    std::shared_ptr<SpVoice> voice;
    ASSERT_EQ(CreateVoice(voice), S_OK);
    const auto token = test::voiceToken(voice->engines(), GetParam());
    ASSERT_TRUE(token);
    ASSERT_EQ(voice->SetVoice(token), S_OK);
    test::TempDir dir;
    auto stream = std::make_shared<SpStream>();
    const WaveFormatEx wave = EngineWaveFormat();
    ASSERT_EQ(stream->BindToFile(dir / "purged.wav", SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &wave,
                                 SPFEI_ALL_EVENTS),
              S_OK);
    ASSERT_EQ(voice->SetOutput(stream, true), S_OK);

    std::string longText;
    for (int i = 0; i < 100; ++i)
        longText += "This sentence is queued and then thrown away. ";
    ASSERT_EQ(voice->Speak(longText, SPF_ASYNC), S_OK);
    ASSERT_EQ(voice->Speak(longText, SPF_ASYNC), S_OK);
    EXPECT_EQ(voice->WaitUntilDone(0), S_FALSE);
    ASSERT_EQ(voice->Speak("", SPF_PURGEBEFORESPEAK), S_OK);
    EXPECT_EQ(voice->WaitUntilDone(INFINITE), S_OK);
    voice->SetOutput(nullptr, false);
    ASSERT_EQ(stream->Close(), S_OK);

    const test::WaveFile purged = test::readWave(dir / "purged.wav");
    ASSERT_TRUE(purged.opened);
    EXPECT_LT(purged.seconds(), 30.0); // both texts in full would last minutes
}

INSTANTIATE_TEST_SUITE_P(Engines, VoiceQueue, ::testing::ValuesIn(test::layerTestVoices()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceQueueOutput, UnboundStreamFailsSpeakAtOnce) {
    std::shared_ptr<SpVoice> voice;
    ASSERT_EQ(CreateVoice(voice), S_OK);
    ASSERT_EQ(voice->SetOutput(std::make_shared<SpStream>(), true), S_OK);
    EXPECT_EQ(voice->Speak("Hello", SPF_ASYNC), SPERR_UNINITIALIZED);
    EXPECT_EQ(voice->Speak("Hello", 0x100), E_INVALIDARG);
}

} // namespace
