// The window in the desktop's language, run as the program runs it: its
// captions from the forms, its own texts, and Qt's words in its boxes.
#include "MessageBoxWatch.h"
#include "PromptDlgTestSupport.h"
#include "ProgramStart.h"
#include "ScopedVariable.h"
#include "gui/CFixPronunciationDlg.h"
#include "gui/CNamesDlg.h"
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
    std::string summary;    // the summary's first line, worded by the model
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
            const MessageBoxWatch watch([&](QMessageBox& box) {
                seen.summary = box.text().section('\n', 0, 0).toStdString();
                if (auto* close = box.findChild<QAbstractButton*>("buttonClose")) {
                    seen.boxClose = close->text().remove(QChar('&')).toStdString();
                    seen.closesTip = close->toolTip().toStdString();
                }
                box.reject();
            });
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
         {"Zu erstellende Dateien", "Los", "Schließen", "Schließt diese Meldung", "Erstellung abgeschlossen."}},
        {"C", "de_DE.UTF-8", {"Files to Generate", "Go", "Close", "Closes this box", "Generation finished."}},
        {nullptr, "C.UTF-8", {"Files to Generate", "Go", "Close", "Closes this box", "Generation finished."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LANGUAGE=") + (c.language ? c.language : "") + " LANG=" + c.lang);
        const Seen seen = seenIn(c.language, c.lang);
        EXPECT_EQ(seen.group, c.expected.group);
        EXPECT_EQ(seen.go, c.expected.go);
        EXPECT_EQ(seen.boxClose, c.expected.boxClose);
        EXPECT_EQ(seen.closesTip, c.expected.closesTip);
        EXPECT_EQ(seen.summary, c.expected.summary);
    }
}

// German says most things at greater length: the main window, the Names
// window and the Fix dialog must still fit a 1024x768 screen (less a window
// frame and a panel), so that no caption or button is cut.
TEST_F(WindowLanguageTest, TheWindowsFitASmallScreenInGerman) {
    const ScopedVariable languageList("LANGUAGE", nullptr);
    const ScopedVariable all("LC_ALL", nullptr);
    const ScopedVariable messagesLocale("LC_MESSAGES", nullptr);
    const ScopedVariable locale("LANG", "de_DE.UTF-8");
    ProgramLanguage::useUserLanguage(std::filesystem::path(QUORVANE_PROGRAM).parent_path());
    work.write("quorvane.ini", "[Quorvane]\nPlaylist=1\nTrack=1\nArtist=1\nAlbum=1\nGenre=1\n");
    const auto fits = [](const QWidget& shown, const char* what) {
        EXPECT_LE(shown.minimumSizeHint().width(), 1000) << what;
        EXPECT_LE(shown.minimumSizeHint().height(), 700) << what;
    };
    EXPECT_TRUE(runAsTheProgramDoes(startedWith(services(), {}), [&](CPromptDlg& window) {
        ASSERT_EQ(window.findChild<QPushButton*>("buttonGo")->text(), "Los");
        fits(window, "main window");
        window.findChild<QPushButton*>("buttonNames")->click();
        CNamesDlg* names = window.namesWindow();
        ASSERT_NE(names, nullptr);
        EXPECT_TRUE(waitFor([names] { return !names->fillingList(); }));
        fits(*names, "Names window");
        // The longest of what the Fix dialog says above its buttons.
        const std::string whatOkDoes =
            "Die Regel wird in eine Kopie der Regeldatei geschrieben, die Sie nicht ändern "
            "dürfen: /home/you/.config/quorvane/rules/pronunciation.txt";
        CFixPronunciationDlg fix("Tous les garçons et les filles", "Tous les garçons et les filles",
                                 whatOkDoes, [](const std::string&) {}, names);
        fits(fix, "Fix dialog");
    }));
}

} // namespace
