// The subcommands, driven as a user drives them: the built program in a
// working folder of its own, on a copy of the sample drive, without a
// display; what they make is compared with what the window makes.
#include "ControlIds.h"
#include "PromptDlgTestSupport.h"
#include "speech/AudioFormatTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QSlider>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// Runs the built program as a child process and checks its exit status, its two output streams and
// the files it leaves. The fixture gives a test its own copy of the sample drive, and run() hands
// the arguments to runProgram(), which returns what happened as an Outcome. Tests that compare
// with the window drive the dialog in this process first and save its settings, which the child
// then reads, so SaveSettings() has to come before run(). Two parameterized suites hold the exit
// codes apart: 2 for a mistake on the command line, 1 for work that failed.
struct Outcome {
    // Stays -1 unless the program ended by itself, so a crash or a kill matches none of the exit
    // codes the tests expect.
    int status = -1;
    std::string out;
    std::string err;
};

// A set, because directory_iterator gives entries in no fixed order; two folders can then be
// compared with ==. Subfolders are listed by name but not entered, and a folder that does not
// exist throws.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class ConsoleCommandsTest : public PromptDlgTest {
protected:
    void SetUp() override {
        PromptDlgTest::SetUp();
        // Creates the drive folder as it copies. Tests overwrite artist.db and add prompts, which
        // must not reach the sample in the source tree.
        std::filesystem::copy(QUORVANE_SOURCE_DIR "/examples/sample-drive", drive,
                              std::filesystem::copy_options::recursive);
        // The output folder has to start empty: the usage tests expect no file in it, and a
        // leftover would also upset the comparison with the command line's own folder.
        std::filesystem::remove(drive / "TTS" / ".gitkeep"); // keeps the folder in git
        device = DeviceLocator::LocationOf(drive.string() + "/", messages);
    }

    // Runs the program in the working folder with no display at all, so a
    // widget made on the way would end it.
    Outcome run(const QStringList& arguments) { return runProgram(QUORVANE_PROGRAM, arguments); }

    // Takes the program as an argument so that a test can start another one around ours, as the
    // terminal test does with script. Relative paths in the arguments resolve against the working
    // folder, which is why "cli.txt" is read back as work / "cli.txt".
    Outcome runProgram(const QString& program, const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The rest of the environment is passed on. QT_QPA_PLATFORM goes too, because an inherited
        // value such as offscreen would let a widget work without a display and hide the mistake.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(name);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(work.path().string()));
        process.start(program, arguments);
        // A hung program is killed after 90 seconds and then waited for, so that no process
        // outlives the test. ADD_FAILURE is used because the ASSERT macros need a function
        // returning void; the output gathered so far is still returned.
        if (!process.waitForFinished(90000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the program did not end";
        }
        Outcome outcome;
        // QProcess gives a meaningful exit code only after a normal exit.
        outcome.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        outcome.out = process.readAllStandardOutput().toStdString();
        outcome.err = process.readAllStandardError().toStdString();
        return outcome;
    }

    QString drivePath() const { return QString::fromStdString(drive.string()); }
    std::filesystem::path outputDir() const { return drive / "TTS"; }

    // Ticks the boxes named and leaves the others as they are, so calls add up.
    void check(std::initializer_list<int> ids) {
        for (int id : ids)
            control<QCheckBox>(id)->setChecked(true);
    }

    std::filesystem::path drive = work / "drive";
};

