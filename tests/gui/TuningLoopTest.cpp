// Tuning names by ear through the real main window and Names window on a
// copy of the sample drive: rule-file edits made outside reach every use of
// the rules, a fix never writes into a file it should not, the last fix can
// be taken back, and the drive's own prompt can be heard.
#include "FixDialogAnswers.h"
#include "ScopedVariable.h"
#include "gui/CNamesDlg.h"
#include "PromptDlgTestSupport.h"
#include "SoundRecording.h"
#include "speech/WaveFileWriter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

using quorvane::test::ScopedVariable;
using quorvane::test::sayAs;
using quorvane::test::whenAsked;

// Model columns of tableNames, counted from 0; said and select find a row by the first two, and
// said returns the third.
enum Column { Kind, AsWritten, AfterRules };

// Polls in steps of 10 ms, and QTest::qWait runs the event loop meanwhile, so the windows under
// test get their timers and file notices. The limit counts nominal steps, not clock time: 20000
// allows 2000 waits. A condition that already holds costs no wait.
bool waitUntil(const std::function<bool()>& done, int milliseconds = 20000) {
    for (int waited = 0; !done() && waited < milliseconds; waited += 10)
        QTest::qWait(10);
    // The condition is asked once more here, so it must be repeatable and still hold after the
    // loop has seen it hold.
    return done();
}

class TuningLoopTest : public SampleDrivePromptDlgTest {
protected:
    // The main window with genres ticked and `rulesFile` holding `rules` as
    // its rule file, and its Names window, filled.
    CNamesDlg& openNames(const std::string& rules = "s/Jazz/Djazz/\n") {
        // The data folder, like rulesFile further down, is read during this call, so a test that
        // needs other paths assigns them before calling openNames.
        PromptServices withData = services();
        withData.dataFolder = dataFolder;
        // The old dialog goes before the new one is built; the assignment below alone would
        // construct the second while the first still lived.
        dialog.reset();
        dialog = std::make_unique<CPromptDlg>(withData);
        dialog->OnInitDialog();
        control<QCheckBox>("checkGenre")->setChecked(true);
        control<QCheckBox>("checkArtist")->setChecked(true);
        // work.write takes a path relative to the work folder, so the absolute rulesFile is
        // converted back.
        work.write(rulesFile.lexically_relative(work.path()).string(), rules);
        // The answer has to be in place before OnBrowseRuleFile asks for a file.
        files.choose(rulesFile);
        dialog->OnBrowseRuleFile();
        control<QCheckBox>("checkRegexps")->setChecked(true);
        dialog->OnNames();
        CNamesDlg* names = dialog->namesWindow();
        // The list may still be filling when OnNames returns, and a row looked up too early would
        // be missing. EXPECT is used because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(waitUntil([names] { return !names->fillingList(); }));
        // The table belongs to the Names window just opened, so this pointer holds only until the
        // next openNames.
        table = names->findChild<QTableView*>("tableNames");
        return *names;
    }

