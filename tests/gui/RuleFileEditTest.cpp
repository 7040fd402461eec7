// A returning user's window, started as the program starts it and run
// modally as main() runs it, loads an edit another program makes to its
// rule file, whichever way the rule file came into the window, and Go then
// uses the edited rules.
#include "FixDialogAnswers.h"
#include "PromptDlgTestSupport.h"
#include "ProgramStart.h"
#include "ScopedVariable.h"
#include "gui/CNamesDlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

using namespace quorvane;
using namespace quorvane::test;

namespace {

class RuleFileEditTest : public SampleDrivePromptDlgTest {
protected:
    // Appends a rule as `echo ... >> file` does, and waits until the window
    // has it (or gives up), then runs Go in Debug Output mode and answers
    // the debug file.
    std::string editThenGo(CPromptDlg& window, const std::filesystem::path& ruleFile) {
        // The debug file in a folder of its own: choosing it moves the
        // working folder, where a bare rule-file name must not be looked for.
        std::filesystem::create_directories(work / "out");
        files.choose(work / "out" / "debug.txt");
        window.findChild<QPushButton*>("buttonDebugFile")->click();
        window.findChild<QCheckBox*>("checkDebugOutput")->setChecked(true);
        const std::size_t before = window.substitutions().rules().size();
        std::ofstream(ruleFile, std::ios::app) << "s/^(.*)$/Zed $1/\n";
        EXPECT_TRUE(waitFor([&] { return window.substitutions().rules().size() == before + 1; },
                            5000))
            << "the edit of " << ruleFile << " was not loaded";
        window.findChild<QPushButton*>("buttonGo")->click();
        return readFile(work / "out" / "debug.txt");
    }

