// The Words view of the Names window, driven offscreen from the real main
// window started from a settings file, with the real voices, rules and CMU
// dictionary, and a configuration folder of its own for the heard words.
#include "FixDialogAnswers.h"
#include "PromptDlgTestSupport.h"
#include "ScopedVariable.h"
#include "gui/CNamesDlg.h"
#include "gui/CWordsView.h"
#include "speech/PronouncingDictionary.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// Polls `done` about every 10 ms while events are processed, so timers and queued work behind the
// condition can run. At the default limit that is up to 2000 turns. The last call to `done`
// decides the result, so a condition met during the final wait still counts. A timeout returns
// false and leaves the failure to the caller.
bool waitUntil(const std::function<bool()>& done, int milliseconds = 20000) {
    for (int waited = 0; !done() && waited < milliseconds; waited += 10)
        QTest::qWait(10);
    return done();
}

// Read as binary so that tests compare the exact bytes. A file that cannot be opened reads as an
// empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

constexpr const char* kSlt = "English (America), female, slt";
constexpr const char* kRms = "English (America), male, rms";

class WordsWindowTest : public SampleDrivePromptDlgTest {
protected:
    void SetUp() override {
        SampleDrivePromptDlgTest::SetUp();
        // Which words count as guessed depends on this dictionary, so the expected lists hold only
        // with it. Skipping here leaves SetUp at once and the test body does not run.
        if (!PronouncingDictionary::installed())
            GTEST_SKIP() << "festlex-cmu is not installed (sudo apt install festlex-cmu)";
        // Metallica is the artist of two tracks but counts once as an artist and once as an album,
        // which gives the 2 that the tests expect. Hozier likewise gets 2, and Rammstein, an
        // artist only, gets 1.
        work.write("drive/artist.db",
                   "1\tNothing Else Matters\tMetallica\tMetallica\tRock\r\n"
                   "2\tSonne\tRammstein\tMutter\tMetal\r\n"
                   "3\tTake Me to Church\tHozier\tHozier\tRock\r\n"
                   "4\tMaster of Puppets\tMetallica\tMaster of Puppets\tMetal\r\n");
        // No name in the database holds "&", so this rule changes none of them. It is there so
        // that a fix has an existing rule to be added after.
        work.write("rules.txt", "s/&/and/g\n");
    }

    // The settings file the main window starts from, as Save Settings writes it.
    void writeSettings(const char* voice) {
        work.write("quorvane.ini", std::string("[Quorvane]\nPlaylist=0\nArtist=1\nAlbum=1\n"
                                               "Track=1\nGenre=1\nUseRegExp=1\n"
                                               "RegExpFile=rules.txt\nVoice=") +
                                       voice + "\n");
    }

    // The main window started from the settings file, and its Names window, filled.
    CNamesDlg& openWords() {
        open();
        return showWords();
    }
    // The Names window of the main window, filled, on its Words tab.
    CNamesDlg& showWords() {
        // The list goes on filling after the click, so it is waited for before anything reads the
        // table.
        dialog->findChild<QPushButton*>("buttonNames")->click();
        CNamesDlg* names = dialog->namesWindow();
        EXPECT_NE(names, nullptr);
        EXPECT_TRUE(waitUntil([names] { return !names->fillingList(); }));
        names->findChild<QTabWidget*>("tabsNamesWords")->setCurrentIndex(1);
        words = names->findChild<QTableView*>("tableWords");
        return *names;
    }

    // Finds a child widget by its object name, and puts that name in the failure if there is none.
    template <typename T> T* in(CNamesDlg& names, const char* objectName) {
        auto* widget = names.findChild<T*>(objectName);
        EXPECT_NE(widget, nullptr) << objectName;
        return widget;
    }

