/*
 * Gathers the guessed words of the catalogue's rows into one list without repeats, and answers
 * from it what is still to be heard. build() fills the list through wordsOf(), which keeps a row's
 * words from the last build and cuts the row again only when its texts changed. counts() and
 * rowsToHear() ask the caller's Heard anew on each call, so nothing here stores what the user has
 * heard.
 */
#include "GuessedWordTable.h"

#include "NameCatalogue.h"

#include <algorithm>
#include <unordered_map>

namespace quorvane {

void GuessedWordTable::clear() {
    m_words.clear();
    m_rows = 0;
}

// build() knows another measure only by its address, so a GuessedWords changed in place needs this
// call before the next build.
void GuessedWordTable::forgetRows() {
    m_lastRows.clear();
    m_lastMeasure = nullptr;
}

const std::vector<GuessedWord>& GuessedWordTable::wordsOf(std::size_t row,
                                                          const NameCatalogue& names,
                                                          const GuessedWords& guessed) {
    const NameCatalogue::Row name = names.row(row);
    RowWords& last = m_lastRows[row];
    if (last.asWritten != name.asWritten || last.afterRules != name.afterRules) {
        last.asWritten = name.asWritten;
        last.afterRules = name.afterRules;
        last.words = guessed.ofName(name.asWritten, name.afterRules);
    }
    return last.words;
}

void GuessedWordTable::build(const NameCatalogue& names, const GuessedWords& guessed) {
    clear();
    m_rows = names.size();
    if (m_lastMeasure != &guessed)
        forgetRows();
    m_lastMeasure = &guessed;
    // A row never built before holds empty texts, which no name has: a
    // catalogue row always has its name.
    m_lastRows.resize(names.size());
    // Its positions hold only until the sort below, so it is not kept.
    std::unordered_map<std::string, std::uint32_t> index;
    for (std::size_t row = 0; row < names.size(); ++row) {
        for (const GuessedWord& word : wordsOf(row, names, guessed)) {
            const auto [at, added] =
                index.try_emplace(word.key, static_cast<std::uint32_t>(m_words.size()));
            if (added)
                m_words.push_back({word.key, word.spelling, {}});
            m_words[at->second].rows.push_back(static_cast<std::uint32_t>(row));
        }
    }
    std::stable_sort(m_words.begin(), m_words.end(), [](const Word& a, const Word& b) {
        // Words held by 2, 5 and 2 rows come out with the 5 first, then the other two in key
        // order.
        if (a.rows.size() != b.rows.size())
            return a.rows.size() > b.rows.size();
        return a.key < b.key;
    });
}

GuessedWordTable::Counts GuessedWordTable::counts(const Heard& heard) const {
    Counts counts;
    std::size_t rowsWithWord = 0;
    // A name with two words not yet heard adds 2 to toHear but counts once here.
    for (const bool toHear : rowsToHear(heard))
        rowsWithWord += toHear ? 1 : 0;
    for (const Word& word : m_words)
        ++(heard(word.key) ? counts.heard : counts.toHear);
    counts.names = rowsWithWord;
    return counts;
}

std::vector<bool> GuessedWordTable::rowsToHear(const Heard& heard) const {
    std::vector<bool> rows(m_rows, false);
    for (const Word& word : m_words) {
        if (heard(word.key))
            continue;
        for (const std::uint32_t row : word.rows)
            rows[row] = true;
    }
    return rows;
}

// The position holds until the next build, which may order the words differently.
long GuessedWordTable::find(std::string_view key) const {
    const auto at = std::find_if(m_words.begin(), m_words.end(),
                                 [&](const Word& word) { return word.key == key; });
    return at == m_words.end() ? -1 : static_cast<long>(at - m_words.begin());
}

} // namespace quorvane
