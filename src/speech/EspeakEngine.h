#pragma once

#include "SynthesisEngine.h"

#include <filesystem>
#include <memory>

namespace quorvane {

// The espeak-ng library as a synthesis engine. espeak-ng keeps one global
// state per process, so there is at most one of these; it is set up, and
// called, only on the speech layer's engine thread.
class EspeakEngine : public SynthesisEngine {
public:
    // The process's espeak-ng engine, started on first use with the data in
    // `dataFolder` (espeak-ng's own search when empty). Null when the data
    // cannot be found; later calls answer the same.
    static std::shared_ptr<EspeakEngine> instance(const std::filesystem::path& dataFolder = {});

    ~EspeakEngine() override;

    std::string name() const override { return "espeak-ng"; }
    std::vector<EngineVoice> voices() override;
    int sampleRate() const override { return m_sampleRate; }
    HRESULT synthesize(const std::string& voiceId, const std::string& text, bool markup, int rate,
                       const AudioSink& sink) override;

    // The voice espeak-ng speaks with when nobody chose one.
    static constexpr const char* kDefaultVoiceId = "gmw/en-US";
    // espeak-ng's words per minute for a layer rate of -10..10.
    static int wordsPerMinute(int rate);

private:
    explicit EspeakEngine(int sampleRate) : m_sampleRate(sampleRate) {}
    static std::shared_ptr<EspeakEngine> start(const std::filesystem::path& dataFolder);

    int m_sampleRate;
    std::string m_currentVoice;
};

} // namespace quorvane
