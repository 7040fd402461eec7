/*
 * Checks how voices behave when speech engines are missing, broken or absent altogether, and how
 * queued speech is purged. Tests that start an engine in an unusual state do so in a child
 * process, which reports its result as an exit code. The rest run in the test process: they cover
 * espeak-ng's rate scale, the purge for a voice of each engine under test, and the errors Speak
 * returns at once. Speech is written to wave files, and its loudness or length is then measured.
 */
#include "TempDir.h"
#include "WaveTestSupport.h"
#include "speech/EspeakEngine.h"
#include "speech/FestivalEngine.h"
#include "speech/FliteEngine.h"
#include "speech/SpeechPlatform.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace quorvane;

namespace {

// Without espeak-ng's data there is no espeak-ng engine, and none of its
// voices is listed; flite's and Festival's voices remain and speak. Run in a child process,
// as the engines are started once per process.
TEST(EngineStartDeathTest, MissingEspeakDataLeavesFliteAndFestivalVoices) {
    // The child asks for espeak-ng with the bad path before it makes a voice, so that this failed
    // start is the one that counts. Its exit code names the first step that failed: 1 an engine
    // was given after all, 2 no voice was created, 3 the voices listed were wrong, 4 nothing was
    // heard, 0 all went well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool noEngine = EspeakEngine::instance("/nonexistent/espeak-ng-data") == nullptr;
            std::shared_ptr<SpVoice> voice;
            const bool created = CreateVoice(voice) == S_OK && voice;
            bool onlyFlite = created && voice->registry()->voices().size() == 5;
            if (created) {
                // Reads the voices again through the token category, the way a voice list is
                // filled, and not just from the registry.
                SpObjectTokenCategory category(voice->registry());
                std::shared_ptr<SpEnumTokens> tokens;
                category.SetId(SPCAT_VOICES, false);
                category.EnumTokens(tokens);
                std::shared_ptr<SpObjectToken> token;
                // Next gives S_OK for each token it hands out, and any other result ends the loop.
                // The check for null covers a failed EnumTokens.
                while (tokens && tokens->Next(token) == S_OK) {
                    std::string vendor;
                    token->GetStringValue("Vendor", vendor);
                    // A single voice of another vendor turns the flag off for good, since the old
                    // value is part of the condition.
                    onlyFlite = onlyFlite && (vendor == "flite" || vendor == "festival");
                }
            }
            bool spoke = false;
            if (onlyFlite) {
                // The folder is made inside the child and goes away at the end of this block,
                // before _Exit, which runs no destructors.
                test::TempDir dir;
                auto stream = std::make_shared<SpStream>();
                const WaveFormatEx wave = engineWaveFormat();
                spoke = stream->BindToFile(dir / "flite.wav", SPFM_CREATE_ALWAYS,
                                           SPDFID_WaveFormatEx, &wave) == S_OK &&
                        voice->SetOutput(stream) == S_OK &&
                        voice->Speak("Hello", SPF_DEFAULT) == S_OK && stream->Close() == S_OK &&
                        test::readWave(dir / "flite.wav").rms() > 0.02;
            }
            std::_Exit(!noEngine ? 1 : !created ? 2 : !onlyFlite ? 3 : !spoke ? 4 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A voice that speaks `text` into a file; the file's audio, empty when the
// voice failed.
test::WaveFile speakToFile(SpVoice& voice, const std::filesystem::path& path,
                           const std::string& text) {
    // The steps are chained, so the first failure skips the later ones and leaves spoke false.
    auto stream = std::make_shared<SpStream>();
    const WaveFormatEx wave = engineWaveFormat();
    const bool spoke =
        stream->BindToFile(path, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &wave) == S_OK &&
        voice.SetOutput(stream) == S_OK && voice.Speak(text, SPF_DEFAULT) == S_OK;
    // The voice lets go of the stream before it is closed, and is ready for another output.
    voice.SetOutput(nullptr);
    // Close stands first in the condition, so it is called even when speaking failed. An empty
    // WaveFile is returned unless both succeeded.
    return stream->Close() == S_OK && spoke ? test::readWave(path) : test::WaveFile{};
}

// Without Festival's voice package its voice is not listed, and flite's and
// espeak-ng's voices are listed and speak as before. A voice package that is
// there but fails to load fails its own speech with a code, and the other
// voices still speak. Each in a child process: Festival starts once per process.
TEST(EngineStartDeathTest, MissingOrBrokenFestivalVoiceLeavesTheOtherVoices) {
    // In the first child the voices must number more than 4 with none from Festival; then the
    // voice it starts with and an espeak-ng voice both speak. Exit code 1 means the list was
    // wrong, 2 that no voice was created and 3 that one was not heard.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto engines =
                std::make_shared<VoiceRegistry>(std::vector<std::shared_ptr<SynthesisEngine>>{
                    std::make_shared<FliteEngine>(),
                    std::make_shared<FestivalEngine>("/nonexistent/cmu_us_slt_arctic_hts"),
                    EspeakEngine::instance()});
            bool noFestival = engines->voices().size() > 4;
            for (const auto& offered : engines->voices())
                noFestival = noFestival && offered.engine->name() != "festival";
            std::shared_ptr<SpVoice> voice;
            const bool created = CreateVoice(voice, engines) == S_OK;
            test::TempDir dir;
            bool spoke = created && speakToFile(*voice, dir / "first.wav", "Hello").rms() > 0.02;
            const auto espeak = test::voiceToken(engines, test::layerTestVoices().back());
            spoke = spoke && espeak && voice->SetVoice(espeak) == S_OK &&
                    speakToFile(*voice, dir / "espeak.wav", "Hello").rms() > 0.02;
            std::_Exit(!noFestival ? 1 : !created ? 2 : !spoke ? 3 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    // Here the voice folder holds both expected files, so the voice is listed and can be chosen,
    // but their content cannot be loaded. The fault must therefore appear only at Speak, as
    // E_FAIL. Afterwards the same SpVoice switches to flite and has to be heard. Exit codes 1 and
    // 2 mean the setup failed, 3 a wrong result from Speak and 4 a silent flite.
    EXPECT_EXIT(
        {
            test::TempDir dir;
            std::filesystem::create_directories(dir / "voice" / "festvox");
            std::filesystem::create_directories(dir / "voice" / "hts");
            std::ofstream(dir / "voice" / "festvox" / "cmu_us_slt_arctic_hts.scm") << "(error)";
            std::ofstream(dir / "voice" / "hts" / "cmu_us_slt_arctic_hts.htsvoice")
                << "SAMPLING_FREQUENCY:32000\n";
            auto engines =
                std::make_shared<VoiceRegistry>(std::vector<std::shared_ptr<SynthesisEngine>>{
                    std::make_shared<FliteEngine>(),
                    std::make_shared<FestivalEngine>(dir / "voice")});
            std::shared_ptr<SpVoice> voice;
            if (CreateVoice(voice, engines) != S_OK)
                std::_Exit(1);
            const auto festival = test::voiceToken(engines, test::kFestivalSlt);
            if (!festival || voice->SetVoice(festival) != S_OK)
                std::_Exit(2);
            auto stream = std::make_shared<SpStream>();
            const WaveFormatEx wave = engineWaveFormat();
            stream->BindToFile(dir / "festival.wav", SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx,
                               &wave);
            voice->SetOutput(stream);
            const HRESULT failed = voice->Speak("Hello", SPF_DEFAULT);
            voice->SetOutput(nullptr);
            stream->Close();
            const auto flite = test::voiceToken(engines, test::layerTestVoices().front());
            const bool fliteSpoke = flite && voice->SetVoice(flite) == S_OK &&
                                    speakToFile(*voice, dir / "flite.wav", "Hello").rms() > 0.02;
            std::_Exit(failed != E_FAIL ? 3 : !fliteSpoke ? 4 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A registry without engines and a null registry must give the same error, and the voice pointer
// stays empty both times.
TEST(EngineStart, NoEngineGivesNoVoice) {
    std::shared_ptr<SpVoice> voice;
    EXPECT_EQ(CreateVoice(voice, std::make_shared<VoiceRegistry>(
                                     std::vector<std::shared_ptr<SynthesisEngine>>{})),
              SPERR_NOT_FOUND);
    EXPECT_FALSE(voice);
    EXPECT_EQ(CreateVoice(voice, nullptr), SPERR_NOT_FOUND);
    EXPECT_FALSE(voice);
}

// Each step multiplies the speed by about 1.08, starting from 175 words per minute at rate 0. Ten
// steps give a factor of about 2.16, so the ends lie near 81 and 378, inside the limits of 80 and
// 450.
TEST(EspeakRate, EveryStepIsTheSameFactorAndStaysInRange) {
    EXPECT_EQ(EspeakEngine::wordsPerMinute(0), 175);
    for (int rate = -10; rate < 10; ++rate) {
        const double step = static_cast<double>(EspeakEngine::wordsPerMinute(rate + 1)) /
                            EspeakEngine::wordsPerMinute(rate);
        // The tolerance leaves room for rounding to whole words: near 81 words per minute, half a
        // word is already about 0.006 of the ratio.
        EXPECT_NEAR(step, 1.08, 0.01) << rate;
    }
    EXPECT_GE(EspeakEngine::wordsPerMinute(-10), 80);
    EXPECT_LE(EspeakEngine::wordsPerMinute(10), 450);
    // Rates below -10 are held at -10 and do not slow the speech further.
    EXPECT_EQ(EspeakEngine::wordsPerMinute(-50), EspeakEngine::wordsPerMinute(-10));
}

class VoiceQueue : public ::testing::TestWithParam<test::EngineVoiceName> {};

// Queues two long texts, purges them and checks that the file holds only a small part of the
// speech. It runs once for each voice in layerTestVoices.
TEST_P(VoiceQueue, PurgeStopsAndDiscardsQueuedSpeech) {
    std::shared_ptr<SpVoice> voice;
    ASSERT_EQ(CreateVoice(voice), S_OK);
    const auto token = test::voiceToken(voice->registry(), GetParam());
    ASSERT_TRUE(token);
    ASSERT_EQ(voice->SetVoice(token), S_OK);
    test::TempDir dir;
    auto stream = std::make_shared<SpStream>();
    const WaveFormatEx wave = engineWaveFormat();
    ASSERT_EQ(
        stream->BindToFile(dir / "purged.wav", SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &wave),
        S_OK);
    ASSERT_EQ(voice->SetOutput(stream), S_OK);

    // One hundred sentences keep the voice busy long enough for the purge to arrive while it is
    // still speaking.
    std::string longText;
    for (int i = 0; i < 100; ++i)
        longText += "This sentence is queued and then thrown away. ";
    ASSERT_EQ(voice->Speak(longText, SPF_ASYNC), S_OK);
    ASSERT_EQ(voice->Speak(longText, SPF_ASYNC), S_OK);
    // A timeout of 0 only asks for the state. S_FALSE shows that speech is still pending; without
    // this check the test could pass with nothing left to purge.
    EXPECT_EQ(voice->WaitUntilDone(0), S_FALSE);
    // An empty text with the purge flag discards the queue and adds no speech of its own.
    ASSERT_EQ(voice->Speak("", SPF_PURGEBEFORESPEAK), S_OK);
    // The voice must be idle before its output is taken away and the file is closed.
    EXPECT_EQ(voice->WaitUntilDone(INFINITE), S_OK);
    voice->SetOutput(nullptr);
    ASSERT_EQ(stream->Close(), S_OK);

    const test::WaveFile purged = test::readWave(dir / "purged.wav");
    // A file that could not be read might also measure as short, so the length is checked only
    // after this.
    ASSERT_TRUE(purged.opened);
    EXPECT_LT(purged.seconds(), 30.0); // both texts in full would last minutes
}

INSTANTIATE_TEST_SUITE_P(Engines, VoiceQueue, ::testing::ValuesIn(test::layerTestVoices()),
                         [](const auto& info) { return std::string(info.param.name); });

// A stream that was never bound to a file is refused by Speak itself, even with SPF_ASYNC, so the
// caller need not wait to learn of it.
TEST(VoiceQueueOutput, UnboundStreamFailsSpeakAtOnce) {
    std::shared_ptr<SpVoice> voice;
    ASSERT_EQ(CreateVoice(voice), S_OK);
    ASSERT_EQ(voice->SetOutput(std::make_shared<SpStream>()), S_OK);
    EXPECT_EQ(voice->Speak("Hello", SPF_ASYNC), SPERR_UNINITIALIZED);
    // The stream is still unbound, yet the answer is E_INVALIDARG: an unsupported flag is reported
    // ahead of the missing output.
    EXPECT_EQ(voice->Speak("Hello", 0x100), E_INVALIDARG);
}

} // namespace
