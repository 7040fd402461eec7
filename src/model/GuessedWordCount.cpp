/*
 * Gathers names and words in two sets while the substitution it wraps is running, so a name or
 * word met repeatedly counts once.
 */
#include "GuessedWordCount.h"

namespace quorvane {

GuessedWordCount::GuessedWordCount(VoiceWords voice, HeardWords heard)
    : m_voice(std::move(voice)), m_heard(std::move(heard)) {}

GuessedWordCount GuessedWordCount::forPass(const RunOptions& options) {
    if (options.debugOutput) {
        GuessedWordCount none(VoiceWords{}, HeardWords());
        none.m_counting = false;
        return none;
    }
    HeardWords heard;
    heard.load();
    return GuessedWordCount(VoiceWords::forVoice(options.render.voiceTokenId), std::move(heard));
}

// The returned function holds `this`: the counter must outlive it and stay where it is in memory.
GuessedWordCount::Substitute GuessedWordCount::counting(Substitute substitute) {
    return [this, substitute = std::move(substitute)](const std::string& name) {
        std::string spoken = substitute ? substitute(name) : name;
        count(name, spoken);
        return spoken;
    };
}

// The guessed words come from the name and its spoken form together, but the name is recorded as
// written, and only if at least one word is still unheard.
void GuessedWordCount::count(const std::string& asWritten, const std::string& spoken) {
    if (!m_counting || !m_voice.guessed)
        return;
    bool holdsWord = false;
    for (GuessedWord& word : m_voice.guessed->ofName(asWritten, spoken)) {
        if (m_heard.contains(m_voice.voice, word.key))
            continue;
        holdsWord = true;
        m_words.insert(std::move(word.key));
    }
    if (holdsWord)
        m_names.insert(asWritten);
}

} // namespace quorvane