    // Gives the After Rules text of the first row that matches both kind and name. With no such
    // row the result is an empty string, so a comparison with an expected name fails, or a
    // waitUntil goes on polling.
    QString said(const QString& kind, const QString& name) const {
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (table->model()->index(row, Kind).data() == kind &&
                table->model()->index(row, AsWritten).data() == name)
                return table->model()->index(row, AfterRules).data().toString();
        return {};
    }
    // Makes the row current as a user would, which decides what the Fix, Undo and Play Prompt
    // tests act on. An unknown name is recorded as a failure and leaves the selection as it was.
    void select(const QString& kind, const QString& name) {
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (table->model()->index(row, Kind).data() == kind &&
                table->model()->index(row, AsWritten).data() == name) {
                table->setFocus();
                table->selectRow(row);
                return;
            }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    // Searches the Names window that is open now, so openNames must have run first.
    QPushButton* button(const char* name) {
        auto* found = dialog->namesWindow()->findChild<QPushButton*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // What Sample shows the sample text as.
    std::string sampleSaid(const std::string& text) {
        control<QPlainTextEdit>("editSample")->setPlainText(QString::fromStdString(text));
        dialog->OnSample();
        return control<QLabel>("labelProcessed")->text().toStdString();
    }
    // Tells a reload by the number of rules: openNames loads one by default, and appending
    // s/Rock/Stone/ makes it two. Rules that were skipped as invalid do not count.
    bool rulesLoaded(std::size_t count) const {
        return dialog->substitutions().rules().size() == count;
    }

    std::filesystem::path rulesFile = work / "rules" / "rules.txt";
    // The program's installed data folder (none when empty).
    std::filesystem::path dataFolder;
    // Null until openNames has run.
    QTableView* table = nullptr;
};

// --- Edits made outside the program -----------------------------------------

struct EditCase {
    const char* how;
    std::function<void(const std::filesystem::path&)> edit; // adds s/Rock/Stone/
};

// GNU sed -i writes a new file and renames it over the old one, so the path ends up naming a
// different file from the one first loaded. The address $ with the command a appends after the
// last line. A failed ASSERT leaves only this function, not the test that called it.
void runSedInPlace(const std::filesystem::path& file) {
    ASSERT_EQ(QProcess::execute("sed", {"-i", "$a s/Rock/Stone/",
                                        QString::fromStdString(file.string())}),
              0);
}

// Every entry starts from the single rule s/Jazz/Djazz/ and must end with that rule followed by
// s/Rock/Stone/, because the test expects exactly two rules after each edit.
const EditCase kEdits[] = {
    {"appended as echo >> does",
     [](const auto& file) { std::ofstream(file, std::ios::app) << "s/Rock/Stone/\n"; }},
    {"rewritten by sed -i", runSedInPlace},
    {"written to a new file renamed over it",
     [](const auto& file) {
         const auto fresh = file.parent_path() / ".rules.txt.swp";
         // The temporary stream is destroyed at the end of this statement, so the text is flushed
         // and the file closed before the rename.
         std::ofstream(fresh) << "s/Jazz/Djazz/\ns/Rock/Stone/\n";
         std::filesystem::rename(fresh, file);
     }},
    {"written in place",
     [](const auto& file) {
         // Opening with trunc empties the file before the text arrives, so a reader may briefly
         // find no rules in it.
         std::ofstream(file, std::ios::trunc) << "s/Jazz/Djazz/\ns/Rock/Stone/\n";
     }},
    {"removed, and written again a while later",
     [](const auto& file) {
         std::filesystem::remove(file);
         QTest::qWait(500); // the window has seen it go
         std::ofstream(file) << "s/Jazz/Djazz/\ns/Rock/Stone/\n";
     }},
};

TEST_F(TuningLoopTest, AnEditOfTheRuleFileReachesTheNamesSampleAndGo) {
    for (const EditCase& edit : kEdits) {
        SCOPED_TRACE(edit.how);
        // Writes the rule file afresh and builds a new window, so no round depends on the edits of
        // the one before.
        openNames();
        // Shows that no rule touches Rock yet, so the Stone seen later can only come from the
        // edit.
        ASSERT_EQ(said("Genre", "Rock"), "Rock");
        edit.edit(rulesFile);
        EXPECT_TRUE(waitUntil([&] { return rulesLoaded(2); }));
        // Loading the rules and refilling the table are waited for separately, since the table may
        // lag behind the rules.
        EXPECT_TRUE(waitUntil([&] { return said("Genre", "Rock") == "Stone"; }));
        // The rules run in file order: "Jazz Rock" becomes "Djazz Rock", then "Djazz Stone".
        EXPECT_EQ(sampleSaid("Jazz Rock"), "Djazz Stone");
        // A second edit of the same kind is seen as well: the watch survives
        // the file's replacement.
        std::ofstream(rulesFile, std::ios::app) << "s/Stone/Pebble/\n";
        // The third rule works on the result of the second: Rock becomes Stone, and Stone becomes
        // Pebble.
        EXPECT_TRUE(waitUntil([&] { return said("Genre", "Rock") == "Pebble"; }));
        messages.shown.clear(); // a Sample without a sound server says so
    }
    // Go uses the rules as they are now, Names window open or not.
    dialog->namesWindow()->close();
    work.write("rules/rules.txt", "s/Jazz/Bebop/\n");
    // Three rules were loaded before, so a count of one marks the new file; the count is tested
    // first, so rules()[0] is read only when it exists.
    EXPECT_TRUE(waitUntil([&] { return rulesLoaded(1) && dialog->substitutions().rules()[0] ==
                                                             "s/Jazz/Bebop/"; }));
    files.choose(work / "debug.txt");
    dialog->OnBrowseDebugFile();
    control<QCheckBox>("checkDebugOutput")->setChecked(true);
    // With Artist unticked, the genre Jazz, rewritten to Bebop, is what the debug file is searched
    // for.
    control<QCheckBox>("checkArtist")->setChecked(false);
    dialog->OnGo();
    EXPECT_NE(readFile(work / "debug.txt").find("Bebop\n"), std::string::npos)
        << readFile(work / "debug.txt");
}

// A folder that never falls quiet (a program making files beside the rule
// file) does not hold an edit back.
TEST_F(TuningLoopTest, AnEditBesideAFileWrittenAllTheTimeIsLoaded) {
    openNames();
    std::ofstream(rulesFile, std::ios::app) << "s/Rock/Stone/\n";
    bool loaded = false;
    // At most 200 rounds of 50 ms, about ten seconds. A loader that waited for a quiet spell
    // longer than 50 ms would be put off by each new file, and the edit would not load before the
    // loop ended.
    for (int i = 0; i < 200 && !loaded; ++i) {
        // A file made each time: a change of the folder itself.
        std::ofstream(rulesFile.parent_path() / ("part-" + std::to_string(i))) << i;
        QTest::qWait(50);
        loaded = rulesLoaded(2);
    }
    EXPECT_TRUE(loaded);
}

TEST_F(TuningLoopTest, AnInvalidRuleInAnEditIsReportedOnce) {
    openNames();
    // An editor's save that arrives as several writes and notices.
    for (const char* part : {"s/Jazz/Djazz/\n", "s/(/x/\n", "s/Rock/Stone/\n"}) {
        std::ofstream(rulesFile, std::ios::app) << part;
        // Runs the event loop between the writes, so a notice can arrive while the edit is only
        // partly written.
        QTest::qWait(20);
    }
    EXPECT_TRUE(waitUntil([&] { return said("Genre", "Rock") == "Stone"; }));
    // Leaves time for a second report to appear, which the count below would catch.
    QTest::qWait(500);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("rules.txt:3: invalid substitution, skipped: s/(/x/"),
              std::string::npos)
        << messages.texts()[0];
    EXPECT_EQ(messages.shown[0].style & kMessageButtonsMask, MB_OK) << "no Cancel that ends all";
    // Saved again with the same fault: nothing new to say.
    std::ofstream(rulesFile, std::ios::app) << "s/Blues/Bluez/\n";
    // Four valid rules: s/Jazz/Djazz/ twice, s/Rock/Stone/ and s/Blues/Bluez/. The faulty line is
    // still in the file but not among them.
    EXPECT_TRUE(waitUntil([&] { return rulesLoaded(4); }));
    QTest::qWait(300);
    EXPECT_EQ(messages.texts().size(), 1u);
}

// A pass keeps the rules it started with; an edit made meanwhile is loaded
// when it ends.
TEST_F(TuningLoopTest, AnEditDuringAPassIsLoadedAfterIt) {
    openNames();
    files.choose(work / "debug.txt");
    dialog->OnBrowseDebugFile();
    control<QCheckBox>("checkDebugOutput")->setChecked(true);
    // Zero is no possible result of a pass that holds its rule, so the 1 expected below also
    // proves that the timer fired before OnGo returned.
    std::size_t rulesDuringPass = 0;
    // The edit lands while the progress window runs the pass.
    QTimer::singleShot(0, [&] {
        std::ofstream(rulesFile, std::ios::app) << "s/Rock/Stone/\n";
        // Half a second of events gives the outside edit time to be noticed while the pass is
        // still under way.
        QTest::qWait(500);
        rulesDuringPass = dialog->substitutions().rules().size();
    });
    dialog->OnGo();
    EXPECT_EQ(rulesDuringPass, 1u);
    EXPECT_TRUE(waitUntil([&] { return rulesLoaded(2); }));
}

// --- Fix pronunciation and Undo Last Fix --------------------------------------

TEST_F(TuningLoopTest, AFixToAnInstalledRuleFileGoesToACopyInTheUsersFolder) {
    // Points the user's configuration folder into the work folder until the test ends, so the real
    // one is not touched.
    const ScopedVariable config("XDG_CONFIG_HOME", (work / "config").string());
    // The rule file lies inside the data folder, which is what makes it an installed one. Both are
    // set before openNames reads them.
    rulesFile = work / "share" / "quorvane" / "rules.txt";
    dataFolder = work / "share" / "quorvane";
    work.write("config/quorvane/rules.txt", "the user's own\n"); // never replaced
    openNames();

    select("Genre", "Rock");
    std::string what;
    // The answer is arranged before the click, because the click returns only after the Fix window
    // has been dealt with. The window's text is copied out here, while the window still exists.
    whenAsked([&](QDialog& asked) {
        what = asked.findChild<QLabel*>("labelWhat")->text().toStdString();
        sayAs(asked, "Rok");
    });
    button("buttonFix")->click();
    // The user's folder already holds a rules.txt, so the copy takes the next free name,
    // rules-2.txt.
    const auto copy = work / "config" / "quorvane" / "rules-2.txt";
    // The Fix window said where the rule goes; nothing asks again.
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_NE(what.find("files of installed software"), std::string::npos) << what;
    EXPECT_NE(what.find(copy.string()), std::string::npos) << what;
    EXPECT_EQ(readFile(rulesFile), "s/Jazz/Djazz/\n") << "the installed file is left alone";
    EXPECT_EQ(readFile(work / "config" / "quorvane" / "rules.txt"), "the user's own\n");
    // The copy holds the installed rule first and the fix after it. The lookarounds make the fix
    // match whole words only: "Rock" becomes "Rok" while "Rocker" stays as it is.
    EXPECT_EQ(readFile(copy), "s/Jazz/Djazz/\ns/(?<!\\w)Rock(?!\\w)/Rok/g\n");
    // The copy has become the chosen rule file, so later loads and fixes use it.
    EXPECT_EQ(control<QLineEdit>("editRuleFile")->text().toStdString(), copy.string());
    EXPECT_TRUE(waitUntil([&] { return said("Genre", "Rock") == "Rok"; }));
    EXPECT_EQ(said("Genre", "Jazz"), "Djazz");
}

// Without a rule file the fix asks for one; choosing the installed example
// neither asks to replace it (the rule is only added) nor writes into it.
TEST_F(TuningLoopTest, AnInstalledRuleFileChosenForAFixIsCopiedFirst) {
    const ScopedVariable config("XDG_CONFIG_HOME", (work / "config").string());
    dataFolder = work / "share" / "quorvane";
    const auto installed = work.write("share/quorvane/pronunciation.txt", "s/Jazz/Djazz/\n");
    openNames();
    control<QLineEdit>("editRuleFile")->clear(); // no rule file chosen
    dialog->UpdateData(true);
    select("Genre", "Rock");
    files.choose(installed);
    whenAsked([](QDialog& asked) { sayAs(asked, "Rok"); });
    // openNames has already asked for a file, so requests are counted from here to isolate the one
    // the fix makes.
    const std::size_t asked = files.requests.size();
    button("buttonFix")->click();
    ASSERT_EQ(files.requests.size(), asked + 1);
    EXPECT_FALSE(files.requests.back().confirmReplace);
    // Nothing in the user's folder has this name, so the copy keeps it without a number.
    const auto copy = work / "config" / "quorvane" / "pronunciation.txt";
    EXPECT_EQ(readFile(installed), "s/Jazz/Djazz/\n");
    EXPECT_EQ(readFile(copy), "s/Jazz/Djazz/\ns/(?<!\\w)Rock(?!\\w)/Rok/g\n");
    EXPECT_EQ(control<QLineEdit>("editRuleFile")->text().toStdString(), copy.string());
    EXPECT_TRUE(waitUntil([&] { return said("Genre", "Rock") == "Rok"; }));
}

TEST_F(TuningLoopTest, AFixToARuleFileTheUserCannotWriteGoesToTheCopyTheWindowNames) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file; the installed-file case covers root";
    const ScopedVariable config("XDG_CONFIG_HOME", (work / "config").string());
    openNames();
    // Permissions are taken away only after the window has loaded the file, since openNames itself
    // has to write it.
    std::filesystem::permissions(rulesFile, std::filesystem::perms::owner_read);
    // Without write permission on the folder, no new file can be made there and renamed over the
    // rule file either, so both ways of saving are closed.
    std::filesystem::permissions(rulesFile.parent_path(), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_exec);
    select("Genre", "Rock");
    std::string what;
    whenAsked([&](QDialog& asked) {
        what = asked.findChild<QLabel*>("labelWhat")->text().toStdString();
        sayAs(asked, "Rok");
    });
    button("buttonFix")->click();
    const auto copy = work / "config" / "quorvane" / "rules.txt";
    EXPECT_NE(what.find("cannot be written"), std::string::npos) << what;
    EXPECT_NE(what.find(copy.string()), std::string::npos) << what;
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(readFile(copy), "s/Jazz/Djazz/\ns/(?<!\\w)Rock(?!\\w)/Rok/g\n");
    // Deleting a file needs write permission on its folder, so it is given back for whatever
    // removes the work folder. The checks above are EXPECTs, which do not leave the test, so this
    // line is reached even when one fails.
    std::filesystem::permissions(rulesFile.parent_path(), std::filesystem::perms::owner_all);
}

