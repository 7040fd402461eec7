#pragma once

#include "MarkupText.h"
#include "SynthesisEngine.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane {

// Festival's C++ library with the HTS voice cmu_us_slt_arctic_hts (Debian's
// festvox-us-slt-hts), the clearest English voice Debian has.
//
// Festival is started on the first rendering, not when the engine is made,
// so a program that never speaks with this voice does not pay for loading
// it; the voice is listed when its files are there. Festival keeps one
// interpreter per process: the first voice folder that renders is the one
// the process keeps, and an engine on another folder then fails to render.
//
// Audio is the voice's own rate (32 kHz for the Debian voice), 16-bit mono.
// The text is cut into utterances as Festival's own text-to-speech does
// (and long runs without a sentence end every few dozen words), and each
// utterance is rendered and handed over before the next is begun, so a
// purge stops the rendering after the utterance under way. With markup the
// text is cut at its breaks with the shared markup rules (splitAtBreaks).
//
// Not thread-safe: one thread at a time, as the speech layer's engine thread
// calls it.
class FestivalEngine final : public SynthesisEngine {
public:
    static constexpr const char* kVoiceId = "cmu_us_slt_arctic_hts";

    // Where Debian's festvox-us-slt-hts puts the voice.
    static std::filesystem::path installedVoiceFolder();

    // `voiceFolder` holds the voice's festvox/ and hts/ folders.
    explicit FestivalEngine(std::filesystem::path voiceFolder = installedVoiceFolder());

    std::string name() const override { return "festival"; }
    // The voice when its files are in the folder, else nothing.
    std::vector<EngineVoice> voices() override;
    int sampleRate() const override { return m_sampleRate; }

    // Answers SPERR_NOT_FOUND for a voice it does not have, E_INVALIDARG
    // for a rate outside -10..10, E_FAIL when Festival or the voice cannot be
    // started or an utterance cannot be rendered, and S_OK otherwise, also
    // when the sink stopped the rendering early.
    HRESULT synthesize(const std::string& voiceId, const std::string& text, bool markup, int rate,
                       const AudioSink& sink) override;

    // After Festival reported an error it is never called again in this
    // process (every rendering fails), and after a long text it may keep
    // much of its heap; either way only a new process renders well again.
    bool needsFreshProcess() const override;

    // The voice's speed for a rate: 1.0 at 0, a third at -10, three times at
    // 10, each step the same factor (as flite's voices).
    static double speedForRate(int rate);

private:
    HRESULT renderPieces(const std::vector<MarkupPiece>& pieces, const AudioSink& sink);
    std::filesystem::path m_voiceFolder;
    int m_sampleRate = 0; // 0 when the voice is not there
};

} // namespace quorvane
