/*
 * Drives main windows over a temporary working folder and checks what passes between quorvane.ini,
 * the controls, the voice and the rule set. A test first writes the settings and rule files, then
 * builds a window, which reads them during its initialisation, so files, device and message
 * answers that matter at start-up must be in place before that. It then works the controls or
 * calls their handlers, and looks at the widgets, the recorded boxes and the files on disk. A
 * second window in the same test stands for the next start of the program, with the settings file
 * as the link between the two. Two parameterised suites run one body over a table of stored rule
 * files.
 */
#include "PromptDlgTestSupport.h"
#include "model/SettingsKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <ostream>

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

using SettingsTest = PromptDlgTest;

// Uses the defaults a user meets with no settings file: opening must neither write one nor show a
// box, and the voice must stand at rate 0.
TEST_F(SettingsTest, FirstStartInAnEmptyFolderCreatesAndChangesNothing) {
    open();
    EXPECT_FALSE(std::filesystem::exists(work / "quorvane.ini"));
    EXPECT_EQ(dialog->settingsFile(), work.path() / "quorvane.ini");
    // Starts at a value the voice should not report, so the 0 expected below must have been
    // written by GetRate and cannot be a leftover.
    long rate = 99;
    dialog->voice()->GetRate(rate);
    EXPECT_EQ(rate, 0);
    for (const char* id :
         {"checkPlaylist", "checkArtist", "checkAlbum", "checkTrack", "checkGenre",
          "checkAlwaysReplace", "checkReplaceChanged", "checkRegexps", "checkDebugOutput"})
        EXPECT_FALSE(control<QCheckBox>(id)->isChecked()) << id;
    EXPECT_TRUE(messages.shown.empty());
}

// The window binds each saved choice to the control its row names: a row
// whose control is missing or of another kind would lose the choice.
TEST_F(SettingsTest, EverySavedChoiceHasItsControl) {
    open();
    for (const SettingsKey& key : kSettingsKeys) {
        // Each row's field is a callable that picks one member out of UserChoices, held in a
        // variant. Visiting it gives the member's type at compile time, and that type decides
        // which kinds of widget may hold the choice.
        const bool shown = std::visit(
            [&](auto field) {
                using Value = std::remove_reference_t<decltype(field(std::declval<UserChoices&>()))>;
                // control() looks up by widget type as well as by name, so a null result covers
                // both a missing control and one of the wrong kind. A bool needs a check box, an
                // int a slider or a combo box, and other types a line edit or a combo box.
                if constexpr (std::is_same_v<Value, bool>)
                    return control<QCheckBox>(key.control) != nullptr;
                else if constexpr (std::is_same_v<Value, int>)
                    return control<QSlider>(key.control) != nullptr ||
                           control<QComboBox>(key.control) != nullptr;
                else
                    return control<QLineEdit>(key.control) != nullptr ||
                           control<QComboBox>(key.control) != nullptr;
            },
            key.field);
        EXPECT_TRUE(shown) << key.key << " has no control named " << key.control;
    }
}

