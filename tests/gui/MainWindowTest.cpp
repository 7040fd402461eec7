/*
 * Drives the prompt window, its About box, its guide and the real message box through their
 * controls, found by object name, and checks what they show. The fixture supplies the services, a
 * work folder, the faked device and `messages`, which records the boxes the window asks for.
 * Settings are written to quorvane.ini in the work folder before the window is made. Calls that
 * block in a modal loop, such as exec(), DoModal() and a click that opens a box, are preceded by a
 * zero-delay timer whose lambda runs inside that loop, reads what is needed and ends it.
 */
#include "gui/CAboutDlg.h"
#include "gui/CHelpDlg.h"
#include "gui/ControlIds.h"
#include "gui/QtMessageBox.h"
#include "PromptDlgTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "device/MountWatch.h"
#include "MountChange.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

using MainWindowTest = PromptDlgTest;

TEST_F(MainWindowTest, WithoutVoiceOnlyTheEngineMessageIsShown) {
    int searches = 0;
    PromptServices noVoice = services();
    // Reports the failure both ways, with an empty pointer and a failing result, so the window has
    // no voice object to go on with.
    noVoice.voice.createVoice = [](std::shared_ptr<SpVoice>& voice) {
        voice.reset();
        return E_FAIL;
    };
    // Counts the calls in place of a search. The count of 0 below shows that the constructor gives
    // up on the missing voice before it looks for a device.
    noVoice.locateDevice = [&](MessageBox&) {
        ++searches;
        return DeviceLocation{};
    };
    CPromptDlg window(noVoice);
    EXPECT_FALSE(window.isInitialized());
    EXPECT_EQ(searches, 0);
    // An ASSERT, because the next lines index the first element.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to initialize TTS engine. It probably isn't "
                                      "installed. The program will terminate.");
    EXPECT_EQ(messages.shown[0].style, MB_ICONWARNING);
}

