#include "GuessedWords.h"

#include "MarkupText.h"

#include <algorithm>
#include <array>

namespace quorvane {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isVowel(char c) {
    switch (lowerAscii(c)) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
        return true;
    default:
        return false;
    }
}

// The code point at the start of `text` (valid UTF-8, as cleanSpeechText
// makes it) and its length in bytes.
char32_t codePointAt(std::string_view text, std::size_t& length) {
    const auto byte = static_cast<unsigned char>(text[0]);
    length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    length = std::min(length, text.size());
    if (length == 1)
        return byte;
    char32_t point = byte & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i)
        point = (point << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return point;
}

constexpr char32_t kRightQuote = 0x2019; // the typographic apostrophe

// What belongs to a word: letters and digits of any script, and apostrophes.
// Spaces, punctuation, hyphens, dashes, quotes and symbols cut words.
bool isWordCharacter(char32_t point) {
    if (point < 0x80) {
        const char c = static_cast<char>(point);
        return isAsciiLetter(c) || isDigit(c) || c == '\'';
    }
    if (point == kRightQuote)
        return true;
    if (point < 0xC0 || point == 0xD7 || point == 0xF7)
        return false; // Latin-1 punctuation and symbols, the no-break space
    if ((point >= 0x2000 && point <= 0x2BFF) || (point >= 0x3000 && point <= 0x303F) ||
        (point >= 0xFE30 && point <= 0xFE4F) || (point >= 0xFF00 && point <= 0xFF0F))
        return false; // spaces, dashes, quotes, symbols and arrows
    return true;
}

bool isApostrophe(std::string_view text, std::size_t at, std::size_t& length) {
    if (text[at] == '\'') {
        length = 1;
        return true;
    }
    if (text.substr(at, 3) == "\u2019") {
        length = 3;
        return true;
    }
    return false;
}

// `spelling` without apostrophes before and after it ("'n'", "Roses'").
std::string_view trimApostrophes(std::string_view spelling) {
    std::size_t length = 0;
    while (!spelling.empty() && isApostrophe(spelling, 0, length))
        spelling.remove_prefix(length);
    while (!spelling.empty()) {
        if (spelling.back() == '\'')
            spelling.remove_suffix(1);
        else if (spelling.size() >= 3 && spelling.substr(spelling.size() - 3) == "\u2019")
            spelling.remove_suffix(3);
        else
            break;
    }
    return spelling;
}

// The word as an English front end receives it: accented Latin letters as
// plain ones, the typographic apostrophe as ', any other character dropped.
std::string plainWord(std::string_view spelling) {
    // Most words are plain ASCII already.
    if (std::all_of(spelling.begin(), spelling.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(spelling);
    const std::string plain = plainLatinLetters(spelling);
    std::string word;
    std::size_t length = 0;
    for (std::size_t i = 0; i < plain.size(); i += length) {
        if (isApostrophe(plain, i, length)) {
            word.push_back('\'');
            continue;
        }
        length = 1;
        if (static_cast<unsigned char>(plain[i]) < 0x80)
            word.push_back(plain[i]);
    }
    return word;
}

int romanValue(char c) {
    switch (c) {
    case 'I': return 1;
    case 'V': return 5;
    case 'X': return 10;
    case 'L': return 50;
    case 'C': return 100;
    case 'D': return 500;
    case 'M': return 1000;
    default: return 0;
    }
}

std::string romanNumeral(int value) {
    static constexpr std::array<std::pair<int, const char*>, 13> kSteps{{
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}}};
    std::string numeral;
    for (const auto& [step, letters] : kSteps)
        for (; value >= step; value -= step)
            numeral += letters;
    return numeral;
}

// A Roman numeral written as one (XIV, MCMLXXX; not IIII or VX), which the
// engines read as a number.
bool isRomanNumeral(std::string_view word) {
    if (word.empty() || word.size() > 15)
        return false;
    int value = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const int here = romanValue(word[i]);
        if (here == 0)
            return false;
        const int next = i + 1 < word.size() ? romanValue(word[i + 1]) : 0;
        value += here < next ? -here : here;
    }
    return value > 0 && romanNumeral(value) == word;
}

