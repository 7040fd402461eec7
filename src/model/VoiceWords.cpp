/*
 * Gathers what is needed to tell which words a voice guesses. The overload taking a token id finds
 * the voice in the registry, then hands its engine, language and the installed dictionary to the
 * other overload, which builds the result.
 */
#include "VoiceWords.h"

#include "speech/SpeechPlatform.h"
#include "speech/VoiceRegistry.h"

namespace quorvane {

VoiceWords VoiceWords::forVoice(const std::string& voice, const std::string& engine,
                                const std::string& language,
                                std::shared_ptr<const PronouncingDictionary> dictionary) {
    VoiceWords words;
    words.voice = voice;
    words.language = language;
    // Measured before the dictionary is moved from below; `guessed` stays empty when the measure
    // cannot tell.
    words.measure = GuessedWords::measureFor(engine, language, dictionary != nullptr);
    if (GuessedWords::canTell(words.measure))
        words.guessed.emplace(std::move(dictionary));
    return words;
}

VoiceWords VoiceWords::forVoice(const std::string& voiceTokenId) {
    const auto registry = VoiceRegistry::installed();
    const std::string tokenId =
        voiceTokenId.empty() ? registry->defaultTokenId(SPCAT_VOICES) : voiceTokenId;
    const VoiceRegistry::Voice* found = registry->findVoice(tokenId);
    // An unlisted voice still gets a result, under its bare token id.
    if (!found)
        return forVoice(tokenId, "", "", nullptr);
    const std::string engine = found->engine->name();
    return forVoice(engine + "/" + found->voice.id, engine, found->voice.language,
                    PronouncingDictionary::installed());
}

} // namespace quorvane
