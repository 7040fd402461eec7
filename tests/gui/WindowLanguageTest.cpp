// The window in the desktop's language, run as the program runs it: its
// captions from the forms, its own texts, and Qt's words in its boxes.
#include "PromptDlgTestSupport.h"
#include "ProgramStart.h"
#include "ScopedVariable.h"
#include "gui/QtMessageBox.h"
#include "language/ProgramLanguage.h"

#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

struct Seen {
    std::string group;      // a caption from the form
    std::string go;         // a button from the form
    std::string boxClose;   // Qt's own button in the summary box
    std::string closesTip;  // the program's words for that button
};

class WindowLanguageTest : public SampleDrivePromptDlgTest {
protected:
    // Back to English, as every test program words (tests/support/EnglishPlurals.cpp).
    void TearDown() override {
        ProgramLanguage::use(std::make_unique<ProgramLanguage>(QUORVANE_BUILT_TRANSLATIONS,
                                                               std::vector<std::string>{}));
        SampleDrivePromptDlgTest::TearDown();
    }

    // The window started as main() starts it, in the language the
    // environment asks for, after one pass that ends in its summary box.
    Seen seenIn(const char* language, const char* lang) {
        const ScopedVariable languageList("LANGUAGE", language);
        const ScopedVariable all("LC_ALL", nullptr);
        const ScopedVariable messagesLocale("LC_MESSAGES", nullptr);
        const ScopedVariable locale("LANG", lang);
        ProgramLanguage::useUserLanguage(std::filesystem::path(QUORVANE_PROGRAM).parent_path());
        work.write("quorvane.ini", "[Quorvane]\nGenre=1\nAlwaysReplace=1\n");
        QtMessageBox boxes;
        Seen seen;
        EXPECT_TRUE(runAsTheProgramDoes(startedWith(withMessages(boxes, services()), {}),
                                        [&](CPromptDlg& window) {
            seen.group = window.findChild<QGroupBox*>("groupFiles")->title().toStdString();
            auto* go = window.findChild<QPushButton*>("buttonGo");
            seen.go = go->text().toStdString();
            QTimer watch;
            watch.setInterval(20);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr)
                    return;
                watch.stop();
                if (auto* close = box->findChild<QAbstractButton*>("buttonClose")) {
                    seen.boxClose = close->text().remove(QChar('&')).toStdString();
                    seen.closesTip = close->toolTip().toStdString();
                }
                box->reject();
            });
            watch.start();
            go->click();
        }));
        return seen;
    }
};

TEST_F(WindowLanguageTest, FollowsTheDesktopsLanguageAndLanguageCIsEnglish) {
    const struct {
        const char* language;
        const char* lang;
        Seen expected;
    } cases[] = {
        {nullptr, "de_DE.UTF-8",
         {"Zu erstellende Dateien", "Los", "Schließen", "Schließt diese Meldung"}},
        {"C", "de_DE.UTF-8", {"Files to Generate", "Go", "Close", "Closes this box"}},
        {nullptr, "C.UTF-8", {"Files to Generate", "Go", "Close", "Closes this box"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LANGUAGE=") + (c.language ? c.language : "") + " LANG=" + c.lang);
        const Seen seen = seenIn(c.language, c.lang);
        EXPECT_EQ(seen.group, c.expected.group);
        EXPECT_EQ(seen.go, c.expected.go);
        EXPECT_EQ(seen.boxClose, c.expected.boxClose);
        EXPECT_EQ(seen.closesTip, c.expected.closesTip);
    }
}

} // namespace
