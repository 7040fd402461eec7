#pragma once

#include "ResultCodes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace quorvane {

// One voice that an engine offers.
struct EngineVoice {
    std::string id;          // the engine's own name for it, stable across runs
    std::string description; // what the Voice list shows, e.g. "English (America), male, rms"
    std::string language;    // BCP 47 tag, e.g. "en-us"
};

// A text-to-speech engine behind the speech layer. The layer calls one
// engine at a time from its single engine thread, so an engine need not be
// thread-safe. Audio comes out as 16-bit mono at sampleRate(); the layer
// converts it to the stream's format and applies the volume.
class SynthesisEngine {
public:
    // Receives rendered audio; answer false to stop the rendering (purge).
    using AudioSink = std::function<bool(const std::int16_t* samples, std::size_t count)>;

    virtual ~SynthesisEngine() = default;

    virtual std::string name() const = 0; // "espeak-ng", "flite"
    virtual std::vector<EngineVoice> voices() = 0;
    virtual int sampleRate() const = 0;

    // Renders `text` (UTF-8) with the voice `voiceId` at `rate` (-10..10,
    // 0 = the engine's normal speed, each step the same factor). With
    // `markup` the text is SSML-like markup whose tags are interpreted, never
    // spoken; what is markup is what MarkupText.h says, and a bare '&' or '<'
    // that is not markup is still spoken. A <break> pauses for its time,
    // not for its time plus the engine's own pauses around it. Answers
    // S_OK, or a failure code when the engine could not render.
    //
    // The sink may throw (std::bad_alloc, or whatever it calls throws). An
    // engine calls it from inside its C library, which no C++ exception may
    // cross, so an engine catches it there, stops, and answers the failure
    // it stands for (see failureOfCurrentException).
    virtual HRESULT synthesize(const std::string& voiceId, const std::string& text, bool markup,
                               int rate, const AudioSink& sink) = 0;

    // True once the engine's state for this whole process is spent or
    // damaged, so that later renderings would fail (or worse) where a new
    // process renders them: a render worker then starts afresh. Asked
    // between renderings.
    virtual bool needsFreshProcess() const { return false; }
};

// What an engine answers a call without a sink (E_POINTER) or with a rate
// outside -10..10 (E_INVALIDARG) before it renders anything; S_OK otherwise.
inline HRESULT checkSynthesisCall(const SynthesisEngine::AudioSink& sink, int rate) {
    if (!sink)
        return E_POINTER;
    if (rate < -10 || rate > 10)
        return E_INVALIDARG;
    return S_OK;
}

// The failure code for the exception being handled: E_OUTOFMEMORY for
// std::bad_alloc, E_FAIL for any other. Call it only inside a catch block.
inline HRESULT failureOfCurrentException() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace quorvane
