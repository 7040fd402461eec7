#pragma once

#include "speech/GuessedWords.h"

#include <optional>
#include <string>

namespace quorvane {

// Which words a voice guesses, as the Names window and `quorvane names`
// tell them: the voice's name in the list of heard words, how its words
// are measured, and the measure itself when there is one.
struct VoiceWords {
    std::string voice;    // "flite/kal16": the voice as the heard-words file names it
    std::string language; // "en-us"
    WordMeasure measure = WordMeasure::OtherLanguage;
    std::optional<GuessedWords> guessed; // set when the words can be told

    // For the voice of `voiceTokenId` (empty: the engines' default voice),
    // with the CMU dictionary this machine has.
    static VoiceWords forVoice(const std::string& voiceTokenId);
    // The same for a voice described by hand, and a dictionary given (tests, benchmark).
    static VoiceWords forVoice(const std::string& voice, const std::string& engine,
                               const std::string& language,
                               std::shared_ptr<const PronouncingDictionary> dictionary);
};

} // namespace quorvane