// The window is set up and saved; the command line then makes the same
// names from quorvane.ini alone, invalid rule and existing prompt included.
TEST_F(ConsoleCommandsTest, DebugOutputIsTheWindowsFromTheSavedSettings) {
    // The middle rule has an unclosed parenthesis and does not compile. A good rule stands on
    // either side of it, so loading has to go on past the bad one.
    work.write("rules.txt", "s/&/and/g\ns/(/x/\ns/Rock/Stone/\n");
    // The prompt for AC/DC, whose slash cannot stand in a file name. Its being there is enough for
    // the "EXISTS" mark expected below; four bytes are no playable sound.
    work.write("drive/TTS/AC DC.wav", "RIFF");
    open();
    // Sets the answer of the file dialog in advance, so it comes before the browse call that uses
    // it.
    files.choose(work / "rules.txt");
    dialog->OnBrowseRuleFile();
    check({IDC_PLAYLIST, IDC_ARTIST, IDC_ALBUM, IDC_GENRE, IDC_REGEXPS});
    // Saved before the debug file is chosen and its box ticked; the command line below names a
    // debug file of its own.
    dialog->SaveSettings();
    files.choose(work / "window.txt");
    dialog->OnBrowseDebugFile();
    check({IDC_DEBUG_OUTPUT});
    dialog->OnGo();
    // ASSERT, since the next line reads the first message. One bad rule makes one message.
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0].rfind("Invalid substitution: s/(/x/", 0), 0u);

    // Neither a rule file nor a kind of name is given, so both have to come from the saved
    // settings.
    const Outcome cli = run({"generate", "--drive", drivePath(), "--debug-output", "cli.txt"});
    EXPECT_EQ(cli.status, 0) << cli.err;
    const std::string window = readFile(work / "window.txt");
    // These two checks make sure that the window's file holds a rewritten name and an existing
    // prompt; the comparison after them would also pass on two files that were wrong alike.
    EXPECT_NE(window.find("Simon and Garfunkel\n"), std::string::npos) << window;
    EXPECT_NE(window.find("AC/DC - EXISTS\n"), std::string::npos) << window;
    EXPECT_EQ(readFile(work / "cli.txt"), window);
    EXPECT_EQ(cli.err, messages.texts()[0] + "\n") << "the same text, on standard error";
    EXPECT_EQ(cli.out, "Generation finished. 40 names written to cli.txt\n");

    // Options win over the settings: one kind of name, no rules.
    const Outcome genres = run({"generate", "--drive", drivePath(), "--genre", "--no-rules",
                                "--debug-output", "genres.txt"});
    EXPECT_EQ(genres.status, 0) << genres.err;
    // Empty because --no-rules keeps the saved rule file from being loaded; its bad rule would be
    // reported here. For the same reason the genres below say Rock and not Stone.
    EXPECT_EQ(genres.err, "");
    EXPECT_EQ(readFile(work / "genres.txt"),
              "Empty Disc\nUnnamed Disc\nRock\nRock\nRock\nRock\nElectronic\nElectronic\nPop\n"
              "Rock\nFolk\nRock\nChanson\nJazz\n");
}

