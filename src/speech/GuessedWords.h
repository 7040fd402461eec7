#pragma once

#include "PronouncingDictionary.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// One word a voice has no dictionary entry for and says as its letter
// rules guess from the spelling.
struct GuessedWord {
    std::string key;      // as looked up: plain lower-case letters ("beyonce", "osullivan")
    std::string spelling; // as it stands in the text ("Beyoncé", "O'Sullivan")
    bool operator==(const GuessedWord&) const = default;
};

// How the words a voice guesses are told.
enum class WordMeasure : unsigned char {
    VoiceDictionary,   // the dictionary the voice speaks from (flite's, Festival's English voices)
    CmuInstead,        // an English voice whose engine cannot say (espeak-ng): the CMU dictionary
    OtherLanguage,     // not English: cannot be told
    DictionaryMissing, // the CMU dictionary is not installed: cannot be told
};

// Finds the words of a text that an English voice would guess: the text is
// split as the engines' tokenizers split it, and each word looked up in the
// CMU Pronouncing Dictionary.
//
// A text is taken as the program speaks it: markup removed, character
// references decoded, accented letters as the English front ends receive
// them (plainLatinLetters). It is cut into words at spaces, punctuation and
// hyphens ("Jay-Z" is "Jay" and "Z"); an apostrophe inside a word stays in it
// ("don't"). A word is compared case folded. Not guessed, because the
// engine reads them another way: a word with a digit (numbers, ordinals,
// "4U"), a single letter ("N'" of "Guns N' Roses", the letters of "R.E.M."),
// a word in capitals of up to three letters or a Roman numeral in capitals
// (initials, "AC/DC", "XIV"), and a word without a vowel, which is spelled.
// A word with an apostrophe is found whole ("don't"), else by its stem before
// an ending such as 's or 'll ("Beyoncé's" is "beyonce"), else with the
// apostrophe left out ("O'Brien" is "obrien").
class GuessedWords {
public:
    explicit GuessedWords(std::shared_ptr<const PronouncingDictionary> dictionary);

    // The guessed words of `spoken`, each once, in the order they stand.
    std::vector<GuessedWord> of(std::string_view spoken) const;
    // The guessed words of a name as spoken after the rules that also stand
    // in the name as written: a word the rules wrote is the user's choice of
    // spelling, not a word to hear.
    std::vector<GuessedWord> ofName(std::string_view asWritten, std::string_view spoken) const;

    // Whether `word` (any case) is in the dictionary, for a word as a test writes it.
    bool known(std::string_view word) const;

    // How a voice of `engine` ("flite", "festival", "espeak-ng") speaking
    // `language` (a BCP 47 tag such as "en-us") is measured.
    static WordMeasure measureFor(std::string_view engine, std::string_view language,
                                  bool dictionaryInstalled);
    static bool canTell(WordMeasure measure) {
        return measure == WordMeasure::VoiceDictionary || measure == WordMeasure::CmuInstead;
    }

private:
    void collect(std::string_view spoken, std::vector<GuessedWord>& words) const;

    std::shared_ptr<const PronouncingDictionary> m_dictionary;
};

} // namespace quorvane
