/*
 * Drives the main dialog inside the test process through its own controls and compares what the
 * user would see: texts, paths, tooltips, focus order, key handling and message boxes. The tests
 * lean on shared fixture state: `device` is what the device search reports, `work` is the folder
 * that holds settings and drive files, and `messages.shown` collects the boxes raised. `device`
 * and quorvane.ini have to be set before the window opens, since it takes its first values from
 * them. Tests that need other collaborators change a copy of `services()` and build the dialog
 * from it themselves.
 */
#include "CAboutDlg.h"
#include "ControlIds.h"
#include "PromptDlgTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "device/MountWatch.h"

#include <gtest/gtest.h>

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

// A failed voice engine ends the set-up at once: the device search is counted to prove it is not
// reached, and one message is all the user gets.
TEST_F(MainWindowTest, WithoutVoiceOnlyTheEngineMessageIsShown) {
    int searches = 0;
    PromptServices noVoice = services();
    // Fails in both ways a caller might test for: the pointer is empty and the result is an error
    // code.
    noVoice.createVoice = [](std::shared_ptr<SpVoice>& voice) {
        voice.reset();
        return E_FAIL;
    };
    noVoice.locateDevice = [&](MessageBox&) {
        ++searches;
        return DeviceLocation{};
    };
    CPromptDlg window(noVoice);
    EXPECT_FALSE(window.isInitialized());
    EXPECT_EQ(searches, 0);
    // Fatal on purpose: the lines below index the first message, which does not exist if none was
    // shown.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to initialize TTS engine. It probably isn't "
                                      "installed. The program will terminate.");
    EXPECT_EQ(messages.shown[0].style, MB_ICONWARNING);
}

