// The Names window of a returning user (started from a settings file, run
// modally as the program runs it): a fix takes effect whatever the rules
// before it make of the name and says how the name will sound before OK;
// orphaned prompts are judged on the drive as it is now; the window fits a
// small screen and keeps its file dialogs and messages in front of itself.
#include "FixDialogAnswers.h"
#include "PromptDlgTestSupport.h"
#include "ProgramStart.h"
#include "ScopedVariable.h"
#include "device/FolderIdentity.h"
#include "generate/PromptRecord.h"
#include "gui/CNamesDlg.h"

#include "common/Hash64.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>

using namespace quorvane;
using namespace quorvane::test;

namespace {

enum Column { Kind, AsWritten, AfterRules };

class NamesFixTest : public SampleDrivePromptDlgTest {
protected:
    // Opens the Names window of `window` and waits until it is filled.
    CNamesDlg& openNames(CPromptDlg& window) {
        window.findChild<QPushButton*>("buttonNames")->click();
        CNamesDlg* names = window.namesWindow();
        EXPECT_TRUE(waitFor([names] { return !names->fillingList(); }));
        table = names->findChild<QTableView*>("tableNames");
        return *names;
    }
    int rowOf(const QString& kind, const QString& name) const {
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (table->model()->index(row, Kind).data() == kind &&
                table->model()->index(row, AsWritten).data() == name)
                return row;
        return -1;
    }
    QString said(const QString& kind, const QString& name) const {
        const int row = rowOf(kind, name);
        return row < 0 ? QString() : table->model()->index(row, AfterRules).data().toString();
    }
    void select(const QString& kind, const QString& name) {
        const int row = rowOf(kind, name);
        ASSERT_GE(row, 0) << name.toStdString();
        table->setFocus();
        table->selectRow(row);
    }
    static QPushButton* button(QWidget& window, const char* name) {
        auto* found = window.findChild<QPushButton*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A writable copy of the rules the program ships.
    std::filesystem::path shippedRules() {
        const auto rules = work / "rules" / "pronunciation.txt";
        std::filesystem::create_directories(rules.parent_path());
        std::filesystem::copy_file(QUORVANE_SOURCE_DIR "/examples/pronunciation.txt", rules);
        return rules;
    }

    QTableView* table = nullptr;
};

// --- A fix on a name the rules already rewrite --------------------------------

struct FixCase {
    const char* kind;
    const char* name;
    const char* byTheRules; // what the shipped rules make of it
    const char* said;
};

const FixCase kFixes[] = {
    {"Album", "Led Zeppelin IV", "Led Zeppelin 4", "Led Zeppelin the fourth"},
    {"Track", "Rock & Roll", "Rock and Roll", "Rock n Roll"},
};

TEST_F(NamesFixTest, AFixTakesEffectOnTheNameAsTheRulesBeforeItLeaveIt) {
    const auto rules = shippedRules();
    work.write("quorvane.ini", "[Quorvane]\nTrack=1\nAlbum=1\nUseRegExp=1\nRegExpFile=" +
                                   rules.string() + "\n");
    EXPECT_TRUE(runAsTheProgramDoes(startedWith(services(), {}), [&](CPromptDlg& window) {
        CNamesDlg& names = openNames(window);
        for (const FixCase& fix : kFixes) {
            SCOPED_TRACE(fix.name);
            ASSERT_EQ(said(fix.kind, fix.name).toStdString(), fix.byTheRules);
            select(fix.kind, fix.name);
            std::string offered, unchanged, typed;
            bool okWhenUnchanged = true, okWhenTyped = false;
            whenAsked([&](QDialog& asked) {
                auto* edit = asked.findChild<QLineEdit*>("editSaid");
                auto* outcome = asked.findChild<QLabel*>("labelOutcome");
                auto* ok = asked.findChild<QPushButton*>("buttonOk");
                offered = edit->text().toStdString();
                unchanged = outcome->text().toStdString();
                okWhenUnchanged = ok->isEnabled();
                edit->setText(QString::fromUtf8(fix.said));
                typed = outcome->text().toStdString();
                okWhenTyped = ok->isEnabled();
                ok->click();
            });
            button(names, "buttonFix")->click();
            // The window starts from the name as the rules say it, and says
            // so when nothing would change.
            EXPECT_EQ(offered, fix.byTheRules);
            EXPECT_NE(unchanged.find("already"), std::string::npos) << unchanged;
            EXPECT_FALSE(okWhenUnchanged);
            EXPECT_NE(typed.find(std::string("\"") + fix.said + "\""), std::string::npos)
                << typed;
            EXPECT_TRUE(okWhenTyped);
            EXPECT_TRUE(waitFor([&] { return said(fix.kind, fix.name) == fix.said; }))
                << said(fix.kind, fix.name).toStdString();
        }
        // The other tracks keep what the rules make of them.
        EXPECT_EQ(said("Track", "Simon & Garfunkel Medley"), "Simon and Garfunkel Medley");
    }));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

// Without a rule file the fix is judged on the file chosen at OK: a text
// that file's rules already give is said to change nothing, and no line is added.
TEST_F(NamesFixTest, AFixThatWouldChangeNothingSaysSoAndAddsNoLine) {
    const auto rules = shippedRules();
    const std::string before = readFile(rules);
    work.write("quorvane.ini", "[Quorvane]\nAlbum=1\n");
    EXPECT_TRUE(runAsTheProgramDoes(startedWith(services(), {}), [&](CPromptDlg& window) {
        CNamesDlg& names = openNames(window);
        select("Album", "Led Zeppelin IV");
        files.choose(rules);
        bool stillOpen = false;
        whenAsked([&](QDialog& asked) {
            sayAs(asked, "Led Zeppelin 4");
            stillOpen = asked.isVisible();
            asked.reject();
        });
        button(names, "buttonFix")->click();
        EXPECT_TRUE(stillOpen) << "what was typed is kept";
    }));
    EXPECT_EQ(readFile(rules), before);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "\"Led Zeppelin IV\" is said as \"Led Zeppelin 4\" already: a "
                                   "rule for that would change nothing, so none is added.");
}

// Rules that leave nothing of a name: no rule after them could find it, and
// one for the empty text would change every name.
TEST_F(NamesFixTest, AFixOfANameTheRulesEraseIsRefusedBeforeOK) {
    const auto rules = work.write("rules.txt", "s/^Jazz$//\n");
    work.write("quorvane.ini", "[Quorvane]\nGenre=1\nUseRegExp=1\nRegExpFile=rules.txt\n");
    std::string outcome;
    bool okEnabled = true;
    EXPECT_TRUE(runAsTheProgramDoes(startedWith(services(), {}), [&](CPromptDlg& window) {
        CNamesDlg& names = openNames(window);
        select("Genre", "Jazz");
        whenAsked([&](QDialog& asked) {
            asked.findChild<QLineEdit*>("editSaid")->setText("Jass");
            outcome = asked.findChild<QLabel*>("labelOutcome")->text().toStdString();
            okEnabled = asked.findChild<QPushButton*>("buttonOk")->isEnabled();
            asked.reject();
        });
        button(names, "buttonFix")->click();
    }));
    EXPECT_NE(outcome.find("leave nothing of this name"), std::string::npos) << outcome;
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(readFile(rules), "s/^Jazz$//\n");
}

// A rule file of installed software: the Fix window itself names the copy
// the rule goes to, and OK makes it without asking again.
TEST_F(NamesFixTest, TheFixWindowNamesTheCopyTheRuleGoesTo) {
    const ScopedVariable config("XDG_CONFIG_HOME", (work / "config").string());
    const auto installed = work.write("share/quorvane/pronunciation.txt", "s/Jazz/Djazz/\n");
    work.write("quorvane.ini", "[Quorvane]\nGenre=1\nUseRegExp=1\nRegExpFile=" +
                                   installed.string() + "\n");
    PromptServices withData = services();
    withData.dataFolder = installed.parent_path();
    const auto copy = work / "config" / "quorvane" / "pronunciation.txt";
    std::string what;
    EXPECT_TRUE(runAsTheProgramDoes(startedWith(withData, {}), [&](CPromptDlg& window) {
        CNamesDlg& names = openNames(window);
        select("Genre", "Rock");
        whenAsked([&](QDialog& asked) {
            what = asked.findChild<QLabel*>("labelWhat")->text().toStdString();
            sayAs(asked, "Rok");
        });
        button(names, "buttonFix")->click();
    }));
    EXPECT_EQ(what.rfind("On OK the rule is added to " + copy.string() + ", a copy of " +
                             installed.string() + " made now, because it is one of the files "
                                                  "of installed software",
                         0),
              0u)
        << what;
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    EXPECT_EQ(readFile(copy), "s/Jazz/Djazz/\ns/(?<!\\w)Rock(?!\\w)/Rok/g\n");
    EXPECT_EQ(readFile(installed), "s/Jazz/Djazz/\n");
}

// --- Orphaned prompts ----------------------------------------------------------

// A prompt this program made, recorded as such.
void recordPrompt(PromptRecord& record, const std::filesystem::path& file) {
    std::ofstream(file) << "RIFF made here";
    const auto facts = PromptRecord::factsAt(AT_FDCWD, file.string());
    ASSERT_TRUE(facts);
    const std::string name = file.filename().string();
    record.put({name, "0123456789abcdef", facts->size, facts->mtimeNs,
                name.substr(0, name.size() - 4), "voice", Hash64::hexOf("RIFF made here"), ""});
}

TEST_F(NamesFixTest, RemoveOrphanedPromptsJudgesTheDriveAsItIsNow) {
    const std::filesystem::path tts = drive / "TTS";
    const std::string identity = FolderIdentity::of(tts);
    PromptRecord record(identity);
    recordPrompt(record, tts / "Take Five.wav");
    for (int i = 1; i <= 9; ++i)
        recordPrompt(record, tts / ("Old " + std::to_string(i) + ".wav"));
    record.save(PromptRecord::fileFor(identity));
    work.write("quorvane.ini",
               "[Quorvane]\nPlaylist=1\nTrack=1\nArtist=1\nAlbum=1\nGenre=1\n");
    EXPECT_TRUE(runAsTheProgramDoes(startedWith(services(), {}), [&](CPromptDlg& window) {
        CNamesDlg& names = openNames(window);
        messages.setNextAnswer(MessageAnswer::Cancel);
        button(names, "buttonRemoveOrphans")->click();
        ASSERT_EQ(messages.texts().size(), 1u);
        const std::string first = messages.texts()[0];
        EXPECT_EQ(first.rfind("Remove 9 prompts from " + tts.string(), 0), 0u) << first;
        EXPECT_NE(first.find("\n    Old 1.wav\n"), std::string::npos) << first;
        EXPECT_NE(first.find("\n    and 1 more\n"), std::string::npos) << first;
        EXPECT_EQ(first.find("Take Five"), std::string::npos) << first;

        // Renamed in the database by another program, with the window open.
        std::string database = readFile(drive / "artist.db");
        database.replace(database.find("Take Five"), 9, "Take Six");
        work.write("drive/artist.db", database);
        button(names, "buttonRemoveOrphans")->click(); // answered OK
        ASSERT_TRUE(waitFor([&] { return messages.texts().size() >= 3; }));
        EXPECT_EQ(messages.texts()[1].rfind("Remove 10 prompts from ", 0), 0u)
            << messages.texts()[1];
        EXPECT_NE(messages.texts()[1].find("\n    and 2 more\n"), std::string::npos);
        EXPECT_EQ(messages.texts()[2], "Removed 10 of 10 orphaned prompts.");
    }));
    EXPECT_FALSE(std::filesystem::exists(tts / "Take Five.wav"));
    EXPECT_FALSE(std::filesystem::exists(tts / "Old 9.wav"));
}

// --- Fitting and staying in front ------------------------------------------------

TEST_F(NamesFixTest, TheNamesWindowFitsASmallScreenAndKeepsItsDialogsInFront) {
    work.write("quorvane.ini", "[Quorvane]\nPlaylist=1\nTrack=1\nArtist=1\nAlbum=1\nGenre=1\n");
    EXPECT_TRUE(runAsTheProgramDoes(startedWith(services(), {}), [&](CPromptDlg& window) {
        CNamesDlg& names = openNames(window);
        // A 1024x768 screen, less a window frame and a panel.
        EXPECT_LE(names.minimumSizeHint().width(), 1000);
        EXPECT_LE(names.minimumSizeHint().height(), 700);
        names.resize(1000, 700);
        QApplication::processEvents();
        EXPECT_LE(names.width(), 1000);

        select("Genre", "Jazz");
        files.choose(work / "jazz.wav");
        button(names, "buttonSaveWav")->click();
        ASSERT_FALSE(files.owners.empty());
        EXPECT_EQ(files.owners.back(), &names);
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(work / "jazz.wav"); }));
        EXPECT_TRUE(waitFor([&] {
            return names.findChild<QLabel*>("labelStatus")->text() ==
                   QString::fromStdString("Saved " + (work / "jazz.wav").string());
        }));
        EXPECT_TRUE(window.findChild<QLabel*>("labelStatus")->text().isEmpty());

        // No rule file yet: the fix asks for one in front of the Names window.
        const std::size_t asked = files.owners.size();
        whenAsked([](QDialog& fix) {
            sayAs(fix, "Djazz"); // the file dialog is cancelled: the fix stays open
            fix.reject();
        });
        button(names, "buttonFix")->click();
        ASSERT_EQ(files.owners.size(), asked + 1);
        EXPECT_EQ(files.owners.back(), &names);
    }));
}

struct LabelCase {
    const char* label;
    const char* field;
};

TEST_F(NamesFixTest, MaximisedTheMainWindowKeepsItsLabelsAtTheirFields) {
    EXPECT_TRUE(runAsTheProgramDoes(startedWith(services(), {}), [&](CPromptDlg& window) {
        window.resize(1920, 1080);
        QApplication::processEvents();
        ASSERT_GE(window.height(), 1000) << "the window cannot be made larger";
        for (const LabelCase& pair : {LabelCase{"labelDatabase", "editDatabase"},
                                      LabelCase{"labelOutput", "editOutput"}}) {
            SCOPED_TRACE(pair.label);
            auto* label = window.findChild<QWidget*>(pair.label);
            auto* field = window.findChild<QWidget*>(pair.field);
            const QRect labelAt(label->mapTo(&window, QPoint(0, 0)), label->size());
            const QRect fieldAt(field->mapTo(&window, QPoint(0, 0)), field->size());
            // Right above its field, as in the window's natural size.
            EXPECT_LE(fieldAt.top() - labelAt.bottom(), 12);
            EXPECT_LE(labelAt.height(), 2 * label->sizeHint().height());
        }
    }));
}

} // namespace
