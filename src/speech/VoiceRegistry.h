#pragma once

#include "SynthesisEngine.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace quorvane {

// The registry of voices the speech layer offers: the synthesis engines it
// speaks with, in the order their voices are listed, and the token store
// built on them: the voices category (one token per engine voice), the
// audio-output category (the default sound output), and any category created
// empty. Engines are called on the engine thread only. (SpeechEngine is the
// program's facade over a voice; SynthesisEngine one engine; EngineThread the
// thread every engine call runs on.)
class VoiceRegistry {
public:
    struct Voice {
        std::shared_ptr<SynthesisEngine> engine;
        EngineVoice voice;
        std::string tokenId;
    };

    // Gathers every engine's voices once, on the engine thread.
    explicit VoiceRegistry(std::vector<std::shared_ptr<SynthesisEngine>> engines);

    // The engines installed on this machine, started on first use; the same
    // store for the whole process.
    static std::shared_ptr<VoiceRegistry> installed();

    const std::vector<std::shared_ptr<SynthesisEngine>>& engines() const { return m_engines; }
    // All voices of all engines, each engine's in its own order.
    const std::vector<Voice>& voices() const { return m_voices; }
    const Voice* findVoice(const std::string& tokenId) const;

    // Category ids compare case-insensitively, as registry keys do.
    bool hasCategory(const std::string& categoryId) const;
    void createCategory(const std::string& categoryId);
    std::vector<std::string> tokenIds(const std::string& categoryId) const;
    // Empty when the category has no tokens.
    std::string defaultTokenId(const std::string& categoryId) const;
    // The named values of a token ("" is its description); false for an unknown token.
    bool tokenValues(const std::string& tokenId, std::map<std::string, std::string>& values) const;

    static std::string audioOutputTokenId();

private:
    std::vector<std::shared_ptr<SynthesisEngine>> m_engines;
    std::vector<Voice> m_voices;
    mutable std::mutex m_mutex;
    std::set<std::string> m_createdCategories; // lower-case ids
};

} // namespace quorvane
