#include "FliteEngine.h"

#include "MarkupText.h"

#include "common/Characters.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>

#include <flite/flite.h>

// Debian's flite1-dev ships the voices as libraries without headers.
extern "C" {
cst_voice* register_cmu_us_rms(const char* voxdir);
void unregister_cmu_us_rms(cst_voice* voice);
cst_voice* register_cmu_us_slt(const char* voxdir);
void unregister_cmu_us_slt(cst_voice* voice);
cst_voice* register_cmu_us_awb(const char* voxdir);
void unregister_cmu_us_awb(cst_voice* voice);
cst_voice* register_cmu_us_kal16(const char* voxdir);
void unregister_cmu_us_kal16(cst_voice* voice);
}

namespace quorvane {

namespace {

// ---------------------------------------------------------------------------
// Voices

using VoiceHandle = std::unique_ptr<cst_voice, void (*)(cst_voice*)>;

struct FliteVoice {
    EngineVoice info;
    VoiceHandle handle;
};

struct VoiceDefinition {
    const char* id;
    const char* description;
    const char* language;
    cst_voice* (*registerVoice)(const char*);
    void (*unregisterVoice)(cst_voice*);
};

constexpr std::array<VoiceDefinition, 4> kVoiceDefinitions{{
    {"rms", "English (America), male, rms", "en-us", register_cmu_us_rms, unregister_cmu_us_rms},
    {"slt", "English (America), female, slt", "en-us", register_cmu_us_slt, unregister_cmu_us_slt},
    {"awb", "English (Scotland), male, awb", "en-gb-scotland", register_cmu_us_awb,
     unregister_cmu_us_awb},
    {"kal16", "English (America), male, kal16", "en-us", register_cmu_us_kal16,
     unregister_cmu_us_kal16},
}};

// flite keeps one instance of each voice per process (registering twice
// answers the same voice), so the voices are registered once, the first time
// an engine is made, and live until the process ends.
const std::vector<FliteVoice>& registeredVoices() {
    static const std::vector<FliteVoice> voices = [] {
        flite_init();
        std::vector<FliteVoice> result;
        for (const auto& definition : kVoiceDefinitions) {
            VoiceHandle handle(definition.registerVoice(nullptr), definition.unregisterVoice);
            if (handle)
                result.push_back({{definition.id, definition.description, definition.language},
                                  std::move(handle)});
        }
        return result;
    }();
    return voices;
}

cst_voice* findVoice(const std::string& id) {
    for (const auto& voice : registeredVoices())
        if (voice.info.id == id)
            return voice.handle.get();
    return nullptr;
}

// ---------------------------------------------------------------------------
// Text that flite would pass over unspoken, or speak only sometimes.

// flite's English front end would drop accented letters ("Beyoncé",
// "Motörhead"), so they are spoken as their plain letters.
std::string speakableText(std::string_view original) {
    const std::string text = plainLatinLetters(original);
    std::string out;
    for (const char character : text) {
        const auto c = static_cast<unsigned char>(character);
        if (c == '&') {
            // flite says "ampersand" for most '&' but drops one between
            // spelled-out words ("AC & DC"); spelling it out keeps it spoken.
            out += " ampersand ";
        } else if (c == '<') {
            out += " less than ";
        } else if (c == '>') {
            out += " greater than ";
        } else if (isAsciiControl(character)) {
            out += ' ';
        } else {
            out += character;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Rendering

struct UtteranceDeleter {
    void operator()(cst_utterance* utterance) const { delete_utterance(utterance); }
};
using UtteranceHandle = std::unique_ptr<cst_utterance, UtteranceDeleter>;

struct StreamingInfoDeleter {
    void operator()(cst_audio_streaming_info* info) const { delete_audio_streaming_info(info); }
};
using StreamingInfoHandle = std::unique_ptr<cst_audio_streaming_info, StreamingInfoDeleter>;

// flite starts and ends every utterance with a pause. Where a piece of text
// meets a <break>, that pause is cut down to this much, so the silence there
// is the break's and not the break's plus flite's (about 0.3 s more, and
// three times that at the slowest rate); what is kept avoids a click.
constexpr double kKeptEdgePauseSeconds = 0.02;

enum class RenderResult { Done, Stopped, Failed };

// Where flite's streaming callback delivers a rendering's audio.
struct StreamTarget {
    const SynthesisEngine::AudioSink* sink = nullptr;
    // For the piece being rendered: whether a break comes before / after it.
    bool breakBefore = false;
    bool breakAfter = false;
    // The samples of the current wave that are passed on: [keepFrom, keepTo).
    bool edgesKnown = false;
    std::size_t keepFrom = 0;
    std::size_t keepTo = SIZE_MAX;
    std::size_t handled = 0; // samples of the current wave passed on or cut
    bool stopped = false;    // the sink asked to stop
    HRESULT failure = S_OK;  // the sink threw: what that stands for
    bool wrongRate = false;

    bool ended() const { return stopped || FAILED(failure) || wrongRate; }
    RenderResult endedAs() const {
        return stopped && SUCCEEDED(failure) ? RenderResult::Stopped : RenderResult::Failed;
    }

    // Hands samples to the sink; false when the rendering is to end. This
    // runs inside flite's callback, which no exception may cross.
    bool deliver(const std::int16_t* samples, std::size_t count) noexcept {
        try {
            stopped = !(*sink)(samples, count);
        } catch (...) {
            failure = failureOfCurrentException();
        }
        return !ended();
    }

    void startPiece(bool before, bool after) {
        breakBefore = before;
        breakAfter = after;
        edgesKnown = false;
        keepFrom = 0;
        keepTo = SIZE_MAX;
        handled = 0;
    }
};

bool isPause(const cst_item* segment) {
    const char* name = segment != nullptr ? item_feat_string(segment, "name") : nullptr;
    return name != nullptr && std::string_view(name) == "pau";
}

std::size_t toSamples(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * FliteEngine::kSampleRate);
}

// Reads the utterance's leading and trailing pauses from its segments (their
// times are known before the wave is made) and narrows the samples passed on
// where a break meets the piece.
void findEdges(StreamTarget& target, const cst_utterance* utterance) {
    target.edgesKnown = true;
    cst_relation* segments = utterance != nullptr ? utt_relation(utterance, "Segment") : nullptr;
    if (segments == nullptr)
        return;
    const cst_item* first = relation_head(segments);
    const cst_item* last = relation_tail(segments);
    if (target.breakBefore && isPause(first))
        target.keepFrom = toSamples(item_feat_float(first, "end") - kKeptEdgePauseSeconds);
    if (target.breakAfter && isPause(last) && last != first && item_prev(last) != nullptr)
        target.keepTo = toSamples(item_feat_float(item_prev(last), "end") + kKeptEdgePauseSeconds);
}

// Passes on samples [from, to) of `wave` within the kept part; false when the
// sink asked to stop.
bool passOn(StreamTarget& target, const std::int16_t* wave, std::size_t from, std::size_t to) {
    const std::size_t begin = std::max(from, target.keepFrom);
    const std::size_t end = std::min(to, target.keepTo);
    target.handled = std::max(target.handled, to);
    return begin >= end || target.deliver(wave + begin, end - begin);
}

int streamChunk(const cst_wave* wave, int start, int size, int /*last*/,
                cst_audio_streaming_info* info) noexcept {
    auto& target = *static_cast<StreamTarget*>(info->userdata);
    if (target.ended())
        return CST_AUDIO_STREAM_STOP;
    if (wave->sample_rate != FliteEngine::kSampleRate) {
        target.wrongRate = true;
        return CST_AUDIO_STREAM_STOP;
    }
    if (!target.edgesKnown)
        findEdges(target, info->utt);
    const auto from = static_cast<std::size_t>(std::max(start, 0));
    const auto to = from + static_cast<std::size_t>(std::max(size, 0));
    return passOn(target, wave->samples, from, to) ? CST_AUDIO_STREAM_CONT : CST_AUDIO_STREAM_STOP;
}

// Sets a voice's features for one call and puts them back afterwards: the
// speed, and the streaming callback through which the audio reaches the sink
// while flite renders, so a purge stops it mid-sentence.
class CallSettings {
public:
    CallSettings(cst_voice* voice, double durationStretch, StreamTarget& target)
        : m_features(voice->features) {
        m_hadStretch = feat_present(m_features, "duration_stretch") != 0;
        if (m_hadStretch)
            m_oldStretch = feat_float(m_features, "duration_stretch");
        feat_set_float(m_features, "duration_stretch", static_cast<float>(durationStretch));

        StreamingInfoHandle info(new_audio_streaming_info());
        info->asc = streamChunk;
        info->userdata = &target;
        // The feature's value owns the streaming info from here on and
        // deletes it when the feature is removed.
        feat_set(m_features, "streaming_info", audio_streaming_info_val(info.release()));
    }
    ~CallSettings() {
        feat_remove(m_features, "streaming_info");
        if (m_hadStretch)
            feat_set_float(m_features, "duration_stretch", m_oldStretch);
        else
            feat_remove(m_features, "duration_stretch");
    }
    CallSettings(const CallSettings&) = delete;
    CallSettings& operator=(const CallSettings&) = delete;

private:
    cst_features* m_features;
    bool m_hadStretch = false;
    float m_oldStretch = 1.0f;
};

RenderResult renderText(cst_voice* voice, const std::string& text, StreamTarget& target) {
    const UtteranceHandle utterance(flite_synth_text(text.c_str(), voice));
    // A rendering stopped by the callback leaves an empty wave behind.
    if (FAILED(target.failure))
        return RenderResult::Failed;
    if (target.stopped)
        return RenderResult::Stopped;
    const cst_wave* wave = utterance ? utt_wave(utterance.get()) : nullptr;
    if (target.wrongRate || wave == nullptr || wave->sample_rate != FliteEngine::kSampleRate)
        return RenderResult::Failed;
    // Whatever the callback did not pass on (a voice that does not stream).
    if (!target.edgesKnown)
        findEdges(target, utterance.get());
    const auto total = static_cast<std::size_t>(std::max(wave->num_samples, 0));
    if (target.handled < total && !passOn(target, wave->samples, target.handled, total))
        return target.endedAs();
    return RenderResult::Done;
}

// flite makes one utterance of a whole text and hands out no sample before
// it has analysed all of it, in a time that grows faster than the text: a
// text of thousands of words held the engine for minutes, deaf to a purge.
// A long text is spoken as utterances of at most this many bytes, cut at
// blanks; a name is far shorter, and its prompt stays as it was.
constexpr std::size_t kLongestUtterance = 1000;

std::vector<std::string> utteranceParts(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (text.size() - start > kLongestUtterance) {
        std::size_t cut = text.rfind(' ', start + kLongestUtterance);
        if (cut == std::string::npos || cut <= start)
            cut = text.find(' ', start + kLongestUtterance); // one word longer than a part
        if (cut == std::string::npos)
            break;
        parts.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

RenderResult renderSilence(int milliseconds, StreamTarget& target) {
    constexpr std::size_t kChunk = FliteEngine::kSampleRate / 10;
    static const std::vector<std::int16_t> zeros(kChunk, 0);
    std::size_t remaining =
        static_cast<std::size_t>(milliseconds) * FliteEngine::kSampleRate / 1000;
    while (remaining > 0) {
        const std::size_t count = std::min(remaining, kChunk);
        if (!target.deliver(zeros.data(), count))
            return target.endedAs();
        remaining -= count;
    }
    return RenderResult::Done;
}

} // namespace

FliteEngine::FliteEngine() {
    registeredVoices();
}

std::vector<EngineVoice> FliteEngine::voices() {
    std::vector<EngineVoice> result;
    for (const auto& voice : registeredVoices())
        result.push_back(voice.info);
    return result;
}

double FliteEngine::durationStretchForRate(int rate) {
    // Three times slower at -10 and three times faster at 10.
    return std::pow(3.0, -rate / 10.0);
}

HRESULT FliteEngine::synthesize(const std::string& voiceId, const std::string& text, bool markup,
                                int rate, const AudioSink& sink) {
    if (const HRESULT fault = checkSynthesisCall(sink, rate); FAILED(fault))
        return fault;
    cst_voice* voice = findVoice(voiceId);
    if (voice == nullptr)
        return SPERR_NOT_FOUND;

    const std::vector<MarkupPiece> pieces = speechPieces(text, markup);
    StreamTarget target;
    target.sink = &sink;
    const CallSettings settings(voice, durationStretchForRate(rate), target);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const MarkupPiece& piece = pieces[i];
        RenderResult result = RenderResult::Done;
        if (piece.isBreak) {
            result = renderSilence(piece.silenceMs, target);
        } else {
            const std::string speakable = speakableText(piece.text);
            const std::vector<std::string> parts = utteranceParts(speakable);
            for (std::size_t k = 0; k < parts.size() && result == RenderResult::Done; ++k) {
                // Pieces alternate: text, break, text, ...; the parts of one
                // piece follow each other as if a break were between them.
                target.startPiece(i > 0 || k > 0, i + 1 < pieces.size() || k + 1 < parts.size());
                if (!isAllSpace(parts[k]))
                    result = renderText(voice, parts[k], target);
            }
        }
        if (result == RenderResult::Stopped)
            return S_OK;
        if (result == RenderResult::Failed)
            return FAILED(target.failure) ? target.failure : E_FAIL;
    }
    return S_OK;
}

} // namespace quorvane