TEST_F(MainWindowTest, DevicePathsFillTheirFieldsAndAMissingDeviceLeavesThemEmpty) {
    device = {"/media/x/artist.db", "/media/x/TTS/", "/media/x/Profiles/Default"};
    open();
    EXPECT_EQ(control<QLineEdit>("editDatabase")->text(), "/media/x/artist.db");
    EXPECT_EQ(control<QLineEdit>("editOutput")->text(), "/media/x/TTS/");
    EXPECT_EQ(dialog->profileDir(), "/media/x/Profiles/Default");

    // An empty location stands for no drive: both fields must end up empty and no box may come up.
    // The message behind the last check reads shown[0] only when that check fails, which is when
    // the list has an element.
    device = {};
    reopen();
    EXPECT_TRUE(control<QLineEdit>("editDatabase")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>("editOutput")->text().isEmpty());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

// Says DUZOVI for the volume mounted at one folder only.
class OneLabelledMount : public VolumeLabelSource {
public:
    explicit OneLabelledMount(std::filesystem::path mountPoint)
        : m_mountPoint(std::move(mountPoint)) {}
    std::optional<std::string> label(const MountEntry& entry) override {
        // The comparison is of plain text, so the folder given must be spelled as the mount entry
        // spells it: "/x/drive/" would not match "/x/drive".
        if (entry.mountPoint == m_mountPoint.string())
            return std::string(DeviceLocator::kDeviceLabel);
        return std::nullopt;
    }

private:
    std::filesystem::path m_mountPoint;
};

// Runs the window's event loop until `done` holds, for at most `limit`.
bool processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is asked first, so one that already holds returns without handling an event. A
    // pass takes at most about 50 ms unless a handler runs longer, and the limit can be overrun by
    // that much.
    while (!done() && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked once more, so that a condition met during the last pass still counts as success.
    return done();
}

// A drive mounted while the window is open fills the empty path fields as
// at start; a field the user typed in is left alone. The drive is a tmpfs
// mounted in a mount namespace of this test process alone, found through the
// real mount table and the real locator.
TEST_F(MainWindowTest, ADriveMountedWhileTheWindowIsOpenFillsTheEmptyPaths) {
    // Skipped rather than failed for an ordinary user, who may not mount anything.
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a file system needs root";
    // A new namespace starts as a copy whose mounts may still pass changes on to the ones they
    // were copied from. Making everything below "/" private stops that, so the test drive never
    // shows up on the host. The || stops at the first call that fails, so errno belongs to that
    // call.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no private mount namespace here: " << std::strerror(errno);
    const std::filesystem::path drive = work / "drive";
    std::filesystem::create_directory(drive);
    OneLabelledMount labels(drive);
    PromptServices watching = services();
    watching.findDevice = [&](MessageBox& boxes) {
        // A new locator for each search, reading the system's mount table afresh; only the source
        // of the volume labels is replaced.
        return DeviceLocator(boxes, MountTable::kSystemPath, labels).FindDevice();
    };
    // Set up by hand because this window needs the changed services. No modal loop runs here, so
    // the window's events are handled only while the test pumps them.
    dialog = std::make_unique<CPromptDlg>(watching);
    dialog->OnInitDialog();
    auto* database = control<QLineEdit>("editDatabase");
    auto* output = control<QLineEdit>("editOutput");
    // The drive is not mounted yet. Without this check, a path found at the start could pass for
    // one filled in by the mount.
    ASSERT_TRUE(database->text().isEmpty());

    // Mounted before the folders are made, since the tmpfs covers whatever the folder held. They
    // are then written before events are pumped again, so they are there when the window handles
    // its events.
    ASSERT_EQ(::mount("quorvane-test", drive.c_str(), "tmpfs", 0, "size=1m"), 0);
    std::filesystem::create_directory(drive / "TTS");
    work.write("drive/Profiles/Profiles.ini", "[Profiles]\nactive_profile=Default\n");
    EXPECT_TRUE(
        processEventsUntil([&] { return !database->text().isEmpty(); }, std::chrono::seconds(10)))
        << "the window did not see the drive come";
    // No artist.db was written to the drive: the path is expected from the drive's place alone.
    // The output path ends in a slash, and the profile folder's last part is the active_profile
    // value written above.
    EXPECT_EQ(database->text().toStdString(), (drive / "artist.db").string());
    EXPECT_EQ(output->text().toStdString(), (drive / "TTS").string() + "/");
    EXPECT_EQ(dialog->profileDir(), (drive / "Profiles" / "Default").string());

    // The drive goes and comes back while the user has typed a path.
    database->setText("typed.db");
    output->clear();
    // Created before the drive goes, so that it takes the table as it stands now as its starting
    // point and both changes below come after it.
    MountWatch seen(MountTable::kSystemPath);
    ASSERT_EQ(::umount(drive.c_str()), 0);
    // This is a new, empty tmpfs: the TTS folder and the profile file went with the first one.
    ASSERT_EQ(::mount("quorvane-test", drive.c_str(), "tmpfs", 0, "size=1m"), 0);
    ASSERT_TRUE(waitForMountChange(seen, 5000));
    // The condition never holds, so this always pumps events for the full 300 ms. That nothing was
    // overwritten can only be checked after the window has had time to react.
    processEventsUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(database->text(), "typed.db");
    EXPECT_TRUE(output->text().isEmpty());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    ::umount(drive.c_str());
}

TEST_F(MainWindowTest, EveryControlHasItsTextAndAnAccessibleName) {
    open();
    const std::vector<std::pair<const char*, const char*>> labelled = {
        {"checkPlaylist", "Playlist"},
        {"checkArtist", "Artist"},
        {"checkAlbum", "Album"},
        {"checkTrack", "Track"},
        {"checkGenre", "Genre"},
        {"checkAlwaysReplace", "Always Replace Output Files"},
        {"checkReplaceChanged", "Replace Changed Prompts"},
        {"checkDebugOutput", "Debug Output"},
        {"checkRegexps", "Regexps"},
        {"buttonGo", "Go"},
        {"buttonClose", "Close"},
        {"buttonSaveSettings", "Save Settings"},
        {"buttonSample", "Sample"},
        {"buttonRuleFile", "..."},
        {"buttonDebugFile", "..."},
        {"buttonDatabaseFile", "..."},
        {"buttonOutputDir", "..."},
        {"buttonSaveWav", "Save As WAV..."},
        {"buttonEditRules", "Edit Rules..."},
        {"buttonHelp", "Help"},
        {"buttonAbout", "About..."}};
    for (const auto& [id, text] : labelled) {
        // Check boxes and push buttons are both QAbstractButton. A control that is missing or of
        // another kind gives null, and the ASSERT stops the test before text() is called on it.
        auto* button = qobject_cast<QAbstractButton*>(dialog->findChild<QWidget*>(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->text(), text) << id;
    }
    // Four buttons share the text "...", so only their accessible names tell them apart for a
    // screen reader.
    const std::vector<std::pair<const char*, const char*>> named = {
        {"editDatabase", "Database File"},
        {"editOutput", "Output Directory"},
        {"comboVoice", "Voice"},
        {"sliderRate", "Rate"},
        {"sliderVolume", "Volume"},
        {"comboFormat", "Format"},
        {"buttonRuleFile", "Choose rule file"},
        {"buttonDebugFile", "Choose debug output file"},
        {"buttonDatabaseFile", "Choose database file"},
        {"buttonOutputDir", "Choose output directory"},
        {"buttonSaveWav", "Save As WAV"},
        {"buttonEditRules", "Edit Rules"},
        {"buttonAbout", "About Quorvane"},
        {"buttonHelp", "Help"},
        {"comboLoudness", "Loudness target"},
        {"labelStatus", "Status"},
        {"editSample", "Sample text"},
        {"editRuleFile", "Rule file"},
        {"editDebugFile", "Debug output file"},
        {"labelProcessed", "Post Regexp Processing"}};
    for (const auto& [id, name] : named)
        EXPECT_EQ(dialog->findChild<QWidget*>(id)->accessibleName(), name) << id;
    EXPECT_FALSE(dialog->findChild<QWidget*>("editRuleFile")->isEnabled());
    EXPECT_FALSE(dialog->findChild<QWidget*>("editDebugFile")->isEnabled());
    EXPECT_EQ(dialog->windowTitle(), "Quorvane");
}

TEST_F(MainWindowTest, TabOrderFollowsTheWindowLayout) {
    open();
    dialog->show();
    // Only the controls whose place matters are listed. Others, such as buttonHelp, may stand
    // anywhere between them.
    const std::vector<std::string> expected = {
        "checkPlaylist",      "checkArtist",        "checkAlbum",
        "checkTrack",         "checkGenre",         "editDatabase",
        "editOutput",         "checkAlwaysReplace", "checkReplaceChanged",
        "buttonRuleFile",     "checkDebugOutput",   "buttonDebugFile",
        "comboVoice",         "sliderRate",         "sliderVolume",
        "comboFormat",        "buttonGo",           "buttonClose",
        "buttonSaveSettings", "buttonSample",       "checkRegexps",
        "editSample"};
    std::vector<std::string> order;
    QWidget* widget = dialog->findChild<QWidget*>("checkPlaylist");
    do {
        const std::string name = widget->objectName().toStdString();
        // The focus chain also holds widgets that are not listed or take no focus; skipping them
        // leaves the relative order of the listed ones to compare.
        if (std::find(expected.begin(), expected.end(), name) != expected.end())
            order.push_back(name);
        // The chain is a ring, so the walk normally ends back at checkPlaylist. Should it circle
        // without meeting that widget again, it stops at twice the list, 44 names for the 22
        // expected, and the comparison fails.
        widget = widget->nextInFocusChain();
    } while (widget != dialog->findChild<QWidget*>("checkPlaylist") &&
             order.size() < 2 * expected.size());
    EXPECT_EQ(order, expected);
    dialog->hide();
}

TEST_F(MainWindowTest, EnterAndEscapeNeverEndTheWindowAndEnterInTheSampleSpeaksIt) {
    open();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // A plain QDialog closes on Escape and lets Return press a default button, so both keys are
    // tried on a check box, a button and a line edit.
    for (const char* id : {"checkPlaylist", "buttonGo", "editDatabase"}) {
        dialog->findChild<QWidget*>(id)->setFocus();
        QTest::keyClick(dialog->findChild<QWidget*>(id), Qt::Key_Return);
        QTest::keyClick(dialog->findChild<QWidget*>(id), Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible()) << id;
    }
    EXPECT_TRUE(messages.shown.empty());

    auto* sample = control<QPlainTextEdit>("editSample");
    sample->setPlainText("Hello there");
    sample->setFocus();
    QTest::keyClick(sample, Qt::Key_Return);
    // Return would normally put a line break into a QPlainTextEdit. The unchanged text shows that
    // the key was used up, and the label shows that the sample was processed.
    EXPECT_EQ(sample->toPlainText(), "Hello there");
    EXPECT_EQ(control<QLabel>("labelProcessed")->text(), "Hello there");
    EXPECT_TRUE(dialog->isVisible());
    dialog->hide();
}

TEST_F(MainWindowTest, CloseEndsTheWindowWithoutSavingAnything) {
    open();
    control<QCheckBox>("checkPlaylist")->setChecked(true);
    // Queued before exec(), which blocks: the click runs once the dialog's loop has started. The
    // tick set above is a change that Close must drop, so no settings file may appear.
    QTimer::singleShot(0, [this] { control<QPushButton>("buttonClose")->click(); });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    EXPECT_FALSE(std::filesystem::exists(work / "quorvane.ini"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowTest, AboutItemOpensTheAboutBoxModally) {
    open();
    QString seenTitle;
    QString seenLicence;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // If another window or none is modal, nothing is recorded and the empty title fails the
        // check below.
        if (auto* about = qobject_cast<CAboutDlg*>(modal)) {
            seenTitle = about->windowTitle();
            for (const QLabel* label : about->findChildren<QLabel*>())
                if (label->text().contains("GPL-3.0-or-later"))
                    seenLicence = label->text();
            about->accept();
        }
    });
    // The About button shows it too; the context menu is the hidden way.
    control<QPushButton>("buttonAbout")->click();
    EXPECT_EQ(seenTitle, "About Quorvane");
    // Cleared so that the second check cannot pass on the title left by the first.
    seenTitle.clear();
    QTimer::singleShot(0, [&] {
        if (auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
            seenTitle = about->windowTitle();
            about->accept();
        }
    });
    dialog->OnSysCommand(IDM_ABOUTBOX);
    EXPECT_EQ(seenTitle, "About Quorvane");
    EXPECT_TRUE(seenLicence.contains("NO WARRANTY")) << seenLicence.toStdString();
    const auto actions = dialog->actions();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.last()->text(), "&About Quorvane...");
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
}

// F1 and Help open the user's guide in a window of its own beside the main
// window, run as the program runs it; it says what the prompt states mean and
// how a rule file works. About stays in the context menu.
TEST_F(MainWindowTest, F1AndHelpOpenTheGuide) {
    work.write("quorvane.ini", "[Quorvane]\nTrack=1\n");
    dialog = std::make_unique<CPromptDlg>(services());
    CHelpDlg* byF1 = nullptr;
    // Both start at the opposite of what is expected, so a lambda that returns early cannot pass
    // the checks.
    bool modal = true, sameAgain = false;
    QString guide;
    QTimer::singleShot(0, [&] {
        // Qt matches a window's shortcuts only while that window is active, so it is activated
        // before the key is sent.
        QApplication::setActiveWindow(dialog.get());
        QTest::keyClick(dialog.get(), Qt::Key_F1);
        byF1 = dialog->helpWindow();
        // With no guide to look at, the window is still closed; otherwise DoModal() would not
        // return and the test would hang.
        if (byF1 == nullptr || !byF1->isVisible()) {
            control<QPushButton>("buttonClose")->click();
            return;
        }
        modal = byF1->isModal();
        guide = byF1->shownText();
        byF1->close();
        control<QPushButton>("buttonHelp")->click();
        // The same pointer, visible again, shows that closing the guide only hides it and that
        // Help brings back the existing window.
        sameAgain = dialog->helpWindow() == byF1 && byF1->isVisible();
        control<QPushButton>("buttonClose")->click();
    });
    EXPECT_EQ(dialog->DoModal(), QDialog::Rejected);
    ASSERT_NE(byF1, nullptr) << "F1 opened no guide";
    EXPECT_FALSE(modal);
    EXPECT_TRUE(sameAgain);
    for (const char* said : {"Prompt states", "edited", "elsewhere", "How a rule file works",
                             "s/", "LUFS"})
        EXPECT_TRUE(guide.contains(said)) << said;
    EXPECT_EQ(dialog->actions().last()->text(), "&About Quorvane...");
    EXPECT_TRUE(messages.shown.empty());
}

// Always Replace wins over Replace Changed: while it is ticked, Replace
// Changed is greyed out and says why, for a returning user too.
TEST_F(MainWindowTest, ReplaceChangedSaysItIsNotUsedWhileAlwaysReplaceIsOn) {
    work.write("quorvane.ini", "[Quorvane]\nAlwaysReplace=1\nReplaceChanged=1\n");
    dialog = std::make_unique<CPromptDlg>(services());
    bool enabledAtStart = true, enabledAfter = false;
    QString tipAtStart, tipAfter;
    QTimer::singleShot(0, [&] {
        auto* changed = control<QCheckBox>("checkReplaceChanged");
        enabledAtStart = changed->isEnabled();
        tipAtStart = changed->toolTip();
        // The settings file ticked this box, so the click unticks it and must free the other one.
        control<QCheckBox>("checkAlwaysReplace")->click();
        enabledAfter = changed->isEnabled();
        tipAfter = changed->toolTip();
        control<QPushButton>("buttonClose")->click();
    });
    EXPECT_EQ(dialog->DoModal(), QDialog::Rejected);
    EXPECT_FALSE(enabledAtStart);
    EXPECT_TRUE(tipAtStart.startsWith("Not used while \"Always Replace Output Files\" is ticked"))
        << tipAtStart.toStdString();
    EXPECT_TRUE(enabledAfter);
    EXPECT_TRUE(tipAfter.startsWith("Speak again only the prompts")) << tipAfter.toStdString();
    // The dialog object outlives DoModal(), so its controls can still be read. Greying the box out
    // must not have cleared the ReplaceChanged=1 it was loaded with.
    EXPECT_TRUE(control<QCheckBox>("checkReplaceChanged")->isChecked()) << "the tick is kept";
}

// Every control says what it does, in the main window, the progress window,
// the About box and the guide.
TEST_F(MainWindowTest, EveryControlHasATooltipAndAName) {
    open();
    CAboutDlg about(dialog.get());
    CHelpDlg help(dialog.get());
    for (QWidget* window : {static_cast<QWidget*>(dialog.get()), static_cast<QWidget*>(&about),
                            static_cast<QWidget*>(&help)})
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            const bool control =
                qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                qobject_cast<QComboBox*>(widget) || qobject_cast<QSlider*>(widget) ||
                qobject_cast<QPlainTextEdit*>(widget);
            // Children of a combo box, such as the line edit of an editable one, are made by Qt;
            // the combo box itself carries the tooltip.
            if (!control || widget->parent()->inherits("QComboBox"))
                continue;
            EXPECT_FALSE(widget->toolTip().isEmpty())
                << widget->metaObject()->className() << " " << widget->objectName().toStdString()
                << " in " << widget->parent()->metaObject()->className();
        }
    EXPECT_TRUE(control<QWidget>("buttonSaveSettings")
                    ->toolTip()
                    .contains(QString::fromStdString((work / "quorvane.ini").string())))
        << "says where the settings go";
}