// The byte E9 followed by a slash is not valid UTF-8; in Windows-1252 it is an e with an acute
// accent. That encoding has the o with diaeresis of the artist's name, but not the Polish l with
// stroke typed below, so the new rule cannot be stored.
TEST_F(TuningLoopTest, AFailedFixKeepsTheWindowOpenWithTheText) {
    // A Windows-1252 rule file cannot hold a Polish letter.
    openNames("s/caf\xE9/cafe/\n");
    select("Artist", "Bj\u00F6rk");
    QString stillThere;
    bool stillOpen = false;
    whenAsked([&](QDialog& asked) {
        sayAs(asked, "Bj\u0142rk");
        // Read after the fix has been tried and before reject, so it shows whether the failure
        // left the window open.
        stillOpen = asked.isVisible();
        stillThere = asked.findChild<QLineEdit*>("editSaid")->text();
        // The failed fix leaves the window up, so it has to be closed here for the click below to
        // return.
        asked.reject();
    });
    button("buttonFix")->click();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(stillThere, "Bj\u0142rk");
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("Windows-1252"), std::string::npos);
    EXPECT_EQ(readFile(rulesFile), "s/caf\xE9/cafe/\n");
    // No line was added, so there is nothing to take back.
    EXPECT_FALSE(button("buttonUndoFix")->isEnabled());
}

