// The words a voice guesses, measured with the real CMU Pronouncing
// Dictionary of festlex-cmu.
#include "speech/GuessedWords.h"

#include "common/FileError.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quorvane;
using namespace quorvane::test;

namespace {

class GuessedWordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dictionary = PronouncingDictionary::installed();
        if (!dictionary)
            GTEST_SKIP() << "festlex-cmu is not installed (sudo apt install festlex-cmu)";
    }

    std::vector<std::string> keysOf(const std::string& text) const {
        std::vector<std::string> keys;
        for (const GuessedWord& word : GuessedWords(dictionary).of(text))
            keys.push_back(word.key);
        return keys;
    }

    std::shared_ptr<const PronouncingDictionary> dictionary;
};

using Keys = std::vector<std::string>;

TEST_F(GuessedWordsTest, TellsTheWordsTheVoiceMustGuessAsItsTokenizerSplitsThem) {
    const struct {
        const char* text;
        Keys guessed;
    } cases[] = {
        // In the dictionary, in any case.
        {"Stairway to Heaven", {}},
        {"STAIRWAY TO HEAVEN", {}},
        {"Led Zeppelin", {}},
        // Out of it, case folded and each once.
        {"Metallica", {"metallica"}},
        {"METALLICA and metallica", {"metallica"}},
        {"Rammstein, Chvrches; Stromae!", {"rammstein", "chvrches", "stromae"}},
        // Accents as the English front ends receive them.
        {"Beyonc\u00e9", {"beyonce"}},
        {"R\u00f6yksopp", {"royksopp"}},
        {"Bj\u00f6rk", {}},
        {"Sigur R\u00f3s", {}},
        // Apostrophes: the single letter of "N'", a contraction the lexicon
        // holds, an ending taken off, an apostrophe left out.
        {"Guns N' Roses", {}},
        {"Rock 'n' Roll", {}},
        {"Don't Stop Me Now", {}},
        {"Don\u2019t Stop", {}},
        {"Beyonc\u00e9's Song", {"beyonce"}},
        {"Metallica\u2019s Black Album", {"metallica"}},
        {"O'Brien", {}},
        {"Roses'", {}},
        // Hyphens and slashes cut words.
        {"Jay-Z", {}},
        {"Blink-182", {}},
        {"Rihanna feat. Jay-Z", {"rihanna"}},
        // Numbers, ordinals, initials, numerals, letters: read, not guessed.
        {"1999", {}},
        {"21st Century 4U", {}},
        {"AC/DC", {}},
        {"R.E.M.", {}},
        {"U2", {}},
        {"Louis XIV", {}},
        {"DJ Shadow", {}},
        {"Mr Jones", {}},
        // Markup removed, references decoded.
        {"Rock &amp; Roll<break time=\"1s\"/>Metallica", {"metallica"}},
        {"<emphasis>Hozier</emphasis>", {"hozier"}},
        {"", {}},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(keysOf(entry.text), entry.guessed) << entry.text;
}

TEST_F(GuessedWordsTest, KeepsTheWordAsItStandsForTheRuleThatFixesIt) {
    const GuessedWords guessed(dictionary);
    EXPECT_EQ(guessed.of("Beyonc\u00e9's Halo"),
              (std::vector<GuessedWord>{{"beyonce", "Beyonc\u00e9"}}));
    EXPECT_EQ(guessed.of("O'Sullivanx"),
              (std::vector<GuessedWord>{{"osullivanx", "O'Sullivanx"}}));
    // A name's text not in UTF-8 is read as Windows-1252, as it is spoken.
    EXPECT_EQ(guessed.of("Beyonc\xE9"), (std::vector<GuessedWord>{{"beyonce", "Beyonc\u00e9"}}));
}

TEST_F(GuessedWordsTest, AWordTheRulesWroteIsNotOneToHear) {
    const GuessedWords guessed(dictionary);
    // The rules spelled it out: the user chose how it sounds.
    EXPECT_TRUE(guessed.ofName("Metallica", "Metal Licka").empty());
    EXPECT_TRUE(guessed.ofName("AC/DC", "Acca Dacca").empty());
    // A word the rules left as it was is still guessed.
    EXPECT_EQ(guessed.ofName("Metallica & Rammstein", "Metallica and Ramm Stine"),
              (std::vector<GuessedWord>{{"metallica", "Metallica"}}));
    EXPECT_EQ(guessed.ofName("Hozier", "Hozier"),
              (std::vector<GuessedWord>{{"hozier", "Hozier"}}));
}

TEST_F(GuessedWordsTest, TheWholeDictionaryIsSmallAndAnswersWordsAsTheyAreWritten) {
    EXPECT_GT(dictionary->size(), 100000u);
    EXPECT_LT(dictionary->bytesHeld(), std::size_t{30} << 20);
    const GuessedWords guessed(dictionary);
    EXPECT_TRUE(guessed.known("Hello"));
    EXPECT_TRUE(guessed.known("afrocentric")); // written with a capital in the file
    EXPECT_TRUE(guessed.known("didn't"));      // added by cmulex.scm
    EXPECT_FALSE(guessed.known("metallica"));
    EXPECT_FALSE(guessed.known(""));
}

TEST(GuessedWordsMeasure, OnlyEnglishVoicesAreMeasuredAndSayWithWhat) {
    EXPECT_EQ(GuessedWords::measureFor("flite", "en-us", true), WordMeasure::VoiceDictionary);
    EXPECT_EQ(GuessedWords::measureFor("festival", "en-US", true), WordMeasure::VoiceDictionary);
    EXPECT_EQ(GuessedWords::measureFor("flite", "en-gb-scotland", true),
              WordMeasure::VoiceDictionary);
    EXPECT_EQ(GuessedWords::measureFor("espeak-ng", "en", true), WordMeasure::CmuInstead);
    EXPECT_EQ(GuessedWords::measureFor("espeak-ng", "de", true), WordMeasure::OtherLanguage);
    EXPECT_EQ(GuessedWords::measureFor("espeak-ng", "eng", true), WordMeasure::OtherLanguage);
    EXPECT_EQ(GuessedWords::measureFor("espeak-ng", "de", false), WordMeasure::OtherLanguage);
    EXPECT_EQ(GuessedWords::measureFor("flite", "en-us", false), WordMeasure::DictionaryMissing);
    // Without a dictionary nothing is listed, rather than every word.
    EXPECT_TRUE(GuessedWords(nullptr).of("Metallica").empty());
}

TEST(PronouncingDictionaryFile, AFolderWithoutADictionaryIsRefusedWithItsReason) {
    TempDir folder;
    EXPECT_THROW(PronouncingDictionary::read(folder.path()), FileError);
    folder.write("cmudict-0.4.out", "MNCL\nnot an entry\n");
    try {
        PronouncingDictionary::read(folder.path());
        ADD_FAILURE() << "a file without entries was read as a dictionary";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("holds no dictionary entry"), std::string::npos);
    }
    std::filesystem::remove(folder / "cmudict-0.4.out");
    std::filesystem::create_directory(folder / "cmudict-0.4.out");
    EXPECT_THROW(PronouncingDictionary::read(folder.path()), FileError);
}

TEST(PronouncingDictionaryFile, ReadsEntriesAndAdditionsOfASmallDictionary) {
    TempDir folder;
    folder.write("cmudict-0.4.out", "MNCL\n(\"Hello\" nil (((hh ax) 0)))\n(\"zed\" n ((z)))\n"
                                    "(\"zed\" v ((z)))\n(\"\" nil ())\n(\"broken nil\n");
    folder.write("cmulex.scm", "  (lex.add.entry '(\"don't\" v (((d ow n t) 1))))\n");
    const PronouncingDictionary dictionary = PronouncingDictionary::read(folder.path());
    EXPECT_EQ(dictionary.size(), 3u);
    EXPECT_TRUE(dictionary.contains("hello"));
    EXPECT_TRUE(dictionary.contains("zed"));
    EXPECT_TRUE(dictionary.contains("don't"));
    EXPECT_FALSE(dictionary.contains("Hello")); // looked up in lower case
    EXPECT_FALSE(dictionary.contains("broken"));
}

} // namespace