// Makes a round trip in three steps: set the controls, compare the saved file in full, then open a
// new window and compare both its controls and its voice. Values differ from the defaults where
// they can, so a choice that was dropped would show.
TEST_F(SettingsTest, SavedChoicesComeBackAtTheNextStart) {
    work.write("names.txt", "s/&/and/g\n");
    open();
    for (const char* id : {"checkPlaylist", "checkAlbum", "checkGenre", "checkRegexps"})
        control<QCheckBox>(id)->setChecked(true);
    // Ticked on purpose although it is not saved: the file compared below has no line for it, and
    // the next window must show it unticked.
    control<QCheckBox>("checkDebugOutput")->setChecked(true);
    // The answer has to be queued before the handler runs, because the picker takes the front of
    // its queue when asked and treats an empty queue as Cancel.
    files.choose(work / "names.txt");
    dialog->OnBrowseRuleFile();
    auto* voices = control<QComboBox>("comboVoice");
    // Index 1 is chosen next, so the test needs at least two voices. With the first one, a lost
    // voice could not be told from a kept one.
    ASSERT_GT(voices->count(), 1);
    voices->setCurrentIndex(1);
    const QString voiceName = voices->currentText();
    control<QSlider>("sliderRate")->setValue(-5);
    control<QSlider>("sliderVolume")->setValue(55);
    control<QComboBox>("comboFormat")->setCurrentIndex(30);
    control<QCheckBox>("checkTrimAndLevel")->setChecked(true);
    auto* loudness = control<QComboBox>("comboLoudness");
    // Finds the entry by its stored number instead of its place in the list, so the test does not
    // depend on the order of the targets.
    loudness->setCurrentIndex(loudness->findData(-14));
    dialog->SaveSettings();
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;

    // Compares the whole file, which fixes the order of the keys as well as their values. Voice
    // and format are stored by name, not by index: index 30 is written as 44kHz 16 Bit Mono. The
    // rule file keeps its bare name because it lies beside the settings file.
    EXPECT_EQ(readFile(work / "quorvane.ini"),
              "[Quorvane]\nPlaylist=1\nArtist=0\nAlbum=1\nTrack=0\nGenre=1\nAlwaysReplace=0\n"
              "ReplaceChanged=0\nUseRegExp=1\nRegExpFile=names.txt\nVoice=" +
                  voiceName.toStdString() +
                  "\nRate=-5\nVolume=55\nFormat=44kHz 16 Bit Mono\nTrimAndLevel=1\n"
                  "LoudnessTarget=-14\nDatabaseFile=\nOutputDir=\n");

    // Destroys the first window before the second is built, so what the second shows must have
    // come through the file.
    reopen();
    EXPECT_TRUE(control<QCheckBox>("checkPlaylist")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("checkArtist")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("checkAlbum")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("checkRegexps")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("checkDebugOutput")->isChecked())
        << "Debug Output is never kept";
    EXPECT_EQ(control<QLineEdit>("editRuleFile")->text(), "names.txt");
    EXPECT_EQ(dialog->substitutions().rules(), std::vector<std::string>{"s/&/and/g"});
    EXPECT_EQ(control<QComboBox>("comboVoice")->currentText(), voiceName);
    EXPECT_EQ(control<QSlider>("sliderRate")->value(), -5);
    EXPECT_EQ(control<QSlider>("sliderVolume")->value(), 55);
    EXPECT_EQ(control<QComboBox>("comboFormat")->currentIndex(), 30);
    EXPECT_TRUE(control<QCheckBox>("checkTrimAndLevel")->isChecked());
    // The controls alone would not prove that loading reached the voice, so the voice is asked for
    // its own values here and below.
    EXPECT_TRUE(dialog->voice()->GetTrimAndLevel()) << "Sample speaks as the prompts are made";
    EXPECT_EQ(control<QComboBox>("comboLoudness")->currentText(), "-14 LUFS");
    EXPECT_TRUE(control<QComboBox>("comboLoudness")->isEnabled());
    EXPECT_EQ(dialog->voice()->GetLoudnessTarget(), -14);
    long rate = 0;
    std::uint16_t volume = 0;
    dialog->voice()->GetRate(rate);
    dialog->voice()->GetVolume(volume);
    EXPECT_EQ(rate, -5);
    EXPECT_EQ(volume, 55);
    EXPECT_TRUE(messages.shown.empty());
}