TEST_F(TuningLoopTest, UndoLastFixTakesBackOnlyTheLastLineItAdded) {
    // The CRLF ending is part of the test: after Undo the file must equal this text byte for byte.
    const std::string before = "s/Jazz/Djazz/\r\n";
    openNames(before);
    EXPECT_FALSE(button("buttonUndoFix")->isEnabled());
    select("Genre", "Rock");
    whenAsked([](QDialog& asked) { sayAs(asked, "Rok"); });
    button("buttonFix")->click();
    EXPECT_TRUE(waitUntil([&] { return said("Genre", "Rock") == "Rok"; }));
    ASSERT_TRUE(button("buttonUndoFix")->isEnabled());
    button("buttonUndoFix")->click();
    EXPECT_EQ(readFile(rulesFile), before);
    EXPECT_TRUE(waitUntil([&] { return said("Genre", "Rock") == "Rock"; }));
    // Undo reaches back one fix only, so using it disables the button again.
    EXPECT_FALSE(button("buttonUndoFix")->isEnabled());

    // A line written after the fix: the fix is not the last line, and Undo
    // says so and changes nothing.
    select("Genre", "Rock");
    whenAsked([](QDialog& asked) { sayAs(asked, "Rok"); });
    button("buttonFix")->click();
    // Binary mode writes the CRLF exactly as given.
    std::ofstream(rulesFile, std::ios::app | std::ios::binary) << "s/Blues/Bluez/\r\n";
    const std::string edited = readFile(rulesFile);
    // Nothing is waited for between the outside edit and this click, so Undo has to find the added
    // line from the file itself.
    button("buttonUndoFix")->click();
    EXPECT_EQ(readFile(rulesFile), edited);
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_NE(messages.texts().back().find("no longer the rule the last fix added"),
              std::string::npos)
        << messages.texts().back();
}

