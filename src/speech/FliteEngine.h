#pragma once

#include "SynthesisEngine.h"

#include <string>
#include <vector>

namespace quorvane {

// The flite 2.2 engine with its four English voices: rms, slt, awb and kal16,
// in that order. Every voice renders 16 kHz 16-bit mono, so sampleRate() is
// 16000 for all of them.
//
// With markup, what counts as markup is what MarkupText says, as for every
// engine of the layer: <break time="1s"/>, <break time="250ms"/> and
// <break strength="..."/> insert silence (in place of the pauses flite puts
// at the ends of the text around them), character references such as &amp;
// and &#38; are decoded, and other SSML tags, comments and processing
// instructions are removed unspoken; nothing a tag names (<audio src>) is
// ever loaded. Any other '<' or '&' is text ("<Unknown
// Artist>", "Rock & Roll"). flite says nothing for '<' and '>', so the engine
// speaks them as "less than" and "greater than".
//
// Not thread-safe: the flite voices are shared by every FliteEngine of the
// process and changed for the length of a call (rate, audio streaming), so
// only one thread may call synthesize() at a time, as the speech layer does.
class FliteEngine final : public SynthesisEngine {
public:
    static constexpr int kSampleRate = 16000;

    FliteEngine();

    std::string name() const override { return "flite"; }
    std::vector<EngineVoice> voices() override;
    int sampleRate() const override { return kSampleRate; }

    // Answers SPERR_NOT_FOUND for an unknown voice id, E_INVALIDARG for a
    // rate outside -10..10, E_FAIL when flite renders nothing, the failure
    // a throwing sink stands for, and S_OK otherwise, also when the sink
    // stopped the rendering early.
    HRESULT synthesize(const std::string& voiceId, const std::string& text, bool markup, int rate,
                       const AudioSink& sink) override;

    // flite's duration_stretch for a rate: 1.0 at 0, three times as long at
    // -10, a third as long at 10, each step the same factor.
    static double durationStretchForRate(int rate);
};

} // namespace quorvane
