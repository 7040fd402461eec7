#include "FliteEngine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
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
    std::string text; // spoken when silenceMs is 0
    int silenceMs = 0;
};

constexpr int kDefaultBreakMs = 500;
constexpr int kLongestBreakMs = 10000;

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

std::string lowerCase(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

void appendUtf8(std::string& out, unsigned long codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Decodes the entity that starts at `text[0]` ('&'). Answers the decoded text
// and the entity's length, or nothing when this '&' starts no entity.
std::optional<std::pair<std::string, std::size_t>> decodeEntity(std::string_view text) {
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos || semicolon < 2 || semicolon > 10)
        return std::nullopt;
    const std::string_view body = text.substr(1, semicolon - 1);
    const std::size_t length = semicolon + 1;

    static const std::array<std::pair<std::string_view, std::string_view>, 5> named{
        {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}}};
    for (const auto& [entityName, value] : named)
        if (body == entityName)
            return std::make_pair(std::string(value), length);

    if (body[0] != '#')
        return std::nullopt;
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string digits(body.substr(hex ? 2 : 1));
    if (digits.empty() || digits.size() > 7)
        return std::nullopt;
    const auto isDigit = [hex](char c) {
        return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                   : std::isdigit(static_cast<unsigned char>(c)) != 0;
    };
    if (!std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    const unsigned long codePoint = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
    if (codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return std::nullopt;
    std::string decoded;
    appendUtf8(decoded, codePoint);
    return std::make_pair(decoded, length);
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

// The tag name of "<name ...>" or "</name>", lower case.
std::string tagName(std::string_view tag) {
    std::size_t start = 1;
    if (start < tag.size() && tag[start] == '/')
        ++start;
    std::size_t end = start;
    while (end < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[end])) != 0 ||
                                tag[end] == '-' || tag[end] == ':' || tag[end] == '_'))
        ++end;
    return lowerCase(tag.substr(start, end - start));
}

// The length of the markup (tag or comment) at `text[0]` ('<'), or 0 when
// this '<' is plain text: not followed by a name, '/', '!' or '?', or never
// closed before the next '<'.
std::size_t markupLength(std::string_view text) {
    if (text.starts_with("<!--")) {
        const std::size_t end = text.find("-->", 4);
        return end == std::string_view::npos ? 0 : end + 3;
    }
    if (text.size() < 2 ||
        !(isNameStart(text[1]) || text[1] == '/' || text[1] == '!' || text[1] == '?'))
        return 0;
    const std::size_t close = text.find_first_of("<>", 1);
    if (close == std::string_view::npos || text[close] != '>')
        return 0;
    return close + 1;
}

std::vector<Piece> parseMarkup(std::string_view markup) {
    std::vector<Piece> pieces(1);
    std::size_t at = 0;
    while (at < markup.size()) {
        const std::string_view rest = markup.substr(at);
        if (rest[0] == '<') {
            if (const std::size_t length = markupLength(rest)) {
                const std::string_view tag = rest.substr(0, length);
                if (tagName(tag) == "break" && !tag.starts_with("</")) {
                    pieces.push_back({"", breakMilliseconds(tag)});
                    pieces.emplace_back();
                }
                at += length;
                continue;
            }
        } else if (rest[0] == '&') {
            if (const auto entity = decodeEntity(rest)) {
                pieces.back().text += entity->first;
                at += entity->second;
                continue;
            }
        }
        pieces.back().text += rest[0];
        ++at;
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

struct WaveDeleter {
    void operator()(cst_wave* wave) const { delete_wave(wave); }
};
using WaveHandle = std::unique_ptr<cst_wave, WaveDeleter>;

struct StreamingInfoDeleter {
    void operator()(cst_audio_streaming_info* info) const { delete_audio_streaming_info(info); }
};
using StreamingInfoHandle = std::unique_ptr<cst_audio_streaming_info, StreamingInfoDeleter>;

// Where flite's streaming callback delivers a rendering's audio.
struct StreamTarget {
    const SynthesisEngine::AudioSink* sink = nullptr;
    std::size_t delivered = 0; // samples of the current wave handed to the sink
    bool stopped = false;      // the sink asked to stop
    bool wrongRate = false;
};

int streamChunk(const cst_wave* wave, int start, int size, int /*last*/,
                cst_audio_streaming_info* info) {
    auto& target = *static_cast<StreamTarget*>(info->userdata);
    if (target.stopped || target.wrongRate)
        return CST_AUDIO_STREAM_STOP;
    if (wave->sample_rate != FliteEngine::kSampleRate) {
        target.wrongRate = true;
        return CST_AUDIO_STREAM_STOP;
    }
    if (size > 0 && !(*target.sink)(wave->samples + start, static_cast<std::size_t>(size))) {
        target.stopped = true;
        return CST_AUDIO_STREAM_STOP;
    }
    target.delivered = static_cast<std::size_t>(start + std::max(size, 0));
    return CST_AUDIO_STREAM_CONT;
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

enum class RenderResult { Done, Stopped, Failed };

RenderResult renderText(cst_voice* voice, const std::string& text, StreamTarget& target) {
    target.delivered = 0;
    const WaveHandle wave(flite_text_to_wave(text.c_str(), voice));
    // A rendering stopped by the callback leaves an empty wave behind.
    if (target.stopped)
        return RenderResult::Stopped;
    if (target.wrongRate || !wave || wave->sample_rate != FliteEngine::kSampleRate)
        return RenderResult::Failed;
    // Whatever the callback did not deliver (a voice that does not stream).
    const auto total = static_cast<std::size_t>(std::max(wave->num_samples, 0));
    if (target.delivered < total &&
        !(*target.sink)(wave->samples + target.delivered, total - target.delivered))
        return RenderResult::Stopped;
    return RenderResult::Done;
}

RenderResult renderSilence(int milliseconds, const SynthesisEngine::AudioSink& sink) {
    constexpr std::size_t kChunk = FliteEngine::kSampleRate / 10;
    static const std::vector<std::int16_t> zeros(kChunk, 0);
    std::size_t remaining =
        static_cast<std::size_t>(milliseconds) * FliteEngine::kSampleRate / 1000;
    while (remaining > 0) {
        const std::size_t count = std::min(remaining, kChunk);
        if (!sink(zeros.data(), count))
            return RenderResult::Stopped;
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

    const std::vector<Piece> pieces = markup ? parseMarkup(text) : std::vector<Piece>{{text, 0}};
    StreamTarget target;
    target.sink = &sink;
    const CallSettings settings(voice, durationStretchForRate(rate), target);
    for (const Piece& piece : pieces) {
        RenderResult result = RenderResult::Done;
        if (piece.silenceMs > 0) {
            result = renderSilence(piece.silenceMs, sink);
        } else {
            const std::string speakable = speakableText(piece.text);
            if (!isBlank(speakable))
                result = renderText(voice, speakable, target);
        }
        if (result == RenderResult::Stopped)
            return S_OK;
        if (result == RenderResult::Failed)
            return E_FAIL;
    }
    return S_OK;
}

} // namespace quorvane
