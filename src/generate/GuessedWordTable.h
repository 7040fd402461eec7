#pragma once

#include "speech/GuessedWords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

class NameCatalogue;

// The words a voice guesses in the names of a catalogue: one entry per word,
// with the names (catalogue rows) that hold it, most held first. A user who
// hears these words has heard every name at risk.
class GuessedWordTable {
public:
    struct Word {
        std::string key;                // as looked up, lower case
        std::string spelling;           // as it stands in the first name that holds it
        std::vector<std::uint32_t> rows; // the catalogue rows that hold it, in catalogue order
    };
    // Whether the user has heard a word (by its key) and found it right.
    using Heard = std::function<bool(std::string_view key)>;

    struct Counts {
        std::size_t toHear = 0; // words not yet heard
        std::size_t names = 0;  // names holding a word not yet heard
        std::size_t heard = 0;  // words heard
    };

    // Looks at every row of `names` (after the rules) with `guessed`. A row
    // whose texts are those it had at the last build with the same `guessed`
    // keeps the words found then: after a change of the rules only the
    // names the change respelled are cut into words again.
    void build(const NameCatalogue& names, const GuessedWords& guessed);
    void clear();
    // Forgets what the rows held: the words of another voice differ.
    void forgetRows();

    const std::vector<Word>& words() const { return m_words; }
    Counts counts(const Heard& heard) const;
    // One flag per catalogue row: whether it holds a word not yet heard.
    std::vector<bool> rowsToHear(const Heard& heard) const;
    // The index of the word with `key` in words(), or -1.
    long find(std::string_view key) const;

private:
    // A row's texts at the last build and the words found in them.
    struct RowWords {
        std::string asWritten;
        std::string afterRules;
        std::vector<GuessedWord> words;
    };
    const std::vector<GuessedWord>& wordsOf(std::size_t row, const NameCatalogue& names,
                                            const GuessedWords& guessed);

    std::vector<Word> m_words;
    std::size_t m_rows = 0;
    std::vector<RowWords> m_lastRows;
    const GuessedWords* m_lastMeasure = nullptr;
};

} // namespace quorvane