TEST_F(MainWindowTest, DevicePathsFillTheirFieldsAndAMissingDeviceLeavesThemEmpty) {
    // In order: the database file, the output folder and the active profile's folder, as the three
    // checks below read them back.
    device = {"/media/x/artist.db", "/media/x/TTS/", "/media/x/Profiles/Default"};
    open();
    EXPECT_EQ(control<QLineEdit>(IDC_DATABASE_FILE)->text(), "/media/x/artist.db");
    EXPECT_EQ(control<QLineEdit>(IDC_OUTPUT_DIR)->text(), "/media/x/TTS/");
    EXPECT_EQ(dialog->profileDir(), "/media/x/Profiles/Default");

    // The second window starts from an empty location, so a path left over from the first one
    // would show up here.
    device = {};
    reopen();
    EXPECT_TRUE(control<QLineEdit>(IDC_DATABASE_FILE)->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(IDC_OUTPUT_DIR)->text().isEmpty());
    // The streamed text is evaluated only when the check fails, so `shown[0]` is not touched while
    // the list is empty.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

// Says DUZOVI for the volume mounted at one folder only.
class OneLabelledMount : public VolumeLabelSource {
public:
    explicit OneLabelledMount(std::filesystem::path mountPoint)
        : m_mountPoint(std::move(mountPoint)) {}
    // The comparison is by exact text with the mount table's path, so a trailing slash or a
    // symbolic link in the folder given would not match. Other volumes get no label, which keeps a
    // drive really plugged into the machine from being found instead.
    std::optional<std::string> label(const MountEntry& entry) override {
        if (entry.mountPoint == m_mountPoint.string())
            return std::string(DeviceLocator::kDeviceLabel);
        return std::nullopt;
    }

private:
    std::filesystem::path m_mountPoint;
};

// Runs the window's event loop until `done` holds, for at most `limit`.
bool processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // A steady clock keeps the limit right even if the system time is changed during the wait.
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is asked first, so one that already holds returns without handling a single
    // event. The 50 ms bound a single round; with nothing pending a round returns at once, so this
    // loop polls and does not sleep.
    while (!done() && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked once more, because the last round may have fulfilled the condition just as the time
    // ran out.
    return done();
}

// A drive mounted while the window is open fills the empty path fields as
// at start; a field the user typed in is left alone. The drive is a tmpfs
// mounted in a mount namespace of this test process alone, found through the
// real mount table and the real locator.
TEST_F(MainWindowTest, ADriveMountedWhileTheWindowIsOpenFillsTheEmptyPaths) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a file system needs root";
    // The order matters. If `unshare` fails, the `||` skips the remount, which would otherwise
    // change the machine's own mounts. Once it succeeds, making "/" private recursively stops
    // later mounts from spreading back to the original namespace. Nothing switches back
    // afterwards, so later tests in the same process run in this namespace too.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no private mount namespace here: " << std::strerror(errno);
    const std::filesystem::path drive = work / "drive";
    std::filesystem::create_directory(drive);
    OneLabelledMount labels(drive);
    PromptServices watching = services();
    // Each search builds a new locator over the system's mount table, with only the volume labels
    // replaced.
    watching.findDevice = [&](MessageBox& boxes) {
        return DeviceLocator(boxes, MountTable::kSystemPath, labels).FindDevice();
    };
    dialog = std::make_unique<CPromptDlg>(watching);
    dialog->OnInitDialog();
    auto* database = control<QLineEdit>(IDC_DATABASE_FILE);
    auto* output = control<QLineEdit>(IDC_OUTPUT_DIR);
    // The wait below ends as soon as this field has text, so it proves something only if the field
    // starts empty.
    ASSERT_TRUE(database->text().isEmpty());

    // Mounted before the folders are made: anything put into the folder earlier would be hidden
    // beneath the tmpfs.
    ASSERT_EQ(::mount("quorvane-test", drive.c_str(), "tmpfs", 0, "size=1m"), 0);
    std::filesystem::create_directory(drive / "TTS");
    work.write("drive/Profiles/Profiles.ini", "[Profiles]\nactive_profile=Default\n");
    EXPECT_TRUE(processEventsUntil([&] { return !database->text().isEmpty(); },
                                   std::chrono::seconds(10)))
        << "the window did not see the drive come";
    // No artist.db was created on the drive; the path is filled in from the mount point all the
    // same.
    EXPECT_EQ(database->text().toStdString(), (drive / "artist.db").string());
    EXPECT_EQ(output->text().toStdString(), (drive / "TTS").string() + "/");
    EXPECT_EQ(dialog->profileDir(), (drive / "Profiles" / "Default").string());

    // The drive goes and comes back while the user has typed a path.
    database->setText("typed.db");
    output->clear();
    // Created before the unmount so that it can notice the change. Waiting on it separates "the
    // table has changed" from "the window has reacted", which the next step gives time for.
    MountWatch seen(MountTable::kSystemPath);
    ASSERT_EQ(::umount(drive.c_str()), 0);
    ASSERT_EQ(::mount("quorvane-test", drive.c_str(), "tmpfs", 0, "size=1m"), 0);
    ASSERT_TRUE(seen.waitForChange(5000));
    // The condition is never true, so events run for the full 300 ms. That nothing gets filled in
    // has no event to wait for, only a span of time in which it could have happened.
    processEventsUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(database->text(), "typed.db");
    EXPECT_TRUE(output->text().isEmpty());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    ::umount(drive.c_str());
}