// Saves a voice, format and rate in the window, lets both sides make the same prompts, and
// compares them byte for byte. Two further runs into the same folder then show what happens to
// prompts that exist.
TEST_F(ConsoleCommandsTest, PromptsAreTheWindowsInTheSavedVoiceAndFormat) {
    open();
    check({IDC_TRACK});
    auto* formats = control<QComboBox>(IDC_FORMAT);
    formats->setCurrentIndex(5); // "11kHz 8 Bit Stereo"
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // test emits it itself.
    emit formats->activated(5);
    control<QSlider>(IDC_RATE)->setValue(4);
    dialog->SaveSettings();
    dialog->OnGo();
    const auto windowFiles = filesIn(outputDir());
    // The two disc prompts are made whatever the tracks are, so more than two files proves that
    // tracks were spoken.
    ASSERT_GT(windowFiles.size(), 2u) << "the sample drive's tracks and the two discs";
    const std::string made = std::to_string(windowFiles.size());

    // The program refuses an output folder that does not exist. A folder apart from the window's
    // is needed, or every prompt would be skipped as existing.
    std::filesystem::create_directory(work / "cli");
    const Outcome cli = run({"generate", "--drive", drivePath(), "--output", "cli", "--jobs", "2"});
    EXPECT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(cli.err, "");
    EXPECT_EQ(cli.out, "Generation finished. Files written: " + made +
                           ", Skipped because they existed: 0, Failed: 0, All files are on the "
                           "drive; it can be removed now.\n");
    // ASSERT, so that the loop below compares only files that both folders have.
    ASSERT_EQ(filesIn(work / "cli"), windowFiles);
    for (const auto& name : windowFiles)
        EXPECT_EQ(readFile(work / "cli" / name), readFile(outputDir() / name)) << name;

    // Existing prompts are kept; --always-replace speaks them again.
    const Outcome again = run({"generate", "--drive", drivePath(), "--output", "cli"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out,
              "Generation finished. Files written: 0, Skipped because they existed: " + made +
                  ", Failed: 0, All files are on the drive; it can be removed now.\n");
    // The format is given by part of its text, in lower case, and wins over the saved 11 kHz one;
    // the header read below shows which format was taken.
    const Outcome replaced = run({"generate", "--drive", drivePath(), "--output", "cli",
                                  "--always-replace", "--format", "22khz 16"});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    // The comma ends the number, so that 12 files expected would not match 120 written.
    EXPECT_EQ(replaced.out.rfind("Generation finished. Files written: " + made + ",", 0), 0u)
        << replaced.out;
    const std::string wave = readFile(work / "cli" / "Take Five.wav");
    // 44 bytes is the length of a plain PCM wave header. Without this check, substr() would throw
    // on a file shorter than its offsets.
    ASSERT_GE(wave.size(), 44u);
    // The lengths are given because the literals hold NUL bytes, at which a plain C string would
    // end. The fields are little-endian.
    EXPECT_EQ(wave.substr(22, 2), std::string("\x01\x00", 2)) << "mono";
    // 0x5622 is 22050, its low byte 0x22 stored first.
    EXPECT_EQ(wave.substr(24, 4), std::string("\x22\x56\x00\x00", 4)) << "22,050 Hz";
    EXPECT_EQ(wave.substr(34, 2), std::string("\x10\x00", 2)) << "16 bits";
}

struct UsageCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters and digits.
    const char* name;
    QStringList arguments;
    // A part of the expected message; it is searched for in standard error, not compared with the
    // whole.
    const char* said;
};