    // Each shown word with how many names hold it.
    std::vector<std::pair<std::string, int>> shownWords() const {
        // Rows are taken in the order of the model, so comparing the result checks the sorting as
        // well as the counts.
        std::vector<std::pair<std::string, int>> shown;
        for (int row = 0; row < words->model()->rowCount(); ++row)
            shown.emplace_back(words->model()->index(row, 0).data().toString().toStdString(),
                               words->model()->index(row, 1).data().toInt());
        return shown;
    }
    // Looks the word up by its text because its row changes as other words are marked or fixed. A
    // word that is not listed fails the test but does not stop it.
    void select(const std::string& word) {
        for (int row = 0; row < words->model()->rowCount(); ++row)
            if (words->model()->index(row, 0).data().toString().toStdString() == word) {
                words->selectRow(row);
                return;
            }
        ADD_FAILURE() << word << " is not listed";
    }

    // Set while the fixture is constructed, before SetUp or any window, so heard words are read
    // and written under the test's own folder.
    ScopedVariable config{"XDG_CONFIG_HOME", (work / "config").string()};
    // Set by showWords(). shownWords() and select() read through it, so call showWords() or
    // openWords() first, and again after each restart of the main window.
    QTableView* words = nullptr;
};

using Shown = std::vector<std::pair<std::string, int>>;

