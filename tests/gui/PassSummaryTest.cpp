// The box that ends a pass, as the program shows it: Enter closes it, and
// the output folder opens only on its own button.
#include "MessageBoxWatch.h"
#include "PromptDlgTestSupport.h"
#include "ProgramStart.h"
#include "gui/QtMessageBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

using PassSummaryTest = SampleDrivePromptDlgTest;

// One way to answer the summary box, paired with whether it should open the output folder; the
// test runs a whole pass for each.
struct Answer {
    const char* how;
    std::function<void(QMessageBox&)> press;
    bool opensFolder;
};

const Answer kAnswers[] = {
    {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
    {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
    {"its button",
     [](QMessageBox& box) { box.findChild<QPushButton*>("buttonAction")->click(); }, true},
};

TEST_F(PassSummaryTest, EnterClosesTheSummaryAndTheFolderOpensOnItsOwnButton) {
    // Written before the loop because every round builds a new window, which initialises from its
    // settings file.
    work.write("quorvane.ini", "[Quorvane]\nGenre=1\nAlwaysReplace=1\n");
    QtMessageBox boxes;
    const PromptServices real = withMessages(boxes, services());
    for (const Answer& answer : kAnswers) {
        SCOPED_TRACE(answer.how);
        // The list outlives a round, so clearing it makes the size checked below this round's own
        // count, whatever the order of the answers.
        openedFolders.clear();
        // Filled while the box is open and checked after the window has closed; if no box appears
        // they stay empty and the checks fail.
        QString defaultButton, offered, text;
        EXPECT_TRUE(runAsTheProgramDoes(startedWith(real, {}), [&](CPromptDlg& window) {
            const MessageBoxWatch watch([&](QMessageBox& box) {
                text = box.text();
                // The mnemonic marker is dropped before comparing, and a missing default button
                // gives an empty string instead of a null dereference.
                defaultButton = box.defaultButton() ? box.defaultButton()->text().remove(QChar('&')) : QString();
                if (auto* action = box.findChild<QPushButton*>("buttonAction"))
                    offered = action->text();
                // Comes last, since the answer closes the box that was just read.
                answer.press(box);
            });
            window.findChild<QPushButton*>("buttonGo")->click();
        }));
        EXPECT_TRUE(text.startsWith("Generation finished.")) << text.toStdString();
        EXPECT_EQ(defaultButton.toStdString(), "Close");
        EXPECT_EQ(offered.toStdString(), "Open Output Folder");
        EXPECT_EQ(openedFolders.size(), answer.opensFolder ? 1u : 0u);
    }
}

} // namespace