// A database and output folder typed by hand (a copy of the drive) come back
// at the next start when no drive is found, and a pass uses them; a found
// drive's own paths are neither kept nor replaced by the stored ones.
TEST_F(SettingsTest, TypedDatabaseAndOutputFolderAreKeptForAStartWithoutADrive) {
    // The copied drive lies in the working folder but is not set as the device, so the window
    // starts as if no drive had been found and has to fall back on the stored paths.
    copySampleDrive(work / "copy");
    const std::string database = (work / "copy" / "artist.db").string();
    const std::string output = (work / "copy" / "TTS").string();
    work.write("quorvane.ini", "[Quorvane]\nGenre=1\nDatabaseFile=" + database +
                                   "\nOutputDir=" + output + "\n");
    // Only builds the window, without open(), because DoModal below does the initialisation
    // itself, as in a real start.
    dialog = std::make_unique<CPromptDlg>(services());
    QString shownDatabase, shownOutput;
    // DoModal blocks until the window closes, so the work is queued first and runs once its event
    // loop turns. The captured locals are still alive then, as DoModal returns before they go out
    // of scope.
    QTimer::singleShot(0, [&] {
        shownDatabase = control<QLineEdit>("editDatabase")->text();
        shownOutput = control<QLineEdit>("editOutput")->text();
        control<QCheckBox>("checkDebugOutput")->setChecked(true);
        control<QLineEdit>("editDebugFile")->setText("debug.txt");
        dialog->OnGo();
        // Ends the modal loop. Without this click DoModal would not return and the test would
        // hang.
        control<QPushButton>("buttonClose")->click();
    });
    EXPECT_EQ(dialog->DoModal(), QDialog::Rejected);
    EXPECT_EQ(shownDatabase.toStdString(), database);
    EXPECT_EQ(shownOutput.toStdString(), output);
    // A genre from the copied database in the debug file proves that the pass read the typed path,
    // and did not merely display it.
    EXPECT_NE(readFile(work / "debug.txt").find("Jazz\n"), std::string::npos)
        << readFile(work / "debug.txt");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("names written to"), std::string::npos)
        << messages.shown[0].text;
    // Forgets the box of the finished pass, so the check at the end of the test sees just the
    // boxes of the later starts.
    messages.shown.clear();

    // Typed again and saved: kept as typed.
    reopen();
    control<QLineEdit>("editDatabase")->setText("elsewhere/artist.db");
    dialog->SaveSettings();
    EXPECT_NE(readFile(work / "quorvane.ini").find("\nDatabaseFile=elsewhere/artist.db\n"),
              std::string::npos);

    // A drive is found: its paths show, and a save does not keep them.
    copySampleDrive(work / "drive");
    // The locateDevice callback returns this field when the window asks for it, so it must be set
    // before the next window is built.
    device = DeviceLocator::LocationOf((work / "drive").string() + "/", messages);
    reopen();
    // The settings file still holds elsewhere/artist.db from the save above, so seeing the
    // device's path here shows that the found drive wins over a stored path.
    EXPECT_EQ(control<QLineEdit>("editDatabase")->text().toStdString(), device.databaseFile);
    EXPECT_EQ(control<QLineEdit>("editOutput")->text().toStdString(), device.outputDir);
    dialog->SaveSettings();
    const std::string saved = readFile(work / "quorvane.ini");
    // Both keys are written, but blank. The save therefore also drops the path typed earlier:
    // after it, the file holds neither that path nor the drive's.
    EXPECT_NE(saved.find("\nDatabaseFile=\nOutputDir=\n"), std::string::npos) << saved;
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

TEST_F(SettingsTest, StoredValuesAreClampedAndMatchedByPrefixWithoutCase) {
    // Each line tests one rule of reading: section and key names match in any case, rate 15
    // becomes 10, volume -3 becomes 0, the format is completed from its beginning to 48kHz 16 Bit
    // Mono, and an unknown voice falls back to the first entry.
    work.write("quorvane.ini", "[quorvane]\nrate=15\nVolume=-3\nFormat=48KHZ 16 bit\n"
                               "Voice=zz-no-such-voice\nLoudnessTarget=-19\n");
    open();
    EXPECT_EQ(control<QComboBox>("comboLoudness")->currentText(), "-20 LUFS") << "the nearest";
    EXPECT_FALSE(control<QComboBox>("comboLoudness")->isEnabled()) << "without levelling";
    // The stored -19 lies 1 from -20 and 5 from -14, so it becomes -20. The voice gets this target
    // even though the combo box is disabled.
    EXPECT_EQ(dialog->voice()->GetLoudnessTarget(), -20);
    EXPECT_EQ(control<QSlider>("sliderRate")->value(), 10);
    EXPECT_EQ(control<QSlider>("sliderVolume")->value(), 0);
    long rate = 0;
    // The voice must receive the limited value 10, not the 15 from the file.
    dialog->voice()->GetRate(rate);
    EXPECT_EQ(rate, 10);
    EXPECT_EQ(control<QComboBox>("comboFormat")->currentText(), "48kHz 16 Bit Mono");
    EXPECT_EQ(control<QComboBox>("comboVoice")->currentIndex(), 0);
}