TEST_F(WordsWindowTest, ListsTheWordsTheVoiceGuessesWithTheirNamesMostHeldFirst) {
    writeSettings(kSlt);
    CNamesDlg& names = openWords();
    EXPECT_EQ(shownWords(), (Shown{{"Hozier", 2}, {"Metallica", 2}, {"Rammstein", 1}}));
    // The names are the sum of the counts above: 2 + 2 + 1 = 5.
    EXPECT_EQ(in<QLabel>(names, "labelWordsCount")->text(), "3 words to hear in 5 names; 0 heard");
    EXPECT_EQ(in<QLabel>(names, "labelWordsMeasure")->text(),
              "Measured with the CMU Pronouncing Dictionary, which this voice speaks from.");
    // The names that hold a word, beside it and in full in its tooltip.
    EXPECT_EQ(words->model()->index(1, 3).data().toString(), "Metallica; Metallica");
    EXPECT_EQ(words->model()->index(1, 3).data(Qt::ToolTipRole).toString(),
              "Metallica\nMetallica");

    // The names view narrowed to the names with a word to hear.
    in<QCheckBox>(names, "checkGuessed")->setChecked(true);
    auto* table = names.findChild<QTableView*>("tableNames");
    EXPECT_EQ(table->model()->rowCount(), 5);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

TEST_F(WordsWindowTest, SoundsRightIsKeptPerVoiceAndSurvivesARestart) {
    writeSettings(kSlt);
    // Queued before exec(), which blocks until the window closes. The steps run from its event
    // loop, and the click on buttonClose at their end lets exec() return.
    QTimer::singleShot(0, [this] {
        CNamesDlg& names = showWords();
        select("Hozier");
        in<QPushButton>(names, "buttonSoundsRight")->click();
        EXPECT_EQ(shownWords(), (Shown{{"Metallica", 2}, {"Rammstein", 1}}));
        EXPECT_EQ(in<QLabel>(names, "labelWordsCount")->text(),
                  "2 words to hear in 3 names; 1 heard");
        dialog->findChild<QPushButton*>("buttonClose")->click();
    });
    open();
    dialog->exec();
    // The voice's key, a TAB, then the word in lower case.
    EXPECT_EQ(readFile(work / "config" / "quorvane" / "heard-words.txt"), "flite/slt\thozier\n");

    // The next start remembers it for this voice.
    dialog.reset();
    CNamesDlg& again = openWords();
    EXPECT_EQ(shownWords(), (Shown{{"Metallica", 2}, {"Rammstein", 1}}));
    // Shown again on request, and taken back.
    in<QCheckBox>(again, "checkShowHeard")->setChecked(true);
    EXPECT_EQ(shownWords(), (Shown{{"Hozier", 2}, {"Metallica", 2}, {"Rammstein", 1}}));
    select("Hozier");
    EXPECT_FALSE(in<QPushButton>(again, "buttonSoundsRight")->isEnabled());
    in<QPushButton>(again, "buttonTakeBack")->click();
    EXPECT_EQ(in<QLabel>(again, "labelWordsCount")->text(), "3 words to hear in 5 names; 0 heard");
    // Marked once more so that slt has a heard word when the other voice starts. Otherwise the
    // full list below would prove nothing about voices being kept apart.
    select("Hozier");
    in<QPushButton>(again, "buttonSoundsRight")->click();

    // Another voice has not heard it.
    dialog.reset();
    writeSettings(kRms);
    openWords();
    EXPECT_EQ(shownWords(), (Shown{{"Hozier", 2}, {"Metallica", 2}, {"Rammstein", 1}}));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

TEST_F(WordsWindowTest, AFixOfOneWordChangesEveryNameThatHoldsItAndTheirPrompts) {
    writeSettings(kSlt);
    CNamesDlg& names = openWords();
    // The prompts as a pass makes them, of the artists only ("Metallica.wav"
    // is the album's prompt too).
    for (const char* id : {"checkTrack", "checkAlbum", "checkGenre"})
        control<QCheckBox>(id)->setChecked(false);
    dialog->OnGo();
    // Albums must be listed again, since the end of the test expects both the artist and the album
    // row.
    for (const char* id : {"checkTrack", "checkAlbum", "checkGenre"})
        control<QCheckBox>(id)->setChecked(true);
    names.reload();
    ASSERT_TRUE(waitUntil([&] { return !names.fillingList(); }));
    messages.shown.clear();

    select("Metallica");
    QString guessedWhileTyping;
    // Set up before the click that opens the dialog. The guess is read for a first spelling, of
    // which only "Licka" is unknown, before sayAs() answers with another.
    whenAsked([&](QDialog& asked) {
        auto* said = asked.findChild<QLineEdit*>("editSaid");
        said->setText("Metal Licka");
        guessedWhileTyping = asked.findChild<QLabel*>("labelGuessed")->text();
        sayAs(asked, "Metal Licker");
    });
    in<QPushButton>(names, "buttonFixWord")->click();
    EXPECT_EQ(guessedWhileTyping, "The voice would still guess: Licka");
    // The new rule follows the old one. Its lookarounds match whole words only, so "Metallicas"
    // would stay as it is, and the flags cover every occurrence in either case.
    EXPECT_EQ(readFile(work / "rules.txt"),
              "s/&/and/g\ns/(?<!\\w)Metallica(?!\\w)/Metal Licker/gi\n");
    ASSERT_TRUE(waitUntil([&] { return !names.fillingList(); }));
    EXPECT_EQ(shownWords(), (Shown{{"Hozier", 2}, {"Rammstein", 1}}));

    auto* table = names.findChild<QTableView*>("tableNames");
    int metallica = 0;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, 1).data().toString() != "Metallica")
            continue;
        ++metallica;
        EXPECT_EQ(table->model()->index(row, 2).data().toString(), "Metal Licker");
        // The artist's prompt, which the album's name makes too.
        EXPECT_EQ(table->model()->index(row, 4).data().toString(), "changed");
    }
    // Without this count the loop would also pass if no row matched.
    EXPECT_EQ(metallica, 2) << "the artist and the album";
}

TEST_F(WordsWindowTest, ADamagedListOfHeardWordsIsIgnoredWithOneMessage) {
    writeSettings(kSlt);
    // The first line is well formed, yet Hozier is still listed below: one bad line sets the whole
    // file aside.
    work.write("config/quorvane/heard-words.txt", "flite/slt\thozier\nno tab on this line\n");
    CNamesDlg& names = openWords();
    EXPECT_EQ(shownWords(), (Shown{{"Hozier", 2}, {"Metallica", 2}, {"Rammstein", 1}}));
    names.reload();
    ASSERT_TRUE(waitUntil([&] { return !names.fillingList(); }));
    // With the first filling and the reload, this makes three chances to complain, and still just
    // one message may appear.
    names.rulesChanged();
    ASSERT_TRUE(waitUntil([&] { return !names.fillingList(); }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("line 2 has no TAB"), std::string::npos)
        << messages.shown[0].text;
    EXPECT_EQ(readFile(work / "config" / "quorvane" / "heard-words.txt"),
              "flite/slt\thozier\nno tab on this line\n")
        << "left as it was until a word is marked";
}

} // namespace
