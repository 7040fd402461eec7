// The Names window, driven offscreen from the real main window on a copy of
// the sample drive, with the real rules and the real voice.
#include "FixDialogAnswers.h"
#include "ScopedVariable.h"
#include "gui/CNamesDlg.h"
#include "device/FolderIdentity.h"
#include "generate/PromptRecord.h"
#include "PromptDlgTestSupport.h"
#include "SoundRecording.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "common/Hash64.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <optional>

using namespace quorvane;
using namespace quorvane::test;

namespace {

using quorvane::test::ScopedVariable;
using quorvane::test::sayAs;
using quorvane::test::whenAsked;

enum Column { Kind, AsWritten, AfterRules, File, Prompt, Count };

bool waitUntil(const std::function<bool()>& done, int milliseconds = 20000) {
    for (int waited = 0; !done() && waited < milliseconds; waited += 10)
        QTest::qWait(10);
    return done();
}

class NamesWindowTest : public SampleDrivePromptDlgTest {
protected:
    // The main window with every kind of name ticked and `rules` as its rule
    // file (none when empty), then its Names window, filled.
    CNamesDlg& openNames(const std::string& rules = {}, bool regexps = true) {
        open();
        for (const char* id :
             {"checkPlaylist", "checkTrack", "checkArtist", "checkAlbum", "checkGenre"})
            control<QCheckBox>(id)->setChecked(true);
        if (!rules.empty()) {
            work.write("rules.txt", rules);
            files.choose(work / "rules.txt");
            dialog->OnBrowseRuleFile();
        }
        control<QCheckBox>("checkRegexps")->setChecked(regexps);
        auto* button = dialog->findChild<QPushButton*>("buttonNames");
        EXPECT_NE(button, nullptr);
        button->click();
        CNamesDlg* names = dialog->namesWindow();
        EXPECT_NE(names, nullptr);
        EXPECT_TRUE(names->isVisible());
        EXPECT_FALSE(names->isModal());
        EXPECT_TRUE(waitUntil([names] { return !names->fillingList(); }));
        table = names->findChild<QTableView*>("tableNames");
        return *names;
    }

    template <typename T> T* in(CNamesDlg& names, const char* objectName) {
        auto* widget = names.findChild<T*>(objectName);
        EXPECT_NE(widget, nullptr) << objectName;
        return widget;
    }

    QString cell(int row, int column) const {
        return table->model()->index(row, column).data().toString();
    }
    // The shown row of (kind, name), or -1.
    int rowOf(const QString& kind, const QString& name) const {
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (cell(row, Kind) == kind && cell(row, AsWritten) == name)
                return row;
        return -1;
    }
    void select(const QString& kind, const QString& name) {
        const int row = rowOf(kind, name);
        ASSERT_GE(row, 0) << name.toStdString();
        table->setFocus();
        table->selectRow(row);
    }
    std::vector<std::string> shownNames() const {
        std::vector<std::string> shown;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            shown.push_back(cell(row, AsWritten).toStdString());
        return shown;
    }

    QTableView* table = nullptr;
};

TEST_F(NamesWindowTest, ListsEachNameOnceAndFiltersAsYouType) {
    work.write("drive/TTS/AC DC.wav", "RIFF");
    CNamesDlg& names = openNames("s/&/and/g\n");
    EXPECT_EQ(table->model()->rowCount(), 43);
    const int acdc = rowOf("Artist", "AC/DC");
    ASSERT_GE(acdc, 0);
    EXPECT_EQ(cell(acdc, File), "AC DC.wav");
    EXPECT_EQ(cell(acdc, Prompt), "elsewhere"); // not made by this program
    EXPECT_EQ(cell(acdc, Count), "2");
    const int rock = rowOf("Track", "Rock & Roll");
    ASSERT_GE(rock, 0);
    EXPECT_EQ(cell(rock, AfterRules), "Rock and Roll");
    EXPECT_EQ(in<QLabel>(names, "labelCount")->text(), "43 names, 43 shown (52 as a pass counts them, 41 files)");

    // A text in any column, letter case aside.
    in<QLineEdit>(names, "editFilter")->setText("zEPPELIN");
    EXPECT_TRUE(waitUntil([this] { return table->model()->rowCount() == 2; }));
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Led Zeppelin", "Led Zeppelin IV"}));
    EXPECT_EQ(in<QLabel>(names, "labelCount")->text(), "43 names, 2 shown (52 as a pass counts them, 41 files)");
}

TEST_F(NamesWindowTest, TheCheckBoxesAndTheColumnsNarrowAndSortTheList) {
    work.write("drive/TTS/Rock.wav", "RIFF");
    CNamesDlg& names = openNames("s/&/and/g\n");
    in<QCheckBox>(names, "checkChanged")->setChecked(true);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Rock & Roll", "Simon & Garfunkel Medley",
                                                      "Simon & Garfunkel"}));
    in<QCheckBox>(names, "checkChanged")->setChecked(false);
    in<QCheckBox>(names, "checkMissing")->setChecked(true);
    EXPECT_EQ(table->model()->rowCount(), 42);
    EXPECT_EQ(rowOf("Genre", "Rock"), -1);
    in<QCheckBox>(names, "checkMissing")->setChecked(false);

    table->sortByColumn(Count, Qt::DescendingOrder);
    EXPECT_EQ(cell(0, AsWritten), "Rock");
    EXPECT_EQ(cell(0, Count), "6");
    table->sortByColumn(AsWritten, Qt::AscendingOrder);
    EXPECT_EQ(cell(0, AsWritten), "1/2 Full");
}

