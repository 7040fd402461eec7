#include "PromptFingerprint.h"

#include "common/Hash64.h"
#include "speech/AudioFormatTable.h"

#include <cstdint>

namespace quorvane {
namespace {

// Hash64 over the fields, each framed by its length, so that no two
// different field lists run together into the same bytes. Not a guard
// against forgery: the record it goes into is the user's own.
class FingerprintHash {
public:
    void add(std::string_view bytes) {
        addNumber(bytes.size());
        m_hash.add(bytes);
    }
    void addNumber(std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8)
            m_hash.addByte(static_cast<unsigned char>(value >> shift));
    }
    void add(const StreamFormat& format) {
        const FormatId& id = format.formatId();
        addNumber(id.data1);
        addNumber(id.data2);
        addNumber(id.data3);
        for (const std::uint8_t byte : id.data4)
            m_hash.addByte(byte);
        const WaveFormatEx* wave = format.waveFormat();
        addNumber(wave != nullptr);
        if (wave == nullptr)
            return;
        addNumber(wave->wFormatTag);
        addNumber(wave->nChannels);
        addNumber(wave->nSamplesPerSec);
        addNumber(wave->nAvgBytesPerSec);
        addNumber(wave->nBlockAlign);
        addNumber(wave->wBitsPerSample);
        addNumber(wave->cbSize);
    }
    std::string hex() const { return m_hash.hex(); }

private:
    Hash64 m_hash;
};

} // namespace

// Every field of RenderSettings is one line here: a field added there that
// changes the sound is added here too, or prompts made with it on and off
// would pass for each other.
std::string promptFingerprint(std::string_view text, const RenderSettings& settings) {
    FingerprintHash hash;
    hash.addNumber(kRenderVersion);
    hash.add(text);
    hash.add(settings.voiceTokenId);
    hash.addNumber(static_cast<std::uint64_t>(settings.rate));
    hash.addNumber(settings.volume);
    hash.addNumber(settings.hasOutputFormat);
    hash.add(settings.format);
    hash.addNumber(settings.trimAndLevel);
    // Only a levelled prompt depends on the target: prompts made without
    // levelling stay current whatever target is chosen.
    if (settings.trimAndLevel)
        hash.addNumber(static_cast<std::uint64_t>(settings.loudnessTarget));
    return hash.hex();
}

std::string recordedSettingsText(const RenderSettings& settings) {
    std::string text = "rate=" + std::to_string(settings.rate) +
                       " volume=" + std::to_string(settings.volume) + " format=" +
                       (settings.hasOutputFormat ? std::to_string(CodeFromFormat(settings.format))
                                                 : std::string("none")) +
                       " trim=" + (settings.trimAndLevel ? "1" : "0");
    if (settings.trimAndLevel)
        text += " loudness=" + std::to_string(settings.loudnessTarget);
    return text;
}

std::vector<std::pair<std::string, std::string>> recordedSettingsOf(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (const std::size_t equals = word.find('='); equals != std::string_view::npos)
            pairs.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    }
    return pairs;
}

} // namespace quorvane
