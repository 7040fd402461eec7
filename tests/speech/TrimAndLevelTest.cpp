// Trimming and levelling on the real engines: what the car plays starts at
// once, keeps the pauses inside the name, sounds as loud whatever the voice
// and never clips.
#include "SpeakToWaveFileTest.h"
#include "speech/LoudnessMeter.h"
#include "speech/PromptLeveller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace quorvane;
using namespace quorvane::test;

namespace {

constexpr int k22kHz16BitMono = 22;
constexpr int kRate = 22050;

std::vector<std::int16_t> pcmOf(const WaveFile& wave) {
    std::vector<std::int16_t> pcm;
    for (float sample : wave.samples)
        pcm.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767)));
    return pcm;
}

double secondsOf(std::size_t samples) {
    return static_cast<double>(samples) / kRate;
}

// The longest run of silence between the first and the last sound.
double longestInnerPause(const std::vector<std::int16_t>& pcm) {
    const auto sound = PromptLeveller::soundOf(pcm.data(), pcm.size());
    if (!sound)
        return 0;
    const double threshold = PromptLeveller::peakOf(pcm.data(), pcm.size()) / 100.0;
    std::size_t longest = 0;
    std::size_t run = 0;
    for (std::size_t i = sound->first; i < sound->end; ++i) {
        run = std::abs(pcm[i]) < threshold ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return secondsOf(longest);
}

class TrimAndLevel : public SpeakToWaveFileTest,
                     public ::testing::WithParamInterface<EngineVoiceName> {
protected:
    void SetUp() override {
        SpeakToWaveFileTest::SetUp();
        selectVoice(GetParam());
        useFormat(k22kHz16BitMono);
    }

    std::vector<std::int16_t> speakWith(bool trimAndLevel, const std::string& text,
                                        std::uint16_t volume = 100) {
        voice->SetTrimAndLevel(trimAndLevel);
        EXPECT_EQ(voice->SetVolume(volume), S_OK);
        const WaveFile wave = speak(trimAndLevel ? "on.wav" : "off.wav", text);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{});
        expectFormatOfCode(wave, k22kHz16BitMono);
        return pcmOf(wave);
    }
};

TEST_P(TrimAndLevel, SpeechStartsAndEndsWithinThePadAndKeepsItsPause) {
    const std::string text = "Hello, <break time=\"600ms\"/> Greatest Hits";
    const auto rendered = speakWith(false, text);
    const auto trimmed = speakWith(true, text);
    const auto before = PromptLeveller::soundOf(rendered.data(), rendered.size());
    const auto after = PromptLeveller::soundOf(trimmed.data(), trimmed.size());
    ASSERT_TRUE(before && after);
    const double pad = PromptLeveller::kPadMilliseconds / 1000.0;
    // A few samples of the converter's ringing may reach past the pad.
    EXPECT_LE(secondsOf(after->first), pad + 0.005);
    EXPECT_LE(secondsOf(trimmed.size() - after->end), pad + 0.005);
    EXPECT_GE(longestInnerPause(trimmed), 0.5);
    // An engine need not render a text the same twice (espeak-ng's pauses
    // vary by tens of milliseconds), so what trimming keeps of the speech
    // is checked on the one rendering. The limiter lowers the peak that
    // soundOf measures from, so its span may grow by a few hundredths.
    std::vector<std::int16_t> again = rendered;
    PromptLeveller(kRate).apply(again);
    const auto kept = PromptLeveller::soundOf(again.data(), again.size());
    ASSERT_TRUE(kept);
    EXPECT_NEAR(secondsOf(kept->end - kept->first), secondsOf(before->end - before->first), 0.04);
    EXPECT_NEAR(longestInnerPause(again), longestInnerPause(rendered), 0.03);
}

// Every target is reached, the loud ones by holding the peaks back with the
// limiter: the file's samples stay at or under -1 dBFS.
TEST_P(TrimAndLevel, EveryTargetIsReachedWithPeaksUnderTheCeiling) {
    const double ceiling = 32767 * std::pow(10.0, PromptLeveller::kPeakCeiling / 20.0);
    for (const int target : PromptLeveller::kLoudnessTargets) {
        voice->SetLoudnessTarget(target);
        // "Abba" is shorter than the 400 ms block R128 integrates over.
        for (const char* text : {"Symphony Number 9 in D minor", "Greatest Hits", "Abba"}) {
            const auto levelled = speakWith(true, text);
            const auto loudness = LoudnessMeter(kRate).loudness(levelled.data(), levelled.size());
            ASSERT_TRUE(loudness) << target << " " << text;
            EXPECT_NEAR(*loudness, target, 1.0) << text;
            EXPECT_LE(PromptLeveller::peakOf(levelled.data(), levelled.size()), ceiling)
                << target << " " << text;
        }
    }
}

TEST_P(TrimAndLevel, VolumeStillScalesAfterLevelling) {
    const std::string text = "Abbey Road";
    const auto full = speakWith(true, text);
    const auto half = speakWith(true, text, 50);
    const auto fullLoudness = LoudnessMeter(kRate).loudness(full.data(), full.size());
    const auto halfLoudness = LoudnessMeter(kRate).loudness(half.data(), half.size());
    ASSERT_TRUE(fullLoudness && halfLoudness);
    EXPECT_NEAR(*fullLoudness - *halfLoudness, 20 * std::log10(2.0), 0.3);
}

