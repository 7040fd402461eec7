#pragma once

#include "HeardWords.h"
#include "VoiceWords.h"
#include "generate/RunOptions.h"

#include <functional>
#include <string>
#include <unordered_set>

namespace quorvane {

// Counts, during a pass, the names that hold a word the voice guesses and
// that the user has not yet heard, and those words, for the pass's summary.
class GuessedWordCount {
public:
    using Substitute = std::function<std::string(const std::string&)>;

    GuessedWordCount(VoiceWords voice, HeardWords heard);
    // For a pass with `options`: its voice, and the words the user heard
    // with it (a damaged list counts as none; the Names window says why).
    // A pass that writes debug output speaks nothing and counts nothing.
    static GuessedWordCount forPass(const RunOptions& options);

    // `substitute` (the rules as the pass applies them; empty: none), with
    // every name and its result counted on the way.
    Substitute counting(Substitute substitute);
    void count(const std::string& asWritten, const std::string& spoken);

    std::size_t names() const { return m_names.size(); }
    std::size_t wordsNotHeard() const { return m_words.size(); }

private:
    bool m_counting = true;
    VoiceWords m_voice;
    HeardWords m_heard;
    std::unordered_set<std::string> m_names;
    std::unordered_set<std::string> m_words;
};

} // namespace quorvane
