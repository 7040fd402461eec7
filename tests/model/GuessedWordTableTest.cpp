// The Words view's list: the guessed words of a small catalogue, with the
// names that hold them, as the real CMU dictionary tells them.
#include "generate/GuessedWordTable.h"

#include "generate/NameCatalogue.h"
#include "model/GuessedWordCount.h"
#include "model/UserTexts.h"

#include "RecordingMessageBox.h"
#include "SampleDriveFixture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// Names of every category go into the catalogue; the expected lists below count on artists and
// albums both being there.
constexpr CategoryFlags kAll{true, true, true, true, true};

// Holds what a table is built from: the installed dictionary, a sample drive with six tracks and
// the message box the catalogue reports to.
class GuessedWordTableTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the tests may use the dictionary
    // without checking it for null.
    void SetUp() override {
        dictionary = PronouncingDictionary::installed();
        if (!dictionary)
            GTEST_SKIP() << "festlex-cmu is not installed (sudo apt install festlex-cmu)";
        // The fields are number, title, artist, album and genre, split by TABs. Metallica is the
        // artist of two tracks and the title of one album, Hozier an artist and an album of the
        // same name; the expected holders come from these repeats.
        drive.writeDatabaseLines({
            "1\tNothing Else Matters\tMetallica\tMetallica\tRock",
            "2\tSonne\tRammstein\tMutter\tMetal",
            "3\tTake Me to Church\tHozier\tHozier\tRock",
            "4\tHalo\tBeyonc\u00e9\tI Am... Sasha Fierce\tPop",
            "5\tMaster of Puppets\tMetallica\tMaster of Puppets\tMetal",
            "6\tJump\tVan Halen\t1984\tRock",
        });
    }

    // The catalogue of the drive through `substitute`, whole.
    std::unique_ptr<NameCatalogue> catalogue(NameCatalogue::Substitute substitute = {}) {
        // The names are read from the drive at open and fillSome, so the database lines must be
        // written before this is called, as SetUp does.
        auto names = std::make_unique<NameCatalogue>(
            NameSources{drive.databasePath().string(), drive.profileDir(), kAll,
                        drive.outputDir().string(), std::nullopt},
            std::move(substitute), messages, passReportText);
        EXPECT_TRUE(names->open());
        // fillSome works in portions and returns true once nothing is left. Stopping earlier would
        // hand the table a catalogue that lacks names.
        while (!names->fillSome(64)) {
        }
        return names;
    }

    // Each word with the names that hold it, as written.
    std::vector<std::pair<std::string, std::vector<std::string>>>
    listed(const GuessedWordTable& table, const NameCatalogue& names) const {
        // The table stores row numbers, not names, so it can be read only together with a
        // catalogue whose rows match the one it was built from. The first two letters of the kind
        // are put before the name, which tells "Ar:Hozier" from "Al:Hozier".
        std::vector<std::pair<std::string, std::vector<std::string>>> words;
        for (const auto& word : table.words()) {
            std::vector<std::string> holders;
            for (const std::uint32_t row : word.rows)
                holders.push_back(
                    std::string(nameKindWord(names.row(row).kind).substr(0, 2)) + ":" +
                    std::string(names.row(row).asWritten));
            words.emplace_back(word.spelling, holders);
        }
        return words;
    }

    // Null when festlex-cmu is not installed.
    std::shared_ptr<const PronouncingDictionary> dictionary;
    SampleDrive drive;
    RecordingMessageBox messages;
};

using Listed = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Words come by the number of names holding them, not of tracks: Metallica has two tracks as an
// artist but that is one name, so with the album it has two holders, as many as Hozier. Ties are
// settled by the word.
TEST_F(GuessedWordTableTest, ListsExactlyTheGuessedWordsMostHeldFirstWithTheirNames) {
    const auto names = catalogue();
    GuessedWordTable table;
    table.build(*names, GuessedWords(dictionary));
    EXPECT_EQ(listed(table, *names),
              (Listed{{"Hozier", {"Ar:Hozier", "Al:Hozier"}},
                      {"Metallica", {"Ar:Metallica", "Al:Metallica"}},
                      {"Beyonc\u00e9", {"Ar:Beyonc\u00e9"}},
                      {"Halen", {"Ar:Van Halen"}},
                      {"Rammstein", {"Ar:Rammstein"}}}))
        << "(most held first, then by word)";

    // The question is asked with the key, which is in lower case, not with the spelling "Hozier"
    // that the table shows.
    const auto heard = [](std::string_view key) { return key == "hozier"; };
    const GuessedWordTable::Counts counts = table.counts(heard);
    // Five words less the heard hozier leave four. Their names are the artist and the album
    // Metallica, Beyoncé, Van Halen and Rammstein, which makes five.
    EXPECT_EQ(counts.toHear, 4u);
    EXPECT_EQ(counts.names, 5u);
    EXPECT_EQ(counts.heard, 1u);
    EXPECT_EQ(wordsToHearText(counts), "4 words to hear in 5 names; 1 heard");
    // One flag for each row of the catalogue. Both rows named Metallica must be set, while the two
    // named Hozier stay clear because their only guessed word was heard.
    const std::vector<bool> rows = table.rowsToHear(heard);
    for (std::size_t row = 0; row < names->size(); ++row) {
        const std::string name(names->row(row).asWritten);
        const bool expected = name == "Metallica" || name == "Beyonc\u00e9" ||
                              name == "Van Halen" || name == "Rammstein";
        EXPECT_EQ(rows[row], expected) << name;
    }
}