// GoogleTest finds this through the type's namespace and prints the name in its reports instead of
// the raw bytes of the case.
void PrintTo(const UsageCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsoleUsageTest : public ConsoleCommandsTest,
                         public testing::WithParamInterface<UsageCase> {};

TEST_P(ConsoleUsageTest, AMistakeOnTheLineExitsWithTwoAndMakesNothing) {
    const Outcome outcome = run(GetParam().arguments);
    EXPECT_EQ(outcome.status, 2) << outcome.err;
    EXPECT_NE(outcome.err.find(GetParam().said), std::string::npos) << outcome.err;
    // The hint names the subcommand, so "say" must lead to "Try 'quorvane say --help'.". Every
    // case therefore needs at least one argument.
    const std::string command = GetParam().arguments.first().toStdString();
    EXPECT_NE(outcome.err.find("Try 'quorvane " + command + " --help'."), std::string::npos)
        << outcome.err;
    EXPECT_TRUE(filesIn(outputDir()).empty());
}

// The number cases sit just outside a range or are no number at all: 11 is one past the highest
// rate, and 0 one below the fewest workers. The function at the end names the tests by their case
// instead of by index.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleUsageTest,
    testing::Values(
        UsageCase{"UnknownOption", {"generate", "--bogus"}, "Unknown option 'bogus'."},
        UsageCase{"MissingValue", {"generate", "--database"}, "Missing value after '--database'."},
        UsageCase{"StrayArgument",
                  {"generate", "--all", "artist.db"},
                  "Unexpected argument 'artist.db'."},
        UsageCase{"RateOutOfRange",
                  {"generate", "--rate", "11"},
                  "--rate takes a whole number from -10 to 10, not '11'."},
        UsageCase{"VolumeNotANumber",
                  {"generate", "--volume", "loud"},
                  "--volume takes a whole number from 0 to 100, not 'loud'."},
        UsageCase{"NoWorkers", {"generate", "--jobs", "0"}, "--jobs takes a whole number"},
        UsageCase{
            "UnknownFormatText", {"generate", "--format", "96kHz"}, "No audio format is '96kHz'."},
        UsageCase{"UnknownFormatCode", {"generate", "--format", "40"}, "No audio format is '40'."},
        UsageCase{"UnknownVoice",
                  {"generate", "--voice", "Zzyzx"},
                  "No voice's name begins with 'Zzyzx'."},
        UsageCase{"RulesBothWays",
                  {"generate", "--rules", "r.txt", "--no-rules"},
                  "--rules and --no-rules contradict each other."},
        UsageCase{"ReplaceBothWays",
                  {"generate", "--always-replace", "--keep-existing"},
                  "contradict each other."},
        UsageCase{"SayNothing", {"say"}, "No text to speak."},
        UsageCase{"ListWithArgument", {"voices", "all"}, "Unexpected argument 'all'."}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    QStringList arguments; // after generate --drive <drive>
    std::string database;  // replaces the drive's when not empty
    const char* said;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsoleFailureTest : public ConsoleCommandsTest,
                           public testing::WithParamInterface<FailureCase> {};

TEST_P(ConsoleFailureTest, AFailureIsSaidAndExitsWithOne) {
    // Written over the copied database before the program starts; an empty string keeps the
    // sample's.
    if (!GetParam().database.empty())
        work.write("drive/artist.db", GetParam().database);
    const Outcome outcome =
        run(QStringList{"generate", "--drive", drivePath()} + GetParam().arguments);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find(GetParam().said), std::string::npos) << outcome.err;
}

// The files and folders called "gone" are never created. The arguments are otherwise valid, so the
// exit status is 1 and not the 2 of a usage mistake.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleFailureTest,
    testing::Values(
        // One name longer than a file name may be fails alone; the others are made.
        FailureCase{"NameTooLong",
                    {"--track"},
                    "1\t" + std::string(300, 'x') + "\r\n2\tShort\r\n",
                    "Speak error for \""},
        FailureCase{
            "NoDatabase", {"--track", "--database", "gone.db"}, "", "Unable to open gone.db"},
        FailureCase{"NoOutputFolder",
                    {"--track", "--output", "gone"},
                    "",
                    "Output directory gone is not an existing folder"},
        FailureCase{"UnreadableRules",
                    {"--track", "--rules", "gone.txt"},
                    "",
                    "Unable to open the rule file "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleCommandsTest, AFailedNameIsCountedInTheSummary) {
    // With ".wav" the first name comes to 304 bytes, more than the 255 that common Linux file
    // systems allow for a file name. A record is a number, a tab and the name, ended by CR LF.
    work.write("drive/artist.db", "1\t" + std::string(300, 'x') + "\r\n2\tShort\r\n");
    const Outcome outcome = run({"generate", "--drive", drivePath(), "--track"});
    EXPECT_EQ(outcome.status, 1);
    // Three written are "Short" and the two disc names; the long name is the one that failed.
    EXPECT_NE(outcome.out.find("Files written: 3, Skipped because they existed: 0, Failed: 1"),
              std::string::npos)
        << outcome.out;
    EXPECT_TRUE(filesIn(outputDir()).count("Short.wav"));
}

TEST_F(ConsoleCommandsTest, HelpDocumentsEveryOptionAndEveryCommand) {
    const Outcome help = run({"generate", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: quorvane generate [options]\n", 0), 0u) << help.out;
    // The space behind an option keeps a longer one from standing in for it: "--help-all" would
    // not count as "--help".
    for (const char* option :
         {"--drive",         "--database", "--output",   "--playlist",     "--track",
          "--artist",        "--album",    "--genre",    "--all",          "--always-replace",
          "--keep-existing", "--rules",    "--no-rules", "--debug-output", "--voice",
          "--rate",          "--volume",   "--format",   "--jobs",         "--help"})
        EXPECT_NE(help.out.find(std::string(" ") + option + " "), std::string::npos) << option;
    EXPECT_EQ(help.out.find("--help-all"), std::string::npos) << "Qt's options do not apply";

    const Outcome top = run({"--help"});
    for (const char* command : {"generate", "say", "voices", "formats"})
        EXPECT_NE(top.out.find(std::string("  ") + command + " "), std::string::npos) << command;
}

TEST_F(ConsoleCommandsTest, ListsAreWhatTheWindowsListsHold) {
    open();
    const auto* voices = control<QComboBox>(IDC_VOICE);
    // Built in the order of the combo box, so the comparison covers the order of the voices as
    // well as their names.
    std::string windowVoices;
    for (int i = 0; i < voices->count(); ++i)
        windowVoices += voices->itemText(i).toStdString() + "\n";
    const Outcome listed = run({"voices"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, windowVoices);

    std::string windowFormats;
    const auto* formats = control<QComboBox>(IDC_FORMAT);
    for (int i = 0; i < formats->count(); ++i) {
        // The item's data is the format code, which need not be its index. Codes are right-aligned
        // to two places: 8 is printed as " 8" and 12 as "12", with two spaces before the text.
        const std::string code = std::to_string(formats->itemData(i).toInt());
        windowFormats += std::string(code.size() < 2 ? " " : "") + code + "  " +
                         formats->itemText(i).toStdString() + "\n";
    }
    EXPECT_EQ(run({"formats"}).out, windowFormats);
}

// The progress line is for a person at a terminal, not for a log.
TEST_F(ConsoleCommandsTest, TheProgressLineShowsOnlyOnATerminal) {
    std::string tracks;
    // Forty tracks, which with the two disc names make the 42 names expected below.
    for (int i = 0; i < 40; ++i)
        tracks += std::to_string(i) + "\tTrack number " + std::to_string(i) + "\r\n";
    work.write("drive/artist.db", tracks);
    const Outcome piped = run({"generate", "--drive", drivePath(), "--track"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    // QProcess reads standard error through a pipe, so the program sees no terminal and must draw
    // nothing.
    EXPECT_EQ(piped.err, "");

    // The first run left all 42 prompts here. Without clearing them the second would skip them and
    // not report 42 files written.
    std::filesystem::remove_all(outputDir());
    std::filesystem::create_directory(outputDir());
    // script passes this line to a shell, so the drive's path is quoted in case it holds spaces.
    const std::string line =
        std::string(QUORVANE_PROGRAM) + " generate --drive '" + drive.string() + "' --track";
    // script runs the line on a pseudo-terminal; -e makes it return the program's own exit status,
    // and /dev/null takes the recording. Both streams of the program go to that terminal, so the
    // progress line arrives in out and not in err.
    const Outcome terminal =
        runProgram("script", {"-q", "-e", "-c", QString::fromStdString(line), "/dev/null"});
    EXPECT_EQ(terminal.status, 0) << terminal.out;
    // A carriage return starts the line, so that a later one is drawn over it. The byte total is
    // the size of the database written above.
    const std::string firstLine = "\r0 of 42 names, database 0 of " +
                                  std::to_string(tracks.size()) +
                                  " bytes read, Estimating time left...";
    EXPECT_NE(terminal.out.find(firstLine), std::string::npos) << terminal.out;
    EXPECT_NE(terminal.out.find("\r42 of 42 names, "), std::string::npos) << terminal.out;
    // The line is erased before the summary, which starts a clean line.
    EXPECT_NE(terminal.out.find("\r\033[KGeneration finished. Files written: 42,"),
              std::string::npos)
        << terminal.out;
}

TEST_F(ConsoleCommandsTest, SayPrintsAndSpeaksTheRewrittenText) {
    // The say command plays aloud, so without the test sound server this is skipped and not
    // failed.
    if (std::getenv("QUORVANE_TEST_SINK") == nullptr)
        GTEST_SKIP() << "needs the private PulseAudio of scripts/test.sh";
    work.write("rules.txt", "s/&/and/g\n");
    // No shell is involved, so the ampersand and the spaces reach the program as one argument.
    const Outcome said = run({"say", "--rules", "rules.txt", "Simon & Garfunkel"});
    EXPECT_EQ(said.status, 0) << said.err;
    EXPECT_EQ(said.out, "Simon and Garfunkel\n");
    EXPECT_EQ(said.err, "");
}

} // namespace