TEST_P(TrimAndLevel, AllSilentPromptStaysAsRendered) {
    const std::string text = "<break time=\"700ms\"/>";
    const auto rendered = speakWith(false, text);
    const auto kept = speakWith(true, text);
    EXPECT_EQ(kept, rendered);
}

// Where a listener stops hearing the prompt: the end of the last sound, a
// run of 10 ms stretches within kHeardBelowLoudest dB of the loudest, that
// holds more than kTailShare dB of the prompt's energy (a faint burst after
// a pause holds far less; a final "s" far more).
std::size_t heardEnd(const std::vector<std::int16_t>& pcm) {
    const std::size_t frame = kRate / 100;
    std::vector<double> energies;
    for (std::size_t start = 0; start + frame <= pcm.size(); start += frame) {
        double sum = 0;
        for (std::size_t i = start; i < start + frame; ++i)
            sum += double(pcm[i]) * pcm[i];
        energies.push_back(sum);
    }
    const double loudest = *std::max_element(energies.begin(), energies.end());
    double total = 0;
    for (double e : energies)
        total += e;
    const double heard = loudest * std::pow(10.0, -PromptLeveller::kHeardBelowLoudest / 10);
    const double least = total * std::pow(10.0, -PromptLeveller::kTailShare / 10);
    std::size_t end = energies.size();
    for (;;) {
        while (end > 0 && energies[end - 1] < heard)
            --end;
        std::size_t start = end;
        double energy = 0;
        for (std::size_t quiet = 0; start > 0 && quiet <= 3; --start) {
            quiet = energies[start - 1] < heard ? quiet + 1 : 0;
            energy += energies[start - 1];
        }
        if (energy >= least || start == 0)
            return end * frame;
        end = start;
    }
}

// Festival ends many names, after a pause, with a faint burst far under the
// speech: trimmed, the prompt ends within 40 ms of the last sound heard,
// while a final "s" that is heard stays.
TEST_P(TrimAndLevel, TheTrimEndsWithinFortyMillisecondsOfTheLastSoundHeard) {
    for (const char* text : {"Unnamed Disc", "Bjork", "Empty Disc", "Greatest Hits"}) {
        const auto rendered = speakWith(false, text);
        std::vector<std::int16_t> trimmed = rendered;
        PromptLeveller(kRate).apply(trimmed);
        EXPECT_LE(secondsOf(trimmed.size() - heardEnd(trimmed)), 0.04) << text;
        // All that is heard of the rendering stays.
        const auto raw = PromptLeveller::soundOf(rendered.data(), rendered.size());
        ASSERT_TRUE(raw) << text;
        EXPECT_GE(secondsOf(trimmed.size()), secondsOf(heardEnd(rendered) - raw->first)) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(LayerVoices, TrimAndLevel, ::testing::ValuesIn(layerTestVoices()),
                         [](const auto& info) { return std::string(info.param.name); });

// The voices differ by 13 dB as rendered; levelled, a name sounds alike in each.
TEST_F(SpeakToWaveFileTest, LevelledVoicesDifferByLessThanOneLoudnessUnit) {
    useFormat(k22kHz16BitMono);
    voice->SetTrimAndLevel(true);
    std::vector<double> loudness;
    for (const EngineVoiceName& name : layerTestVoices()) {
        selectVoice(name);
        const auto pcm = pcmOf(speak(std::string(name.name) + ".wav", "The Dark Side of the Moon"));
        const auto measured = LoudnessMeter(kRate).loudness(pcm.data(), pcm.size());
        ASSERT_TRUE(measured) << name.name;
        loudness.push_back(*measured);
    }
    const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LT(*loudest - *quietest, 1.0);
}

} // namespace

// The sound is searched in blocks: a loud sample at either edge of a block,
// in a last partial block or alone in a prompt shorter than a block must be
// found exactly where a plain scan finds it, and so must the peak.
TEST(PromptLevellerSearch, FindsTheSoundWhereverItLiesAgainstTheBlocks) {
    const struct {
        std::size_t length;
        std::vector<std::size_t> loud;
    } cases[] = {
        {1, {0}},        {31, {30}},       {33, {32}},        {64, {0, 63}},
        {65, {64}},      {100, {31, 32}},  {100, {5, 97}},    {1000, {500}},
        {1000, {0, 999}}, {1027, {1026}},
    };
    for (const auto& [length, loud] : cases) {
        std::vector<std::int16_t> pcm(length, 0);
        for (std::size_t i = 0; i < length; ++i)
            pcm[i] = static_cast<std::int16_t>(i % 2 == 0 ? 5 : -5); // far below the sound
        for (std::size_t position : loud)
            pcm[position] = -32768;
        const auto sound = PromptLeveller::soundOf(pcm.data(), pcm.size());
        ASSERT_TRUE(sound) << "length " << length;
        EXPECT_EQ(sound->first, loud.front()) << "length " << length;
        EXPECT_EQ(sound->end, loud.back() + 1) << "length " << length;
        EXPECT_EQ(sound->peak, 32768) << "length " << length;
        EXPECT_EQ(PromptLeveller::peakOf(pcm.data(), pcm.size()), 32768) << "length " << length;
    }
}