TEST_F(NamesWindowTest, SpaceSpeaksTheSelectedNameWithoutBlockingTheList) {
    if (std::getenv("QUORVANE_TEST_SINK") == nullptr)
        GTEST_SKIP() << "no test sound server (QUORVANE_TEST_SINK unset)";
    openNames("s/&/and/g\n");
    select("Artist", "Simon & Garfunkel");
    bool speakingAfterTheKey = false;
    const QByteArray played = recordWhile([&] {
        QTest::keyClick(table, Qt::Key_Space);
        // The key's handler has returned while the name is still being spoken.
        speakingAfterTheKey = dialog->voice()->WaitUntilDone(0) == S_FALSE;
        // The list's event loop runs on while the voice speaks.
        EXPECT_TRUE(waitUntil([this] { return dialog->voice()->WaitUntilDone(0) == S_OK; }));
    });
    EXPECT_TRUE(speakingAfterTheKey);
    EXPECT_GT(played.size(), 22050) << "less than half a second was played";
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

// With no sound server every way of hearing a name says why it is silent
// and what to do, not only that speaking failed.
TEST_F(NamesWindowTest, WithoutASoundServerEveryWayOfHearingSaysWhy) {
    const ScopedVariable noServer("PULSE_SERVER", "unix:" + (work / "no-such-socket").string());
    CNamesDlg& names = openNames();
    control<QPlainTextEdit>("editSample")->setPlainText("AC/DC and friends");
    control<QPushButton>("buttonSample")->click();
    select("Artist", "Simon & Garfunkel");
    in<QPushButton>(names, "buttonSpeak")->click();
    whenAsked([](QDialog& asked) {
        asked.findChild<QPushButton*>("buttonHear")->click();
        asked.reject();
    });
    in<QPushButton>(names, "buttonFix")->click();
    const std::vector<std::string> spoken = {"AC/DC and friends", "Simon & Garfunkel",
                                             "Simon & Garfunkel"};
    ASSERT_EQ(messages.shown.size(), spoken.size()) << messages.shown[0].text;
    for (std::size_t i = 0; i < spoken.size(); ++i) {
        const std::string& text = messages.shown[i].text;
        EXPECT_EQ(text.rfind("Speak error for \"" + spoken[i] + "\": no sound output: ", 0), 0u)
            << text;
        EXPECT_NE(text.find("Start the sound server (PulseAudio or PipeWire)"), std::string::npos)
            << text;
    }
}

// The Names window writes a name to a WAV file too, offering its prompt's
// file name.
TEST_F(NamesWindowTest, SaveAsWavWritesTheSelectedNameOfferingItsPromptsName) {
    CNamesDlg& names = openNames("s/&/and/g\n");
    auto* save = in<QPushButton>(names, "buttonSaveWav");
    EXPECT_FALSE(save->isEnabled()) << "nothing is selected";
    select("Artist", "Simon & Garfunkel");
    files.choose(work / "heard.wav");
    save->click();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    ASSERT_FALSE(files.requests.empty());
    EXPECT_EQ(files.requests.back().initialName, "Simon & Garfunkel.wav");
    EXPECT_GT(std::filesystem::file_size(work / "heard.wav"), 44u + 11025u);
}

// The short columns fit their longest text and the name columns share the
// rest: with two names no horizontal scroll bar shows.
TEST_F(NamesWindowTest, TheColumnsFitTheirTextsAndTheWindow) {
    open();
    control<QPushButton>("buttonNames")->click();
    CNamesDlg* names = dialog->namesWindow();
    ASSERT_TRUE(waitUntil([names] { return !names->fillingList(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(names));
    table = names->findChild<QTableView*>("tableNames");
    ASSERT_EQ(table->model()->rowCount(), 2);
    QHeaderView* header = table->horizontalHeader();
    const QFontMetrics metrics(table->font());
    EXPECT_GT(header->sectionSize(Kind), metrics.horizontalAdvance("Unnamed Disc"));
    EXPECT_GE(header->sectionSize(Count), header->sectionSizeHint(Count));
    EXPECT_GE(header->sectionSize(Prompt), header->sectionSizeHint(Prompt));
    EXPECT_LE(header->length(), table->viewport()->width());
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    for (int column : {AsWritten, AfterRules, File})
        EXPECT_GT(header->sectionSize(column), header->sectionSize(Kind)) << column;
    names->resize(names->width() + 300, names->height());
    QTest::qWait(50);
    EXPECT_LE(header->length(), table->viewport()->width());
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    names->close();
}

TEST_F(NamesWindowTest, AFixedPronunciationIsARuleInTheFileAndTheListSaysIt) {
    CNamesDlg& names = openNames("s/&/and/g\r\n");
    select("Artist", "Bj\u00F6rk");
    QString explained;
    whenAsked([&](QDialog& asked) {
        explained = asked.findChild<QLabel*>("labelWhat")->text();
        sayAs(asked, "Byerk");
    });
    in<QPushButton>(names, "buttonFix")->click();
    // The file by its full path: a stored bare name is the one beside the
    // settings file, wherever the program was started.
    EXPECT_EQ(explained.toStdString(),
              "On OK the rule is added to " + (work / "rules.txt").string() + ".");
    EXPECT_EQ(readFile(work / "rules.txt"),
              "s/&/and/g\r\ns/(?<!\\w)Bj\xC3\xB6rk(?!\\w)/Byerk/g\r\n");
    EXPECT_TRUE(waitUntil([&] { return !names.fillingList(); }));
    EXPECT_EQ(cell(rowOf("Artist", "Bj\u00F6rk"), AfterRules), "Byerk");
    EXPECT_EQ(dialog->substitutions().rules().size(), 2u) << "loaded the usual way";
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

// A name can hold a NUL and a terminal's control sequence: the list shows
// them as escapes, and its fixed pronunciation is a rule of printable text
// that loads without a word and matches the name.
TEST_F(NamesWindowTest, ANameWithControlBytesIsShownEscapedAndItsFixLoads) {
    work.write("drive/artist.db", readFile(drive / "artist.db") + "13\tNul" + std::string(1, '\0') +
                                      "Esc\x1b[2J\tX\tY\tRock\r\n");
    CNamesDlg& names = openNames("s/&/and/g\r\n");
    select("Track", "Nul\\x00Esc\\x1b[2J");
    whenAsked([&](QDialog& asked) { sayAs(asked, "Null escape"); });
    in<QPushButton>(names, "buttonFix")->click();
    EXPECT_EQ(readFile(work / "rules.txt"),
              "s/&/and/g\r\ns/(?<!\\w)Nul\\x00Esc\\x1b\\[2J(?!\\w)/Null escape/g\r\n");
    EXPECT_TRUE(waitUntil([&] { return !names.fillingList(); }));
    EXPECT_EQ(cell(rowOf("Track", "Nul\\x00Esc\\x1b[2J"), AfterRules), "Null escape");
    EXPECT_EQ(dialog->substitutions().rules().size(), 2u);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

TEST_F(NamesWindowTest, WithoutARuleFileTheFixSaysSoAndMakesOneAndTicksRegexps) {
    CNamesDlg& names = openNames({}, false);
    select("Track", "Take Five");
    QString explained;
    whenAsked([&](QDialog& asked) {
        explained = asked.findChild<QLabel*>("labelWhat")->text();
        sayAs(asked, "Take 5");
    });
    files.choose(work / "new rules.txt");
    in<QPushButton>(names, "buttonFix")->click();
    EXPECT_TRUE(explained.startsWith("No rule file is chosen.")) << explained.toStdString();
    EXPECT_EQ(readFile(work / "new rules.txt"), "s/(?<!\\w)Take Five(?!\\w)/Take 5/g\n");
    EXPECT_TRUE(control<QCheckBox>("checkRegexps")->isChecked());
    EXPECT_TRUE(waitUntil([&] { return !names.fillingList(); }));
    EXPECT_EQ(cell(rowOf("Track", "Take Five"), AfterRules), "Take 5");

    // Cancel changes nothing.
    whenAsked([](QDialog& asked) { asked.reject(); });
    in<QPushButton>(names, "buttonFix")->click();
    EXPECT_EQ(readFile(work / "new rules.txt"), "s/(?<!\\w)Take Five(?!\\w)/Take 5/g\n");
}

TEST_F(NamesWindowTest, ARegexpsOffFixSaysItWillTickRegexps) {
    CNamesDlg& names = openNames("s/&/and/g\n", false);
    select("Genre", "Jazz");
    QString explained;
    whenAsked([&](QDialog& asked) {
        explained = asked.findChild<QLabel*>("labelWhat")->text();
        asked.reject();
    });
    in<QPushButton>(names, "buttonFix")->click();
    EXPECT_EQ(explained.toStdString(), "On OK the rule is added to " +
                                           (work / "rules.txt").string() +
                                           ", and Regexps is ticked in the main window so that "
                                           "the rules apply.");
    EXPECT_FALSE(control<QCheckBox>("checkRegexps")->isChecked());
}

// Edits made to the rule file elsewhere reach the list; an invalid one
// is reported.
TEST_F(NamesWindowTest, TheListFollowsTheRuleFileOnDisk) {
    CNamesDlg& names = openNames("s/&/and/g\n");
    work.write("rules.txt", "s/&/and/g\ns/(/x/\ns/Jazz/Djazz/\n");
    EXPECT_TRUE(waitUntil([&] { return cell(rowOf("Genre", "Jazz"), AfterRules) == "Djazz"; }));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("rules.txt:2: invalid substitution, skipped: s/(/x/"),
              std::string::npos)
        << messages.texts()[0];
    EXPECT_TRUE(waitUntil([&] { return !names.fillingList(); }));
}

// An edit made outside the program is no question to answer: a bad line in
// it is reported, the other rules apply, and no answer to that report closes
// the windows (Cancel in the start-up box ends the program; here it must not).
TEST_F(NamesWindowTest, AnInvalidRuleInAnEditLeavesTheWindowsOpen) {
    CNamesDlg& names = openNames("s/&/and/g\n");
    dialog->show();
    ASSERT_TRUE(dialog->isVisible());
    messages.setNextAnswer(MessageAnswer::Cancel);
    work.write("rules.txt", "s/&/and/g\ns/(/x/\ns/Jazz/Djazz/\n");
    EXPECT_TRUE(waitUntil([&] { return !messages.shown.empty(); }));
    EXPECT_TRUE(waitUntil([&] { return !names.fillingList(); }));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("invalid substitution, skipped: s/(/x/"), std::string::npos)
        << messages.texts()[0];
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(names.isVisible());
}

TEST_F(NamesWindowTest, EveryControlHasAnAccessibleNameAndATooltip) {
    CNamesDlg& names = openNames();
    auto* button = dialog->findChild<QPushButton*>("buttonNames");
    EXPECT_EQ(button->text(), "Names...");
    EXPECT_FALSE(button->toolTip().isEmpty());
    for (QWidget* widget : names.findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QCheckBox*>(widget) ||
            qobject_cast<QPushButton*>(widget) || qobject_cast<QTableView*>(widget)) {
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
            EXPECT_FALSE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
        }
    }
}

} // namespace

namespace {

// A message box that, like a real one, runs the event loop while it is open.
class EventLoopMessageBox : public RecordingMessageBox {
public:
    MessageAnswer show(const std::string& text, unsigned style,
                       const std::string& caption = {}) override {
        if (whileFirstOpen) {
            auto once = std::move(whileFirstOpen);
            whileFirstOpen = nullptr;
            once();
        }
        QTest::qWait(20);
        return RecordingMessageBox::show(text, style, caption);
    }
    std::function<void()> whileFirstOpen;
};

// A rule that fails for many names shows its box while the list is being
// read, and the rule file changes on disk while one is open; the reading
// and the reloading of the rules wait until the box is closed, never
// happening inside a step that is still using them.
TEST_F(NamesWindowTest, BoxesShownWhileReadingDoNotReenterTheReading) {
    EventLoopMessageBox boxes;
    PromptServices withBoxes{boxes, files, testPerl()};
    withBoxes.locateDevice = [this](MessageBox&) { return device; };
    withBoxes.renderWorkerProgram = QUORVANE_RENDER_WORKER;
    dialog = std::make_unique<CPromptDlg>(withBoxes);
    dialog->OnInitDialog();
    for (const char* id :
         {"checkPlaylist", "checkTrack", "checkArtist", "checkAlbum", "checkGenre"})
        control<QCheckBox>(id)->setChecked(true);
    work.write("rules.txt", "s/e/die(\"no e\")/e\n");
    files.choose(work / "rules.txt");
    dialog->OnBrowseRuleFile();
    control<QCheckBox>("checkRegexps")->setChecked(true);
    work.write("drive/Profiles/Default/broken.pbx/.keep", "");
    boxes.whileFirstOpen = [this] {
        work.write("rules.txt", "s/Rock/Stone/\n");
        QTest::qWait(300); // the watcher reports
    };
    dialog->OnNames();
    CNamesDlg* names = dialog->namesWindow();
    ASSERT_TRUE(waitUntil([names] { return !names->fillingList(); }, 60000));
    table = names->findChild<QTableView*>("tableNames");
    EXPECT_EQ(table->model()->rowCount(), 43);
    EXPECT_EQ(cell(rowOf("Genre", "Rock"), Count), "6");
    EXPECT_TRUE(waitUntil([&] { return cell(rowOf("Genre", "Rock"), AfterRules) == "Stone"; }));
    const auto texts = boxes.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Error accessing broken.pbx"), 1);
}

} // namespace

namespace {

TEST_F(NamesWindowTest, APassShowsItsPromptsInTheList) {
    CNamesDlg& names = openNames();
    for (const char* id : {"checkPlaylist", "checkTrack", "checkArtist", "checkAlbum"})
        control<QCheckBox>(id)->setChecked(false);
    dialog->OnGo();
    EXPECT_TRUE(waitUntil([&] { return !names.fillingList(); }));
    EXPECT_EQ(table->model()->rowCount(), 8) << "the two discs and six genres";
    EXPECT_EQ(cell(rowOf("Genre", "Jazz"), Prompt), "current");
    EXPECT_EQ(cell(rowOf("Empty Disc", "Empty Disc"), Prompt), "current");
}

// A changed prompt names its voice as the Voice list does, never by its
// token id, and says what differs now.
TEST_F(NamesWindowTest, AChangedPromptNamesItsVoiceAndWhatDiffersNow) {
    CNamesDlg& names = openNames();
    for (const char* id : {"checkPlaylist", "checkTrack", "checkArtist", "checkAlbum"})
        control<QCheckBox>(id)->setChecked(false);
    const QString voiceName = control<QComboBox>("comboVoice")->currentText();
    dialog->OnGo();
    control<QSlider>("sliderRate")->setValue(3);
    dialog->OnNames();
    EXPECT_TRUE(waitUntil([&] { return !names.fillingList(); }));
    const int jazz = rowOf("Genre", "Jazz");
    ASSERT_GE(jazz, 0);
    EXPECT_EQ(cell(jazz, Prompt), "changed");
    const QString tip = table->model()->index(jazz, Prompt).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.startsWith("Made from \"Jazz\" with the voice " + voiceName + ", rate 0"))
        << tip.toStdString();
    EXPECT_TRUE(tip.contains("Now different: rate 3 instead of rate 0.")) << tip.toStdString();
    EXPECT_FALSE(tip.contains("HKEY")) << tip.toStdString();
}

// The pass's summary counts each name as often as the catalogue gives it;
// the Names window lists each once and says both counts, and the files.
TEST_F(NamesWindowTest, TheListAndThePassSummarySayWhatTheyCount) {
    CNamesDlg& names = openNames();
    messages.shown.clear();
    messages.setNextAnswer(MessageAnswer::Cancel);
    dialog->OnGo();
    ASSERT_FALSE(messages.shown.empty());
    const std::string summary = messages.shown.back().text;
    EXPECT_NE(summary.find("Names handed over: 52\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Files written: 41\n"), std::string::npos) << summary;
    EXPECT_TRUE(waitUntil([&] { return !names.fillingList(); }));
    EXPECT_EQ(in<QLabel>(names, "labelCount")->text(),
              "43 names, 43 shown (52 as a pass counts them, 41 files)");
}

} // namespace

namespace {

// A prompt this program made for a track no longer on the drive is offered
// for removal, with its count, and goes; a file it did not make stays.
TEST_F(NamesWindowTest, RemoveOrphanedPromptsAsksWithTheCountAndKeepsOtherFiles) {
    const auto gone = work.write("drive/TTS/Gone.wav", "RIFF made here");
    work.write("drive/TTS/Foreign.wav", "RIFF made elsewhere");
    const std::string identity = FolderIdentity::of(drive / "TTS");
    PromptRecord record(identity);
    const auto facts = PromptRecord::factsAt(AT_FDCWD, gone.string());
    ASSERT_TRUE(facts);
    record.put({"Gone.wav", "0123456789abcdef", facts->size, facts->mtimeNs, "Gone", "voice",
                Hash64::hexOf("RIFF made here"), ""});
    record.save(PromptRecord::fileFor(identity));
    CNamesDlg& names = openNames();
    messages.shown.clear();
    messages.setNextAnswer(MessageAnswer::Cancel);
    in<QPushButton>(names, "buttonRemoveOrphans")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.rfind("Remove 1 prompt from ", 0), 0u)
        << messages.shown[0].text;
    EXPECT_TRUE(std::filesystem::exists(gone)) << "removed although cancelled";

    in<QPushButton>(names, "buttonRemoveOrphans")->click(); // answered OK
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_TRUE(std::filesystem::exists(drive / "TTS" / "Foreign.wav"));
    EXPECT_EQ(messages.shown.back().text, "Removed 1 of 1 orphaned prompts.");
}

// Speak speaks under the bound a pass speaks under: a name the rules make
// longer than that is refused at once, in the pass's words. (Hear it goes
// through the same function; what it speaks is typed into a line that holds
// far less.)
TEST_F(NamesWindowTest, ANameTheRulesMakeHugeIsRefusedWhenSpoken) {
    CNamesDlg& names = openNames("s/^Rock$/\"ab \" x 30000/e\n");
    select("Genre", "Rock");
    in<QPushButton>(names, "buttonSpeak")->click();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0].rfind("Speak error for \"ab ab ab "), 0u) << messages.texts()[0];
    EXPECT_NE(messages.texts()[0].find("the text after the rules, \"ab ab ab "), std::string::npos);
    EXPECT_NE(messages.texts()[0].find("is longer than 65536 bytes; not spoken"),
              std::string::npos);
    EXPECT_EQ(dialog->voice()->WaitUntilDone(0), S_OK) << "nothing was spoken";
}