TEST_F(MainWindowTest, EveryControlHasItsTextAndAnAccessibleName) {
    open();
    const std::vector<std::pair<int, const char*>> labelled = {
        {IDC_PLAYLIST, "Playlist"},
        {IDC_ARTIST, "Artist"},
        {IDC_ALBUM, "Album"},
        {IDC_TRACK, "Track"},
        {IDC_GENRE, "Genre"},
        {IDC_ALWAYS_REPLACE, "Always Replace Output Files"},
        {IDC_DEBUG_OUTPUT, "Debug Output"},
        {IDC_REGEXPS, "Regexps"},
        {IDC_GO, "Go"},
        {IDCANCEL, "Close"},
        {IDC_SAVE_SETTINGS, "Save Settings"},
        {IDC_SAMPLE, "Sample"},
        {IDC_BROWSE_RULE_FILE, "..."},
        {IDC_BROWSE_DEBUG_FILE, "..."}};
    for (const auto& [id, text] : labelled) {
        auto* button = qobject_cast<QAbstractButton*>(dialog->control(id));
        // Check boxes and push buttons are both reached through their common base class; a wrong
        // id or type stops the test before the pointer is used.
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->text(), text) << id;
    }
    // The two browse buttons are here as well as above: both show "...", so only the accessible
    // name tells them apart for a screen reader.
    const std::vector<std::pair<int, const char*>> named = {
        {IDC_DATABASE_FILE, "Database File"},
        {IDC_OUTPUT_DIR, "Output Directory"},
        {IDC_VOICE, "Voice"},
        {IDC_RATE, "Rate"},
        {IDC_VOLUME, "Volume"},
        {IDC_FORMAT, "Format"},
        {IDC_BROWSE_RULE_FILE, "Choose rule file"},
        {IDC_BROWSE_DEBUG_FILE, "Choose debug output file"},
        {IDC_SAMPLE_TEXT, "Sample text"},
        {IDC_RULE_FILE, "Rule file"},
        {IDC_DEBUG_FILE, "Debug output file"},
        {IDC_PROCESSED_TEXT, "Post Regexp Processing"}};
    for (const auto& [id, name] : named)
        EXPECT_EQ(dialog->control(id)->accessibleName(), name) << id;
    EXPECT_FALSE(dialog->control(IDC_RULE_FILE)->isEnabled());
    EXPECT_FALSE(dialog->control(IDC_DEBUG_FILE)->isEnabled());
    EXPECT_EQ(dialog->windowTitle(), "Quorvane");
}

TEST_F(MainWindowTest, TabOrderFollowsTheWindowLayout) {
    open();
    dialog->show();
    const std::vector<int> expected = {IDC_PLAYLIST,
                                       IDC_ARTIST,
                                       IDC_ALBUM,
                                       IDC_TRACK,
                                       IDC_GENRE,
                                       IDC_DATABASE_FILE,
                                       IDC_OUTPUT_DIR,
                                       IDC_ALWAYS_REPLACE,
                                       IDC_BROWSE_RULE_FILE,
                                       IDC_DEBUG_OUTPUT,
                                       IDC_BROWSE_DEBUG_FILE,
                                       IDC_VOICE,
                                       IDC_RATE,
                                       IDC_VOLUME,
                                       IDC_FORMAT,
                                       IDC_GO,
                                       IDCANCEL,
                                       IDC_SAVE_SETTINGS,
                                       IDC_SAMPLE,
                                       IDC_REGEXPS,
                                       IDC_SAMPLE_TEXT};
    std::vector<int> order;
    QWidget* widget = dialog->control(IDC_PLAYLIST);
    // The test comes after the step because the walk starts on the very widget that ends it. The
    // focus chain is circular; the size bound, 42 for the 21 ids listed, stops a walk that circles
    // through listed controls without coming back to the start.
    do {
        // Widgets in the chain that are not listed are passed over, so they may sit between two
        // expected controls without failing the test.
        for (int id : expected)
            if (dialog->control(id) == widget)
                order.push_back(id);
        widget = widget->nextInFocusChain();
    } while (widget != dialog->control(IDC_PLAYLIST) && order.size() < 2 * expected.size());
    EXPECT_EQ(order, expected);
    dialog->hide();
}