// Why a word is not looked up at all: the engine reads it as a number, as
// letters or as a numeral.
bool readOtherwise(std::string_view plain) {
    std::size_t letters = 0;
    bool capitals = true;
    bool vowel = false;
    for (const char c : plain) {
        if (isDigit(c))
            return true;
        if (!isAsciiLetter(c))
            continue;
        ++letters;
        capitals = capitals && c >= 'A' && c <= 'Z';
        vowel = vowel || isVowel(c);
    }
    if (letters <= 1 || !vowel)
        return true;
    return capitals && (letters <= 3 || isRomanNumeral(plain));
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), lowerAscii);
    return lower;
}

// The endings an English tokenizer takes off a word before looking it up.
constexpr std::array<std::string_view, 7> kEndings{"'s", "'ll", "'ve", "'d", "'re", "'m", "'t"};

// The text an engine speaks: the text pieces of the markup, one after another.
std::string spokenText(std::string_view spoken) {
    std::string clean = cleanSpeechText(spoken);
    // Most names hold no markup and no character reference.
    if (clean.find_first_of("<&") == std::string::npos)
        return clean;
    std::string text;
    for (const MarkupPiece& piece : speechPieces(clean, true)) {
        if (piece.isBreak)
            continue;
        text += piece.text;
        text += ' ';
    }
    return text;
}

} // namespace

GuessedWords::GuessedWords(std::shared_ptr<const PronouncingDictionary> dictionary)
    : m_dictionary(std::move(dictionary)) {}

bool GuessedWords::known(std::string_view word) const {
    return m_dictionary && m_dictionary->contains(lowerCase(word));
}

void GuessedWords::collect(std::string_view text, std::vector<GuessedWord>& words) const {
    if (!m_dictionary)
        return;
    const auto guessed = [&](std::string key, std::string_view spelling) {
        if (std::none_of(words.begin(), words.end(),
                         [&](const GuessedWord& word) { return word.key == key; }))
            words.push_back({std::move(key), std::string(spelling)});
    };
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = 0;
        if (!isWordCharacter(codePointAt(text.substr(at), length))) {
            at += length;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && isWordCharacter(codePointAt(text.substr(end), length)))
            end += length;
        const std::string_view spelling = trimApostrophes(text.substr(at, end - at));
        at = end;
        const std::string plain(trimApostrophes(plainWord(spelling)));
        if (plain.empty() || readOtherwise(plain))
            continue;
        const std::string key = lowerCase(plain);
        if (m_dictionary->contains(key))
            continue;
        const std::size_t apostrophe = key.rfind('\'');
        if (apostrophe == std::string::npos) {
            guessed(key, spelling);
            continue;
        }
        const std::string_view ending = std::string_view(key).substr(apostrophe);
        if (std::find(kEndings.begin(), kEndings.end(), ending) != kEndings.end()) {
            const std::string stem = key.substr(0, apostrophe);
            if (readOtherwise(plain.substr(0, apostrophe)) || m_dictionary->contains(stem))
                continue;
            // The stem as written: up to the last apostrophe of the spelling.
            std::size_t cut = spelling.rfind('\'');
            const std::size_t curly = spelling.rfind("\u2019");
            if (cut == std::string_view::npos || (curly != std::string_view::npos && curly > cut))
                cut = curly;
            guessed(stem, spelling.substr(0, cut));
            continue;
        }
        std::string joined = key;
        std::erase(joined, '\'');
        if (!m_dictionary->contains(joined))
            guessed(joined, spelling);
    }
}

std::vector<GuessedWord> GuessedWords::of(std::string_view spoken) const {
    std::vector<GuessedWord> words;
    collect(spokenText(spoken), words);
    return words;
}

std::vector<GuessedWord> GuessedWords::ofName(std::string_view asWritten,
                                              std::string_view spoken) const {
    std::vector<GuessedWord> words = of(spoken);
    if (asWritten == spoken || words.empty())
        return words;
    const std::vector<GuessedWord> written = of(asWritten);
    std::erase_if(words, [&](const GuessedWord& word) {
        return std::none_of(written.begin(), written.end(),
                            [&](const GuessedWord& other) { return other.key == word.key; });
    });
    return words;
}

WordMeasure GuessedWords::measureFor(std::string_view engine, std::string_view language,
                                     bool dictionaryInstalled) {
    const std::string tag = lowerCase(language);
    if (tag != "en" && !tag.starts_with("en-"))
        return WordMeasure::OtherLanguage;
    if (!dictionaryInstalled)
        return WordMeasure::DictionaryMissing;
    return engine == "flite" || engine == "festival" ? WordMeasure::VoiceDictionary
                                                     : WordMeasure::CmuInstead;
}

} // namespace quorvane