TEST_F(GuessedWordTableTest, OneRuleForAWordMendsEveryNameThatHoldsIt) {
    // "s/(?<!\w)Metallica(?!\w)/Metal Licka/gi", as the Fix window writes it,
    // spelled here without Perl: every name that holds the word changes.
    const auto names = catalogue([](const std::string& text) {
        std::string said = text;
        // The loop ends because the replacement has a blank inside and so never contains the text
        // searched for; 9 is the length of "Metallica".
        for (std::size_t at; (at = said.find("Metallica")) != std::string::npos;)
            said.replace(at, 9, "Metal Licka");
        return said;
    });
    const GuessedWords guessed(dictionary);
    // Built before the fix, as the Words view was: a build after it looks
    // again at the names the fix respelled and keeps the others' words.
    GuessedWordTable table;
    // The same drive without the rule: both catalogues have the same names, and only what is said
    // for them differs.
    const auto before = catalogue();
    table.build(*before, guessed);
    // find takes the lower-case key and gives an index, or -1 for a word not in the table.
    EXPECT_GE(table.find("metallica"), 0);
    table.build(*names, guessed);
    EXPECT_EQ(table.find("metallica"), -1);
    EXPECT_GE(table.find("hozier"), 0);
    // A table built from nothing is the measure for the rebuilt one: words kept from the build
    // before must not differ from words looked up anew.
    GuessedWordTable fresh;
    fresh.build(*names, guessed);
    EXPECT_EQ(listed(table, *names), listed(fresh, *names));
    table.build(*before, guessed);
    EXPECT_GE(table.find("metallica"), 0) << "and back when the rule goes";
}

// Counts each name once however often it is passed. Metallica, Hozier and "Metallica Live" make
// three names; Rammstein was heard and Rock is in the dictionary. The words left to hear are
// metallica and hozier.
TEST_F(GuessedWordTableTest, APassCountsTheNamesWithAWordNotYetHeard) {
    TempDir config;
    HeardWords heard(config / "heard-words.txt");
    heard.add("flite/kal16", "rammstein");
    GuessedWordCount count(VoiceWords::forVoice("flite/kal16", "flite", "en-us", dictionary),
                           heard);
    // The returned function counts as it is called, so the totals are right only after the pass.
    // Wrapped around an empty substitute it must hand back the text unchanged.
    const auto substitute = count.counting({});
    for (const char* name : {"Metallica", "Metallica", "Rammstein", "Hozier", "Rock",
                             "Metallica Live"})
        EXPECT_EQ(substitute(name), name);
    EXPECT_EQ(count.names(), 3u);
    EXPECT_EQ(count.wordsNotHeard(), 2u);
    EXPECT_EQ(guessedNamesText(count.names(), count.wordsNotHeard()),
              "Names with a word the voice guesses: 3 (2 words not yet heard)");

    // Another language is not measured, and counts nothing.
    GuessedWordCount german(VoiceWords::forVoice("espeak-ng/de", "espeak-ng", "de", dictionary),
                            heard);
    german.counting({})("Metallica");
    EXPECT_EQ(german.names(), 0u);
}

// Not a test of the fixture above, as it needs no drive, so it has to make its own check for the
// dictionary.
TEST(WordMeasureText, SaysWhichDictionaryMeasuresOrWhyNoneCan) {
    auto dictionary = PronouncingDictionary::installed();
    if (!dictionary)
        GTEST_SKIP() << "festlex-cmu is not installed";
    EXPECT_EQ(wordMeasureText(VoiceWords::forVoice("flite/slt", "flite", "en-us", dictionary)),
              "Measured with the CMU Pronouncing Dictionary, which this voice speaks from.");
    EXPECT_NE(wordMeasureText(VoiceWords::forVoice("espeak-ng/en", "espeak-ng", "en", dictionary))
                  .find("CMU Pronouncing Dictionary instead"),
              std::string::npos);
    EXPECT_EQ(wordMeasureText(VoiceWords::forVoice("espeak-ng/fr", "espeak-ng", "fr", dictionary)),
              "This voice speaks fr: which of its words it guesses cannot be told (only English "
              "voices are measured).");
    // A null dictionary stands for the missing package, so the hint to install it is tested on a
    // machine that has it.
    const std::string missing =
        wordMeasureText(VoiceWords::forVoice("flite/slt", "flite", "en-us", nullptr));
    EXPECT_NE(missing.find("sudo apt install festlex-cmu"), std::string::npos) << missing;
}

} // namespace
