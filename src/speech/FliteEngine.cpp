#include "FliteEngine.h"

#include "MarkupText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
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
// Markup: the text is cut into pieces of text to speak and pauses between them.

struct Piece {
    std::string text; // spoken unless this is a break
    int silenceMs = 0;
    bool isBreak = false;
};

constexpr int kDefaultBreakMs = 500;
constexpr int kLongestBreakMs = 10000;

std::string lowerCase(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// The value of attribute `name` inside a tag's text, or nothing.
std::optional<std::string> attributeValue(std::string_view tag, std::string_view name) {
    const std::string lowered = lowerCase(tag);
    std::size_t at = 0;
    while ((at = lowered.find(name, at)) != std::string::npos) {
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(lowered[at - 1]));
        std::size_t cursor = at + name.size();
        at = cursor;
        if (!startsWord)
            continue;
        while (cursor < tag.size() && std::isspace(static_cast<unsigned char>(tag[cursor])))
            ++cursor;
        if (cursor >= tag.size() || tag[cursor] != '=')
            continue;
        ++cursor;
        while (cursor < tag.size() && std::isspace(static_cast<unsigned char>(tag[cursor])))
            ++cursor;
        if (cursor >= tag.size() || (tag[cursor] != '"' && tag[cursor] != '\''))
            continue;
        const std::size_t close = tag.find(tag[cursor], cursor + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        return std::string(tag.substr(cursor + 1, close - cursor - 1));
    }
    return std::nullopt;
}

// "1s", "1.5s", "250ms" in milliseconds; nothing when unreadable.
std::optional<int> parseDuration(const std::string& value) {
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || !std::isfinite(number) || number < 0)
        return std::nullopt;
    const std::string unit = lowerCase(end);
    double milliseconds = 0;
    if (unit == "ms")
        milliseconds = number;
    else if (unit == "s")
        milliseconds = number * 1000.0;
    else
        return std::nullopt;
    return static_cast<int>(std::lround(std::min(milliseconds, double(kLongestBreakMs))));
}

int breakMilliseconds(std::string_view tag) {
    if (const auto time = attributeValue(tag, "time"))
        if (const auto milliseconds = parseDuration(*time))
            return *milliseconds;
    if (const auto strength = attributeValue(tag, "strength")) {
        static const std::array<std::pair<std::string_view, int>, 6> strengths{
            {{"none", 0},
             {"x-weak", 100},
             {"weak", 250},
             {"medium", 500},
             {"strong", 750},
             {"x-strong", 1000}}};
        for (const auto& [word, milliseconds] : strengths)
            if (lowerCase(*strength) == word)
                return milliseconds;
    }
    return kDefaultBreakMs;
}

// Markup is what MarkupText says it is, so that a text means the same to
// every engine; of the SSML elements only <break> changes flite's speech.
// flite never loads what a tag names: other tags, <audio> among them, are
// dropped and the text between them is spoken.
std::vector<Piece> parseMarkup(std::string_view markup) {
    std::vector<Piece> pieces(1);
    std::size_t at = 0;
    std::string decoded;
    while (at < markup.size()) {
        const std::string_view rest = markup.substr(at);
        if (const std::size_t length = markupLength(rest)) {
            const std::string_view tag = rest.substr(0, length);
            if (elementName(tag) == "break" && !tag.starts_with("</") && !loadsResource(tag)) {
                pieces.push_back({"", breakMilliseconds(tag), true});
                pieces.emplace_back();
            }
            at += length;
        } else if (const std::size_t length = characterReferenceLength(rest, decoded)) {
            pieces.back().text += decoded;
            at += length;
        } else {
            pieces.back().text += rest[0];
            ++at;
        }
    }
    return pieces;
}

// ---------------------------------------------------------------------------
// Text that flite would pass over unspoken, or speak only sometimes.

// ASCII stand-ins for the accented letters of U+00C0..U+00FF, which flite's
// English front end would drop ("Beyoncé", "Motörhead"); '*' keeps the
// character as it is, 's' stands for "ss".
constexpr std::string_view kLatin1Letters = "AAAAAAACEEEEIIII"
                                            "DNOOOOO*OUUUUYTs"
                                            "aaaaaaaceeeeiiii"
                                            "dnooooo*ouuuuyty";

std::string speakableText(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c == '&') {
            // flite says "ampersand" for most '&' but drops one between
            // spelled-out words ("AC & DC"); spelling it out keeps it spoken.
            out += " ampersand ";
        } else if (c == '<') {
            out += " less than ";
        } else if (c == '>') {
            out += " greater than ";
        } else if (c < 0x20 || c == 0x7F) {
            out += ' ';
        } else if (c == 0xC3 && at + 1 < text.size() &&
                   (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80) {
            // U+00C0..U+00FF are encoded 0xC3 0x80..0xBF.
            const char ascii = kLatin1Letters[static_cast<unsigned char>(text[at + 1]) - 0x80];
            if (ascii == 's') {
                out += "ss"; // ß
            } else if (ascii != '*') {
                out += ascii;
            } else {
                out += text.substr(at, 2);
            }
            ++at;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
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
    if (!sink)
        return E_POINTER;
    if (rate < -10 || rate > 10)
        return E_INVALIDARG;
    cst_voice* voice = findVoice(voiceId);
    if (voice == nullptr)
        return SPERR_NOT_FOUND;

    const std::vector<Piece> pieces =
        markup ? parseMarkup(text) : std::vector<Piece>{{text, 0, false}};
    StreamTarget target;
    target.sink = &sink;
    const CallSettings settings(voice, durationStretchForRate(rate), target);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        RenderResult result = RenderResult::Done;
        if (piece.isBreak) {
            result = renderSilence(piece.silenceMs, target);
        } else {
            const std::string speakable = speakableText(piece.text);
            // Pieces alternate: text, break, text, ...
            target.startPiece(i > 0, i + 1 < pieces.size());
            if (!isBlank(speakable))
                result = renderText(voice, speakable, target);
        }
        if (result == RenderResult::Stopped)
            return S_OK;
        if (result == RenderResult::Failed)
            return FAILED(target.failure) ? target.failure : E_FAIL;
    }
    return S_OK;
}

} // namespace quorvane