    std::filesystem::path config = work / "config";
    const ScopedVariable configHome{"XDG_CONFIG_HOME", config.string()};
};

struct StartCase {
    const char* how;
    QStringList arguments;
    const char* settingsFile; // in `work`
    const char* ruleFile;     // in `work`
    const char* stored;       // RegExpFile as saved; "*" is the rule file's full path
};

const StartCase kStarts[] = {
    {"from the working folder, a bare name", {}, "quorvane.ini", "rules.txt", "rules.txt"},
    {"from the menu, a full path elsewhere",
     {"--settings-in-config-home"},
     "config/quorvane/quorvane.ini",
     "elsewhere/rules.txt",
     "*"},
    {"from the menu, a bare name beside the settings",
     {"--settings-in-config-home"},
     "config/quorvane/quorvane.ini",
     "config/quorvane/rules.txt",
     "rules.txt"},
};

TEST_F(RuleFileEditTest, AnEditOfTheStoredRuleFileReachesGo) {
    for (const StartCase& start : kStarts) {
        SCOPED_TRACE(start.how);
        const auto ruleFile = work.write(start.ruleFile, "s/Jazz/Djazz/\n");
        const std::string stored = std::string(start.stored) == "*" ? ruleFile.string()
                                                                   : std::string(start.stored);
        work.write(start.settingsFile,
                   "[Quorvane]\nGenre=1\nUseRegExp=1\nRegExpFile=" + stored + "\n");
        std::string written;
        EXPECT_TRUE(runAsTheProgramDoes(startedWith(services(), start.arguments),
                                        [&](CPromptDlg& window) {
                                            ASSERT_EQ(window.substitutions().rules().size(), 1u);
                                            written = editThenGo(window, ruleFile);
                                        }));
        EXPECT_NE(written.find("Zed Djazz\n"), std::string::npos) << written;
        EXPECT_NE(written.find("Zed Rock\n"), std::string::npos) << written;
        std::filesystem::remove(start.settingsFile);
        std::filesystem::current_path(work.path());
    }
}

TEST_F(RuleFileEditTest, ARuleFileChosenWithTheButtonIsWatched) {
    work.write("quorvane.ini", "[Quorvane]\nGenre=1\nUseRegExp=1\n");
    const auto ruleFile = work.write("chosen/rules.txt", "s/Jazz/Djazz/\n");
    std::string written;
    EXPECT_TRUE(runAsTheProgramDoes(startedWith(services(), {}), [&](CPromptDlg& window) {
        files.choose(ruleFile);
        window.findChild<QPushButton*>("buttonRuleFile")->click();
        ASSERT_EQ(window.substitutions().rules().size(), 1u);
        written = editThenGo(window, ruleFile);
    }));
    EXPECT_NE(written.find("Zed Rock\n"), std::string::npos) << written;
}

// An installed rule file is copied by the first fix; the copy is the rule
// file from then on, and the one watched.
TEST_F(RuleFileEditTest, TheCopyAFixMadeIsWatched) {
    const auto installed = work.write("share/quorvane/pronunciation.txt", "s/Jazz/Djazz/\n");
    work.write("quorvane.ini",
               "[Quorvane]\nGenre=1\nUseRegExp=1\nRegExpFile=" + installed.string() + "\n");
    PromptServices withData = services();
    withData.dataFolder = installed.parent_path();
    const auto copy = config / "quorvane" / "pronunciation.txt";
    std::string written;
    EXPECT_TRUE(runAsTheProgramDoes(startedWith(withData, {}), [&](CPromptDlg& window) {
        window.findChild<QPushButton*>("buttonNames")->click();
        CNamesDlg* names = window.namesWindow();
        ASSERT_TRUE(waitFor([names] { return !names->fillingList(); }));
        auto* table = names->findChild<QTableView*>("tableNames");
        bool found = false;
        for (int row = 0; row < table->model()->rowCount() && !found; ++row)
            if (table->model()->index(row, 1).data() == "Pop") {
                table->setFocus();
                table->selectRow(row);
                found = true;
            }
        ASSERT_TRUE(found);
        whenAsked([](QDialog& asked) { sayAs(asked, "Popp"); });
        names->findChild<QPushButton*>("buttonFix")->click();
        ASSERT_TRUE(std::filesystem::exists(copy));
        ASSERT_EQ(window.substitutions().ruleFileName(), copy.string());
        names->close();
        written = editThenGo(window, copy);
    }));
    EXPECT_NE(written.find("Zed Popp\n"), std::string::npos) << written;
    EXPECT_EQ(readFile(installed), "s/Jazz/Djazz/\n");
}

// Shows each box as a modal window of its own, as the real boxes are, and
// runs `whileShown` inside the first one.
class ModalMessageBox : public MessageBox {
public:
    MessageAnswer show(const std::string& text, unsigned, const std::string& = {}) override {
        texts.push_back(text);
        QDialog box;
        QTimer::singleShot(0, [&] {
            if (auto action = std::exchange(whileShown, {}))
                action();
            box.accept();
        });
        box.exec();
        return MessageAnswer::Ok;
    }

    std::function<void()> whileShown;
    std::vector<std::string> texts;
};

// A box a failing rule opens runs its own modal loop from inside the rules:
// the edit waits until it is closed, and is loaded then.
TEST_F(RuleFileEditTest, AnEditWaitsWhileABoxOfTheRulesIsOpen) {
    const auto ruleFile = work.write("rules.txt", "s/Jazz/Djazz/\ns/Rock/die \"no\\n\"/e\n");
    work.write("quorvane.ini", "[Quorvane]\nGenre=1\nUseRegExp=1\nRegExpFile=rules.txt\n");
    ModalMessageBox boxes;
    std::size_t rulesWhileShown = 0;
    boxes.whileShown = [&] {
        std::ofstream(ruleFile, std::ios::app) << "s/Pop/Popp/\n";
        QTest::qWait(700); // the watcher reports and settles
    };
    EXPECT_TRUE(runAsTheProgramDoes(
        startedWith(withMessages(boxes, services()), {}), [&](CPromptDlg& window) {
            boxes.whileShown = [&, edit = boxes.whileShown] {
                edit();
                rulesWhileShown = window.substitutions().rules().size();
            };
            window.findChild<QPlainTextEdit*>("editSample")->setPlainText("Rock");
            window.findChild<QPushButton*>("buttonSample")->click();
            EXPECT_EQ(rulesWhileShown, 2u) << "the rules changed under the failing rule's box";
            EXPECT_TRUE(waitFor([&] { return window.substitutions().rules().size() == 3u; }));
        }));
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_NE(boxes.texts[0].find("Substitution failure with: s/Rock/"), std::string::npos)
        << boxes.texts[0];
}

} // namespace
