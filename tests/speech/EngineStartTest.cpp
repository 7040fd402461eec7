#include "TempDir.h"
#include "WaveTestSupport.h"
#include "speech/EspeakEngine.h"
#include "speech/SpeechPlatform.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

TEST(EngineStartDeathTest, MissingEspeakDataGivesNoVoice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool noEngine = EspeakEngine::instance("/nonexistent/espeak-ng-data") == nullptr;
            std::shared_ptr<SpVoice> voice;
            const bool noVoice = FAILED(CreateVoice(voice)) && !voice;
            std::_Exit(noEngine && noVoice ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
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

TEST(VoiceQueue, PurgeStopsAndDiscardsQueuedSpeech) {
    std::shared_ptr<SpVoice> voice;
    ASSERT_EQ(CreateVoice(voice), S_OK);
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

TEST(VoiceQueue, UnboundStreamFailsSpeakAtOnce) {
    std::shared_ptr<SpVoice> voice;
    ASSERT_EQ(CreateVoice(voice), S_OK);
    ASSERT_EQ(voice->SetOutput(std::make_shared<SpStream>(), true), S_OK);
    EXPECT_EQ(voice->Speak("Hello", SPF_ASYNC), SPERR_UNINITIALIZED);
    EXPECT_EQ(voice->Speak("Hello", 0x100), E_INVALIDARG);
}

} // namespace