// A save leaves no box to close, so the status line says where it went,
// and forgets it again after a while.
TEST_F(SettingsTest, ASaveSaysWhereInTheStatusLine) {
    open();
    auto* status = control<QLabel>("labelStatus");
    EXPECT_TRUE(status->text().isEmpty());
    control<QPushButton>("buttonSaveSettings")->click();
    EXPECT_TRUE(std::filesystem::exists(work / "quorvane.ini"));
    EXPECT_EQ(status->text().toStdString(),
              "Settings saved to " + (work / "quorvane.ini").string());
    EXPECT_TRUE(messages.shown.empty());
    // Keeps the event loop running while it waits, which the window needs to clear the label. It
    // returns as soon as the text is gone, so 20 seconds is the limit and not the usual cost.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text().isEmpty(); }, 20000))
        << "the status line keeps the old news";
}

TEST_F(SettingsTest, AFailedSaveIsReportedWithTheReason) {
    // A folder under the file's name makes the write fail for any user, where withdrawn
    // permissions would not stop an administrator.
    std::filesystem::create_directory(work / "quorvane.ini");
    open();
    dialog->SaveSettings();
    // Exactly one box means that the start itself said nothing about the folder. Settings found
    // under the default name differ in this from settings the user named, which the last test
    // covers.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to save settings to " +
                                          (work / "quorvane.ini").string() + ": Is a directory");
    EXPECT_EQ(messages.shown[0].style, MB_ICONWARNING);
    EXPECT_TRUE(control<QLabel>("labelStatus")->text().isEmpty());
}

// One row of the table: what the settings store, and whether a warning is due at start-up.
struct StoredRuleFileCase {
    const char* name;
    bool regexps;
    const char* ruleFile; // stored name, in the working folder
    bool warned;
};

// GoogleTest finds this overload by the argument's namespace and uses it in failure reports, which
// would otherwise show the struct as raw bytes.
void PrintTo(const StoredRuleFileCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredRuleFile : public SettingsTest,
                       public testing::WithParamInterface<StoredRuleFileCase> {};

// Regexps ticked with a rule file that cannot be read must not look as if
// rules were applied: one warning names the file; unticked it stays quiet.
TEST_P(StoredRuleFile, UnreadableFileIsReportedOnceWhenRegexpsAreOn) {
    const StoredRuleFileCase& c = GetParam();
    work.write("rules.txt", "s/a/b/\n");
    // A folder exists but cannot be read as text, so it takes a different failure path from a
    // missing name, and the warning is due all the same.
    std::filesystem::create_directory(work / "folder.txt");
    work.write("quorvane.ini", std::string("[Quorvane]\nUseRegExp=") + (c.regexps ? "1" : "0") +
                                   "\nRegExpFile=" + c.ruleFile + "\n");
    open();
    EXPECT_EQ(control<QCheckBox>("checkRegexps")->isChecked(), c.regexps);
    // The stored name stays in the edit field even when the file could not be loaded, so the user
    // can see which file is meant.
    EXPECT_EQ(control<QLineEdit>("editRuleFile")->text(), c.ruleFile);
    if (!c.warned) {
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        return;
    }
    EXPECT_TRUE(dialog->substitutions().rules().empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].style, MB_ICONWARNING);
    const std::string& text = messages.shown[0].text;
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with this prefix. The reason after the colon is left open because it differs between
    // a missing file and a folder.
    EXPECT_EQ(text.rfind("Unable to open the rule file " + (work / c.ruleFile).string() + ": ", 0),
              0u)
        << text;
}

