#pragma once

#include "speech/AudioFormatTable.h"
#include "speech/VoiceRegistry.h"
#include "speech/SpeechPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sndfile.h>
#include <string>
#include <vector>

namespace quorvane::test {

// A WAV file as libsndfile reads it back.
struct WaveFile {
    bool opened = false;
    int sampleRate = 0;
    int channels = 0;
    int subtype = 0; // SF_FORMAT_PCM_U8, SF_FORMAT_PCM_16, ...
    int container = 0;
    std::vector<float> samples; // interleaved

    double seconds() const {
        return channels == 0 ? 0.0 : static_cast<double>(samples.size()) / channels / sampleRate;
    }
    double rms() const {
        double sum = 0;
        for (float s : samples)
            sum += static_cast<double>(s) * s;
        return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
    }
};

// Checks that `wave` is a WAV file in the format of the Format list's `code`.
inline void expectFormatOfCode(const WaveFile& wave, int code) {
    StreamFormat expected;
    ASSERT_EQ(FormatFromCode(code, expected), S_OK);
    const WaveFormatEx& want = *expected.waveFormat();
    ASSERT_TRUE(wave.opened);
    EXPECT_EQ(wave.container, SF_FORMAT_WAV);
    EXPECT_EQ(wave.sampleRate, static_cast<int>(want.nSamplesPerSec));
    EXPECT_EQ(wave.channels, want.nChannels);
    EXPECT_EQ(wave.subtype, want.wBitsPerSample == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
}

inline WaveFile readWave(const std::filesystem::path& path) {
    WaveFile wave;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return wave;
    wave.opened = true;
    wave.sampleRate = info.samplerate;
    wave.channels = info.channels;
    wave.subtype = info.format & SF_FORMAT_SUBMASK;
    wave.container = info.format & SF_FORMAT_TYPEMASK;
    wave.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, wave.samples.data(), info.frames);
    sf_close(file);
    return wave;
}

// The files in `folder`, hidden ones included.
inline std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// An engine that answers with a steady tone, or fails after some audio:
// lets tests drive the layer without espeak-ng's timing.
class ToneEngine : public SynthesisEngine {
public:
    explicit ToneEngine(HRESULT outcome = S_OK,
                        std::vector<EngineVoice> voices = {{"tone", "Tone", "en"}})
        : m_outcome(outcome), m_voices(std::move(voices)) {}

    std::string name() const override { return "tone"; }
    std::vector<EngineVoice> voices() override { return m_voices; }
    int sampleRate() const override { return 16000; }
    HRESULT synthesize(const std::string&, const std::string&, bool, int,
                       const AudioSink& sink) override {
        std::vector<std::int16_t> block(1600);
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<std::int16_t>(
                8000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / 16000));
        for (int i = 0; i < 5; ++i)
            if (!sink(block.data(), block.size()))
                return S_OK;
        return m_outcome;
    }

private:
    HRESULT m_outcome;
    std::vector<EngineVoice> m_voices;
};

// A voice of the installed engines, named by its engine and the engine's id.
struct EngineVoiceName {
    const char* name; // for test names
    const char* engine;
    const char* voiceId;
};

inline void PrintTo(const EngineVoiceName& voice, std::ostream* out) {
    *out << voice.engine << " " << voice.voiceId;
}

inline const EngineVoiceName kFestivalSlt{"FestivalSltHts", "festival", "cmu_us_slt_arctic_hts"};

// The voices the layer tests speak with: flite's default voice, its diphone
// voice, Festival's HTS voice and espeak-ng's English (America).
inline const std::vector<EngineVoiceName>& layerTestVoices() {
    static const std::vector<EngineVoiceName> voices{
        {"FliteRms", "flite", "rms"},
        {"FliteKal16", "flite", "kal16"},
        kFestivalSlt,
        {"EspeakEnglishAmerica", "espeak-ng", "gmw/en-US"},
    };
    return voices;
}

// The token id of `voice` among `engines`' voices; empty when it has none.
inline std::string tokenIdOf(const VoiceRegistry& engines, const EngineVoiceName& voice) {
    for (const VoiceRegistry::Voice& offered : engines.voices())
        if (offered.engine->name() == voice.engine && offered.voice.id == voice.voiceId)
            return offered.tokenId;
    return {};
}

// Opens the token of `voice` as a program would, from its id; null when the
// voice is not installed.
inline std::shared_ptr<SpObjectToken> voiceToken(const std::shared_ptr<VoiceRegistry>& engines,
                                                 const EngineVoiceName& voice) {
    auto token = std::make_shared<SpObjectToken>(engines);
    const std::string id = tokenIdOf(*engines, voice);
    if (id.empty() || FAILED(token->SetId(id)))
        return nullptr;
    return token;
}

inline std::shared_ptr<VoiceRegistry> engineStore(std::shared_ptr<SynthesisEngine> engine) {
    return std::make_shared<VoiceRegistry>(
        std::vector<std::shared_ptr<SynthesisEngine>>{std::move(engine)});
}

} // namespace quorvane::test