// --- Play Prompt ---------------------------------------------------------------

// A WAV file of a 440 Hz tone, `seconds` long, at 22,050 Hz mono.
std::string toneWave(double seconds) {
    WaveFileWriter writer;
    writer.open(22050, 1, 16);
    // One second gives 22050 samples, or 44100 bytes of sound data.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 440 * i / 22050.0));
    writer.write(samples.data(), samples.size());
    writer.close();
    return writer.bytes();
}

// Root mean square of 16-bit samples: 3000 and -3000 give 3000, where a plain mean would give 0.
// An odd last byte is dropped by the division, and an empty recording gives 0 instead of a
// division by zero.
double loudness(const QByteArray& recorded) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(recorded.constData());
    const std::size_t count = static_cast<std::size_t>(recorded.size()) / 2;
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    return count == 0 ? 0 : std::sqrt(sum / count);
}

TEST_F(TuningLoopTest, PlayPromptPlaysTheDrivesFile) {
    if (std::getenv("QUORVANE_TEST_SINK") == nullptr)
        GTEST_SKIP() << "no test sound server (QUORVANE_TEST_SINK unset)";
    // Written before openNames, so the prompt is there when the list is read.
    work.write("drive/TTS/Jazz.wav", toneWave(1.0));
    openNames();
    select("Genre", "Rock");
    EXPECT_FALSE(button("buttonPlayPrompt")->isEnabled()) << "Rock has no prompt";
    select("Genre", "Jazz");
    ASSERT_TRUE(button("buttonPlayPrompt")->isEnabled());
    const QByteArray played = recordWhile([&] {
        button("buttonPlayPrompt")->click();
        // The wait belongs inside the recorded call: the click does not wait for the end of the
        // tone, and recording stops soon after this function returns.
        EXPECT_TRUE(waitUntil([&] { return !dialog->namesWindow()->playingPrompt(); }));
    });
    // 22050 samples of 2 bytes are 44100 bytes a second, so the bound is 35280 bytes, or 0.8
    // seconds of the one-second tone.
    EXPECT_GT(played.size(), 22050 * 2 * 8 / 10) << "less than the tone's length was recorded";
    // A sine with peak 12000 has a root mean square of about 8485. Recorded with as much silence
    // again it still gives about 6000, well above the bound.
    EXPECT_GT(loudness(played), 3000) << "the tone was not heard";
    // The streamed text is evaluated only when the check fails, and then shown has a first
    // element.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

// One thing that can stand where a prompt should be: make creates it at the given path, and why is
// a piece of the message that must explain the refusal.
struct RefusedPrompt {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* why;
};

const RefusedPrompt kRefused[] = {
    {"a text file", [](const auto& file) { std::ofstream(file) << "RIFF, but no more"; },
     "it is not a WAV file"},
    {"a folder", [](const auto& file) { std::filesystem::create_directory(file); },
     "it is a folder"},
    {"a file larger than a prompt",
     [](const auto& file) {
         std::ofstream(file) << "RIFF";
         // Extends the file with zeros to one byte past the limit. It still begins with RIFF, so
         // its first bytes do not give it away.
         std::filesystem::resize_file(file, WaveFileWriter::kLargestFile + 1);
     },
     "larger than a prompt can be"},
    {"a link", [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
     "it is a link, not a file"},
};

TEST_F(TuningLoopTest, PlayPromptRefusesWhatIsNoPromptAndSaysWhy) {
    for (const RefusedPrompt& refused : kRefused) {
        SCOPED_TRACE(refused.what);
        const auto prompt = drive / "TTS" / "Jazz.wav";
        // An earlier round may have left a folder or a link. remove_all handles both, and removes
        // a link itself rather than what it points to.
        std::filesystem::remove_all(prompt);
        refused.make(prompt);
        openNames();
        select("Genre", "Jazz");
        // The button goes by something being there under the prompt's name; what it is gets judged
        // on the click.
        ASSERT_TRUE(button("buttonPlayPrompt")->isEnabled());
        // Drops messages from opening the window, so the count below covers this click alone.
        messages.shown.clear();
        button("buttonPlayPrompt")->click();
        EXPECT_FALSE(dialog->namesWindow()->playingPrompt());
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_NE(messages.texts()[0].find(refused.why), std::string::npos) << messages.texts()[0];
    }
}

// A prompt removed after the list was read: Play Prompt says it is gone,
// instead of doing nothing.
TEST_F(TuningLoopTest, PlayPromptOnAPromptThatHasGoneSaysWhy) {
    work.write("drive/TTS/Jazz.wav", toneWave(1.0));
    openNames();
    select("Genre", "Jazz");
    ASSERT_TRUE(button("buttonPlayPrompt")->isEnabled());
    // The button was enabled from the earlier reading of the list, so the click meets a path that
    // no longer exists.
    std::filesystem::remove(drive / "TTS" / "Jazz.wav");
    messages.shown.clear();
    button("buttonPlayPrompt")->click();
    EXPECT_FALSE(dialog->namesWindow()->playingPrompt());
    ASSERT_EQ(messages.texts().size(), 1u);
    // rfind with position 0 can match only at the start, so this checks what the message begins
    // with.
    EXPECT_EQ(messages.texts()[0].rfind("Unable to play "), 0u) << messages.texts()[0];
    EXPECT_NE(messages.texts()[0].find("Jazz.wav: No such file or directory."), std::string::npos)
        << messages.texts()[0];
}

} // namespace