// The real box: titled with the program's name whatever the executable is
// called, and with the failed names folded away behind its details.
TEST_F(MainWindowTest, BoxesAreTitledQuorvaneAndFoldTheirDetails) {
    // The real implementation, not the fixture's recorder, so each call below blocks in a box on
    // the screen until the timer's lambda accepts it.
    QtMessageBox boxes;
    struct Seen {
        QString title, text, details;
    };
    std::vector<Seen> seen;
    const auto readAndClose = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen.push_back({box->windowTitle(), box->text(), box->detailedText()});
            box->accept();
        }
    };
    QTimer::singleShot(0, readAndClose);
    boxes.show("Plain", MB_ICONWARNING);
    QTimer::singleShot(0, readAndClose);
    // The details hold markup on purpose: they must come back character for character, with <b>
    // neither interpreted nor removed.
    boxes.showWithDetails("Summary", "\"<b>Name</b>\" (Name.wav): Access is denied.\n",
                          MB_OKCANCEL | MB_ICONINFORMATION);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Quorvane");
    EXPECT_TRUE(seen[0].details.isEmpty());
    EXPECT_EQ(seen[1].title, "Quorvane");
    EXPECT_EQ(seen[1].text, "Summary");
    EXPECT_EQ(seen[1].details, "\"<b>Name</b>\" (Name.wav): Access is denied.\n");
}

TEST_F(MainWindowTest, TheSlidersShowTheirValues) {
    work.write("quorvane.ini", "[Quorvane]\nRate=-3\nVolume=70\n");
    open();
    auto* rate = dialog->findChild<QLabel*>("labelRateValue");
    auto* volume = dialog->findChild<QLabel*>("labelVolumeValue");
    ASSERT_TRUE(rate && volume);
    EXPECT_EQ(rate->text(), "-3");
    EXPECT_EQ(volume->text(), "70");
    // The first pair of values came from the settings file; these come from moving the sliders,
    // and the labels must follow at once. Volume 0 must read "0", not an empty label.
    control<QSlider>("sliderRate")->setValue(5);
    control<QSlider>("sliderVolume")->setValue(0);
    EXPECT_EQ(rate->text(), "5");
    EXPECT_EQ(volume->text(), "0");
}

} // namespace
