#include "VoiceRegistry.h"

#include "EngineThread.h"
#include "EspeakEngine.h"
#include "FestivalEngine.h"
#include "FliteEngine.h"
#include "SpeechPlatform.h"

#include "common/Characters.h"

#include <algorithm>
#include <cctype>

namespace quorvane {
namespace {

// The engines of this machine, in the order their voices are listed. A new
// engine goes here; the first engine's first voice is the default voice.
std::vector<std::shared_ptr<SynthesisEngine>> installedEngines() {
    std::vector<std::shared_ptr<SynthesisEngine>> engines;
    // The order follows bench/intelligibility: a speech recogniser
    // understands flite's rms best (about 14% of words missed in plain
    // names), then flite's awb, then Festival's HTS voice (23%), and
    // espeak-ng's formant voices hardly at all. So the first start picks rms.
    engines.push_back(EngineThread::shared().call(
        [] { return std::static_pointer_cast<SynthesisEngine>(std::make_shared<FliteEngine>()); }));
    // Festival's HTS voice is listed when its package is installed; Festival
    // itself starts only when the voice first speaks.
    engines.push_back(std::make_shared<FestivalEngine>());
    if (auto espeak = EspeakEngine::instance())
        engines.push_back(std::move(espeak));
    return engines;
}

constexpr const char* kAudioOutputDescription = "Default sound output";

} // namespace

VoiceRegistry::VoiceRegistry(std::vector<std::shared_ptr<SynthesisEngine>> engines)
    : m_engines(std::move(engines)) {
    for (const auto& engine : m_engines) {
        if (!engine)
            continue;
        const auto voices = EngineThread::shared().call([&engine] { return engine->voices(); });
        for (const EngineVoice& voice : voices) {
            const std::string tokenId =
                std::string(SPCAT_VOICES) + "\\Tokens\\" + engine->name() + "\\" + voice.id;
            m_voices.push_back({engine, voice, tokenId});
        }
    }
}

std::shared_ptr<VoiceRegistry> VoiceRegistry::installed() {
    // The engines (and with them the engine thread) are started before this
    // store exists, so they outlive it at exit.
    static const std::shared_ptr<VoiceRegistry> store =
        std::make_shared<VoiceRegistry>(installedEngines());
    return store;
}

std::string VoiceRegistry::audioOutputTokenId() {
    return std::string(SPCAT_AUDIOOUT) + "\\TokenEnums\\PulseAudio\\Default";
}

const VoiceRegistry::Voice* VoiceRegistry::findVoice(const std::string& tokenId) const {
    for (const Voice& voice : m_voices)
        if (equalsIgnoringAsciiCase(voice.tokenId, tokenId))
            return &voice;
    return nullptr;
}

bool VoiceRegistry::hasCategory(const std::string& categoryId) const {
    if (equalsIgnoringAsciiCase(categoryId, SPCAT_VOICES) ||
        equalsIgnoringAsciiCase(categoryId, SPCAT_AUDIOOUT))
        return true;
    std::lock_guard lock(m_mutex);
    return m_createdCategories.count(asciiLowerCase(categoryId)) > 0;
}

void VoiceRegistry::createCategory(const std::string& categoryId) {
    if (hasCategory(categoryId))
        return;
    std::lock_guard lock(m_mutex);
    m_createdCategories.insert(asciiLowerCase(categoryId));
}

std::vector<std::string> VoiceRegistry::tokenIds(const std::string& categoryId) const {
    std::vector<std::string> ids;
    if (equalsIgnoringAsciiCase(categoryId, SPCAT_VOICES)) {
        for (const Voice& voice : m_voices)
            ids.push_back(voice.tokenId);
    } else if (equalsIgnoringAsciiCase(categoryId, SPCAT_AUDIOOUT)) {
        ids.push_back(audioOutputTokenId());
    }
    return ids;
}

std::string VoiceRegistry::defaultTokenId(const std::string& categoryId) const {
    const auto ids = tokenIds(categoryId);
    return ids.empty() ? std::string() : ids.front();
}

bool VoiceRegistry::tokenValues(const std::string& tokenId,
                                std::map<std::string, std::string>& values) const {
    values.clear();
    if (const Voice* voice = findVoice(tokenId)) {
        values[""] = voice->voice.description;
        values["Language"] = voice->voice.language;
        values["Vendor"] = voice->engine->name();
        return true;
    }
    if (equalsIgnoringAsciiCase(tokenId, audioOutputTokenId())) {
        values[""] = kAudioOutputDescription;
        return true;
    }
    return false;
}

} // namespace quorvane