// The lambda turns the name of a row into the last part of the test's name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredRuleFile,
    testing::Values(StoredRuleFileCase{"MissingWithRegexps", true, "gone.txt", true},
                    StoredRuleFileCase{"FolderWithRegexps", true, "folder.txt", true},
                    StoredRuleFileCase{"MissingWithoutRegexps", false, "gone.txt", false},
                    StoredRuleFileCase{"ReadableWithRegexps", true, "rules.txt", false}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the table: the stored rule file, whether the desktop manages to open it, and how the
// resulting box begins.
struct EditRulesCase {
    const char* name;
    const char* ruleFile; // stored; empty for none
    bool editorStarts;
    const char* says;     // the start of the box; empty for none
};

void PrintTo(const EditRulesCase& c, std::ostream* out) {
    *out << c.name;
}

class EditRules : public SettingsTest, public testing::WithParamInterface<EditRulesCase> {};

// Edit Rules hands the rule file to the desktop's editor, and says what to
// do when there is no file to hand over or nothing to open it with.
TEST_P(EditRules, OpensTheRuleFileOrSaysWhyNot) {
    const EditRulesCase& c = GetParam();
    work.write("rules.txt", "s/a/b/\n");
    // UseRegExp is left out, so a missing rule file causes no warning at start-up and the one box
    // counted below must come from the button.
    work.write("quorvane.ini", std::string("[Quorvane]\nRegExpFile=") + c.ruleFile + "\n");
    // The openFile callback reads this field when it is called, so setting it at any time before
    // the click is enough.
    anEditorStarts = c.editorStarts;
    open();
    control<QPushButton>("buttonEditRules")->click();
    // Depends on the file and not on the editor: in the NoEditor row the path is still handed
    // over, and the box follows because the callback answers false. A missing file must be noticed
    // before anything is handed over.
    const bool handedOver = std::string(c.ruleFile) == "rules.txt";
    EXPECT_EQ(openedFiles, handedOver ? std::vector<std::filesystem::path>{work / "rules.txt"}
                                      : std::vector<std::filesystem::path>{});
    if (*c.says == '\0') {
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        return;
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.rfind(c.says, 0), 0u) << messages.shown[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditRules,
    testing::Values(EditRulesCase{"Opened", "rules.txt", true, ""},
                    EditRulesCase{"NoRuleFile", "", true, "No rule file is chosen. Choose one"},
                    EditRulesCase{"Missing", "gone.txt", true, "The rule file "},
                    EditRulesCase{"NoEditor", "rules.txt", false,
                                  "Unable to open the rule file "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, CancelAtAnInvalidStoredRuleEndsTheProgramBeforeTheWindowShows) {
    // The parenthesis is not closed, so Perl cannot compile the rule. The settings do not turn
    // Regexps on, which shows that rules are checked when loaded and not just when used.
    work.write("bad.txt", "s/(/x/\n");
    work.write("quorvane.ini", "[Quorvane]\nRegExpFile=bad.txt\n");
    // The question comes up inside DoModal, so the answer must be set beforehand. No timer closes
    // the window here: DoModal has to return by itself.
    messages.setNextAnswer(MessageAnswer::Cancel);
    dialog = std::make_unique<CPromptDlg>(services());
    EXPECT_EQ(dialog->DoModal(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Invalid Substitution");
}

TEST_F(SettingsTest, RulePickerKeepsABareNameBesideTheSettingsFileAndAFullPathElsewhere) {
    work.write("here.txt", "s/h/H/\n");
    // Of the three lines only s/a/b/ counts as a rule. The comment and the line that is no
    // substitution are left out without a box.
    work.write("rules/first.txt", "# comment\ns/a/b/\nnot a rule\n");
    open();
    files.choose(work / "rules" / "first.txt");
    dialog->OnBrowseRuleFile();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].title, "Open Substition File");
    EXPECT_EQ(files.requests[0].filter, "Text Files (*.txt)");
    const std::string elsewhere = (work.path() / "rules" / "first.txt").string();
    EXPECT_EQ(control<QLineEdit>("editRuleFile")->text().toStdString(), elsewhere);
    // Choosing a file moves the working folder to the file's folder. Later steps of this test and
    // of the next one depend on that.
    EXPECT_EQ(std::filesystem::current_path(), work.path() / "rules");
    EXPECT_EQ(dialog->substitutions().rules(), std::vector<std::string>{"s/a/b/"});

    dialog->OnBrowseRuleFile(); // cancelled: nothing changes
    EXPECT_EQ(control<QLineEdit>("editRuleFile")->text().toStdString(), elsewhere);
    // The picker opens at the current rule file, so a second browse starts where the first one
    // ended.
    EXPECT_EQ(files.requests[1].initialName, elsewhere);

    // The settings file stays where the program started, so a file beside
    // it keeps its bare name even when the current folder has moved.
    files.choose(work / "here.txt");
    dialog->OnBrowseRuleFile();
    EXPECT_EQ(control<QLineEdit>("editRuleFile")->text(), "here.txt");
    EXPECT_EQ(dialog->substitutions().rules(), std::vector<std::string>{"s/h/H/"});
}

TEST_F(SettingsTest, ARuleFileChosenElsewhereIsFoundAtTheNextStart) {
    work.write("rules/first.txt", "s/a/b/\n");
    open();
    control<QCheckBox>("checkRegexps")->setChecked(true);
    files.choose(work / "rules" / "first.txt");
    dialog->OnBrowseRuleFile();
    dialog->SaveSettings();
    // The browse moved the working folder to rules, yet the save must still go to the folder in
    // which the window was started.
    ASSERT_TRUE(std::filesystem::exists(work / "quorvane.ini"));

    // A new window looks for quorvane.ini in the working folder of its start. Without this step it
    // would look in rules, find no settings and load no rule.
    std::filesystem::current_path(work.path()); // started again where it was started before
    reopen();
    EXPECT_EQ(dialog->substitutions().rules(), std::vector<std::string>{"s/a/b/"});
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

TEST_F(SettingsTest, FirstRuleFileChoiceStartsAtTheInstalledExamples) {
    PromptServices installed = services();
    installed.dataFolder = work / "share";
    // Built by hand because open() makes its own services and would lose the data folder set here.
    dialog = std::make_unique<CPromptDlg>(installed);
    dialog->OnInitDialog();
    // Nothing is queued, so the picker cancels. The test needs only the recorded request, and the
    // example file does not have to exist.
    dialog->OnBrowseRuleFile();
    // Assigning a new window would build it before the old one is destroyed, so the old one is
    // dropped first.
    dialog.reset();
    open(); // not installed: no example folder to start at
    dialog->OnBrowseRuleFile();
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[0].initialName, (work / "share" / "pronunciation.txt").string());
    EXPECT_EQ(files.requests[1].initialName, "");
}

// The working folder is the found drive: its settings and a stored rule file
// there are passed over, so a drive's rule never runs unasked.
TEST_F(SettingsTest, SettingsAndRulesOnTheDriveAreNotTakenUnlessChosen) {
    const std::filesystem::path marker = work / "rule-ran";
    // The e flag makes Perl run the replacement as code, and the backticks run touch, so the
    // marker file shows that the rule was executed. Braces serve as delimiters because the path
    // contains slashes, and ^ matches any text, even an empty one.
    work.write("rules.txt", "s{^}{`touch " + marker.string() + "`}e\n");
    work.write("quorvane.ini", "[Quorvane]\nTrack=1\nUseRegExp=1\nRegExpFile=rules.txt\n");
    // Makes the working folder the drive itself, which puts both quorvane.ini and rules.txt inside
    // it.
    device.root = work.path().string() + "/";
    open();
    EXPECT_FALSE(std::filesystem::exists(marker));
    // Track=1 stands in the file, so an unticked box shows that the harmless choices were passed
    // over together with the rule.
    EXPECT_FALSE(control<QCheckBox>("checkTrack")->isChecked());
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0].rfind("The settings in " + (work / "quorvane.ini").string() +
                                            " were not read: they are inside the drive's folder",
                                        0),
              0u)
        << messages.texts()[0];

    // Settings kept elsewhere that name the drive's rule file: not loaded.
    TempDir home;
    home.write("quorvane.ini", "[Quorvane]\nTrack=1\nUseRegExp=1\nRegExpFile=" +
                                   (work / "rules.txt").string() + "\n");
    messages.shown.clear();
    dialog.reset();
    auto elsewhere = services();
    elsewhere.settingsFile = home / "quorvane.ini";
    dialog = std::make_unique<CPromptDlg>(std::move(elsewhere));
    dialog->OnInitDialog();
    // Track is ticked this time: settings outside the drive are read, and just the rule file is
    // refused. Regexps is unticked and the name cleared with it, so the window does not look as if
    // rules were in use.
    EXPECT_TRUE(control<QCheckBox>("checkTrack")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("checkRegexps")->isChecked());
    EXPECT_EQ(control<QLineEdit>("editRuleFile")->text(), "");
    EXPECT_FALSE(std::filesystem::exists(marker));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("was not used: it is inside the drive's folder"),
              std::string::npos);

    // Chosen with "...", it is the user's: it loads (and its rule runs).
    files.choose(work / "rules.txt");
    dialog->OnBrowseRuleFile();
    EXPECT_TRUE(std::filesystem::exists(marker));
}

// A menu start: the settings in the configuration folder name their rule
// file by its bare name, and the working folder is another one.
TEST_F(SettingsTest, ABareRuleFileIsFoundBesideTheSettingsFile) {
    // The working folder holds no menu.txt, so the rule can load only if its bare name is looked
    // up in the folder of the settings file.
    work.write("config/quorvane/quorvane.ini", "[Quorvane]\nUseRegExp=1\nRegExpFile=menu.txt\n");
    work.write("config/quorvane/menu.txt", "s/a/b/\n");
    auto inConfigHome = services();
    inConfigHome.settingsFile = work / "config" / "quorvane" / "quorvane.ini";
    dialog = std::make_unique<CPromptDlg>(std::move(inConfigHome));
    dialog->OnInitDialog();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    EXPECT_EQ(control<QLineEdit>("editRuleFile")->text(), "menu.txt");
    EXPECT_EQ(dialog->substitutions().rules(), std::vector<std::string>{"s/a/b/"});
}

// A menu start keeps its settings in the configuration folder, made on the
// first save; the working folder (the home folder) gets nothing.
TEST_F(SettingsTest, SettingsInTheConfigurationFolderAreMadeOnTheFirstSave) {
    // Neither config nor config/quorvane exists yet. The start must accept that without a box, and
    // the save has to create both levels.
    auto inConfigHome = services();
    inConfigHome.settingsFile = work / "config" / "quorvane" / "quorvane.ini";
    dialog = std::make_unique<CPromptDlg>(std::move(inConfigHome));
    dialog->OnInitDialog();
    control<QCheckBox>("checkGenre")->setChecked(true);
    dialog->SaveSettings();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts()[0];
    EXPECT_NE(readFile(work / "config" / "quorvane" / "quorvane.ini").find("Genre=1"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(work / "quorvane.ini"));
}

// A rule file past its bounds is refused with the bound it passed, whether
// the settings name it at start-up (said with Regexps off too, since the
// file will never load as it is) or it is chosen with "...".
TEST_F(SettingsTest, ARuleFilePastItsBoundsIsRefusedWithTheBound) {
    // The rule and its newline take 7 bytes, which gives the bound plus 7 expected in the message:
    // 524288 + 7 = 524295 bytes. The filling is one long comment line, so the number of rules
    // cannot be what is refused.
    work.write("large.txt", "s/a/b/\n" + std::string(SubstitutionSet::kLargestRuleFile, '#'));
    std::string many;
    // The loop includes its upper end and so writes one rule too many: 10001 for a bound of 10000.
    // The file comes to about 109 KB, well under the size bound, so only the count can be at
    // fault.
    for (std::size_t i = 0; i <= SubstitutionSet::kMostRules; ++i)
        many += "s/a" + std::to_string(i) + "/b/\n";
    work.write("many.txt", many);
    work.write("quorvane.ini", "[Quorvane]\nRegExpFile=large.txt\nUseRegExp=0\n");
    open();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0].rfind("Unable to open the rule file " +
                                            (work / "large.txt").string() + ": it holds " +
                                            std::to_string(SubstitutionSet::kLargestRuleFile + 7) +
                                            " bytes, and a rule file may hold at most 512 KiB",
                                        0),
              0u)
        << messages.texts()[0];
    files.choose(work / "many.txt");
    dialog->OnBrowseRuleFile();
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_NE(messages.texts()[1].find(": it holds more than 10000 rules, the most a rule file "
                                       "may hold"),
              std::string::npos)
        << messages.texts()[1];
    // A refused file leaves no rules at all, not the first 10000 of it.
    EXPECT_TRUE(dialog->substitutions().rules().empty());
}

// Settings named with --config that are no file (a folder here) are said
// at start-up, and the window starts from the defaults.
TEST_F(SettingsTest, NamedSettingsThatAreNoFileAreSaid) {
    std::filesystem::create_directory(work / "folder.ini");
    PromptServices named = services();
    named.settingsFile = work / "folder.ini";
    // Marks the path as the user's own wish. That is what makes the folder worth a box at
    // start-up, where one under the default name stays unmentioned until a save fails.
    named.settingsNamed = true;
    dialog = std::make_unique<CPromptDlg>(named);
    dialog->OnInitDialog();
    // Compares the whole list, so a second box would fail the test as surely as a wrong text.
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"The settings in " + (work / "folder.ini").string() +
                                       " were not read: Is a directory. Settings are read only "
                                       "from a regular file. The choices start from their "
                                       "defaults."});
}

} // namespace