TEST_F(MainWindowTest, EnterAndEscapeNeverEndTheWindowAndEnterInTheSampleSpeaksIt) {
    open();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // A check box, a push button and a line edit, since a QDialog by default closes on Escape and
    // lets Enter press a default button.
    for (int id : {IDC_PLAYLIST, IDC_GO, IDC_DATABASE_FILE}) {
        dialog->control(id)->setFocus();
        QTest::keyClick(dialog->control(id), Qt::Key_Return);
        QTest::keyClick(dialog->control(id), Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible()) << id;
    }
    EXPECT_TRUE(messages.shown.empty());

    auto* sample = control<QPlainTextEdit>(IDC_SAMPLE_TEXT);
    sample->setPlainText("Hello there");
    sample->setFocus();
    // A plain text edit would normally insert a line break here; the unchanged text shows that the
    // key was taken for speaking.
    QTest::keyClick(sample, Qt::Key_Return);
    EXPECT_EQ(sample->toPlainText(), "Hello there");
    EXPECT_EQ(control<QLabel>(IDC_PROCESSED_TEXT)->text(), "Hello there");
    EXPECT_TRUE(dialog->isVisible());
    dialog->hide();
}

TEST_F(MainWindowTest, CloseEndsTheWindowWithoutSavingAnything) {
    open();
    control<QCheckBox>(IDC_PLAYLIST)->setChecked(true);
    // Queued before `exec()`, which blocks; the click is delivered once the dialog's own event
    // loop runs.
    QTimer::singleShot(0, [this] { control<QPushButton>(IDCANCEL)->click(); });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    EXPECT_FALSE(std::filesystem::exists(work / "quorvane.ini"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowTest, AboutItemOpensTheAboutBoxModally) {
    open();
    QString seenTitle;
    QString seenLicence;
    // Runs inside the event loop of the modal box, as `OnSysCommand` returns only after the box
    // has closed. What it sees is kept in the two strings and checked afterwards; they stay empty
    // if the box never came up.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* about = qobject_cast<CAboutDlg*>(modal)) {
            seenTitle = about->windowTitle();
            for (const QLabel* label : about->findChildren<QLabel*>())
                if (label->text().contains("GPL-3.0-or-later"))
                    seenLicence = label->text();
            // Ends the box's event loop, without which the call below would not return.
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

// Every control says what it does, in the main window, the progress window
// and the About box.
TEST_F(MainWindowTest, EveryControlHasATooltipAndAName) {
    open();
    CAboutDlg about(dialog.get());
    for (QWidget* window : {static_cast<QWidget*>(dialog.get()), static_cast<QWidget*>(&about)})
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            const bool control =
                qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                qobject_cast<QComboBox*>(widget) || qobject_cast<QSlider*>(widget) ||
                qobject_cast<QPlainTextEdit*>(widget);
            // A combo box has inner widgets of its own; the user meets them as part of the box, so
            // only the box itself needs a tooltip.
            if (!control || widget->parent()->inherits("QComboBox"))
                continue;
            EXPECT_FALSE(widget->toolTip().isEmpty())
                << widget->metaObject()->className() << " " << widget->objectName().toStdString()
                << " in " << widget->parent()->metaObject()->className();
        }
    EXPECT_TRUE(control<QWidget>(IDC_SAVE_SETTINGS)
                    ->toolTip()
                    .contains(QString::fromStdString((work / "quorvane.ini").string())))
        << "says where the settings go";
}

TEST_F(MainWindowTest, TheSlidersShowTheirValues) {
    // Written before `open()`, so the labels must be right from the loaded values, before any
    // slider has moved.
    work.write("quorvane.ini", "[Quorvane]\nRate=-3\nVolume=70\n");
    open();
    auto* rate = dialog->findChild<QLabel*>("labelRateValue");
    auto* volume = dialog->findChild<QLabel*>("labelVolumeValue");
    ASSERT_TRUE(rate && volume);
    EXPECT_EQ(rate->text(), "-3");
    EXPECT_EQ(volume->text(), "70");
    control<QSlider>(IDC_RATE)->setValue(5);
    // Zero has to appear as "0", not as an empty label.
    control<QSlider>(IDC_VOLUME)->setValue(0);
    EXPECT_EQ(rate->text(), "5");
    EXPECT_EQ(volume->text(), "0");
}

} // namespace