// A fix that would take the rule file past the most a rule file may hold
// is refused with that bound: the file would no longer load, every rule in
// it lost. The file and its rules stay as they were.
TEST_F(NamesWindowTest, AFixThatWouldTakeTheRuleFilePastItsBoundIsRefused) {
    std::string rules = "s/&/and/g\n";
    const std::string comment = "# " + std::string(98, 'c') + "\n";
    while (rules.size() + comment.size() <= SubstitutionSet::kLargestRuleFile)
        rules += comment;
    // Up to 8 bytes short of the bound: no rule line fits.
    rules += std::string(SubstitutionSet::kLargestRuleFile - 8 - rules.size(), '#') + "\n";
    CNamesDlg& names = openNames(rules);
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    ASSERT_EQ(dialog->substitutions().rules().size(), 1u);
    select("Artist", "Bj\u00F6rk");
    bool stillAsking = false;
    whenAsked([&stillAsking](QDialog& asked) {
        sayAs(asked, "Byerk");
        // The refusal keeps the Fix window open with the text.
        stillAsking = asked.isVisible();
        asked.reject();
    });
    in<QPushButton>(names, "buttonFix")->click();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0].rfind("The rule was not added: " +
                                            (work / "rules.txt").string() + " would then hold ",
                                        0),
              0u)
        << messages.texts()[0];
    EXPECT_NE(messages.texts()[0].find("bytes, more than the 512 KiB a rule file may hold."),
              std::string::npos);
    EXPECT_EQ(readFile(work / "rules.txt"), rules);
    EXPECT_EQ(dialog->substitutions().rules().size(), 1u);
    EXPECT_TRUE(stillAsking);
}

} // namespace
