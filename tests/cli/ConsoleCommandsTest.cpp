// The subcommands, driven as a user drives them: the built program in a
// working folder of its own, on a copy of the sample drive, without a
// display; what they make is compared with what the window makes.
#include "ProgramOutcome.h"
#include "cli/ConsoleMessageBox.h"
#include "model/UserTexts.h"
#include "PromptDlgTestSupport.h"
#include "ScopedVariable.h"
#include "speech/AudioFormatTable.h"
#include "substitute/SubstitutionSet.h"
#include "NonRegularFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QSlider>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class ConsoleCommandsTest : public SampleDrivePromptDlgTest {
protected:
    ConfigHomeAt configHome{work / "config"};

    // The program in the working folder, or in `folder`.
    ProgramOutcome run(const QStringList& arguments) { return runIn(work.path(), arguments); }
    ProgramOutcome runIn(const std::filesystem::path& folder, const QStringList& arguments) {
        return runWithoutDisplay(QUORVANE_PROGRAM, arguments, folder);
    }

    QString drivePath() const { return QString::fromStdString(drive.string()); }
    std::filesystem::path outputDir() const { return drive / "TTS"; }

    void check(std::initializer_list<const char*> ids) {
        for (const char* id : ids)
            control<QCheckBox>(id)->setChecked(true);
    }
};

// The window is set up and saved; the command line then makes the same
// names from quorvane.ini alone, invalid rule and existing prompt included.
TEST_F(ConsoleCommandsTest, DebugOutputIsTheWindowsFromTheSavedSettings) {
    work.write("rules.txt", "s/&/and/g\ns/(/x/\ns/Rock/Stone/\n");
    work.write("drive/TTS/AC DC.wav", "RIFF");
    open();
    files.choose(work / "rules.txt");
    dialog->OnBrowseRuleFile();
    check({"checkPlaylist", "checkArtist", "checkAlbum", "checkGenre", "checkRegexps"});
    dialog->SaveSettings();
    files.choose(work / "window.txt");
    dialog->OnBrowseDebugFile();
    check({"checkDebugOutput"});
    dialog->OnGo();
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[0].rfind("Invalid substitution: s/(/x/", 0), 0u);
    EXPECT_EQ(messages.texts()[1],
              "Generation finished.\n40 names written to " + (work / "window.txt").string());

    const ProgramOutcome cli =
        run({"generate", "--drive", drivePath(), "--debug-output", "cli.txt"});
    EXPECT_EQ(cli.status, 0) << cli.err;
    const std::string window = readFile(work / "window.txt");
    EXPECT_NE(window.find("Simon and Garfunkel\n"), std::string::npos) << window;
    EXPECT_NE(window.find("AC/DC - EXISTS\n"), std::string::npos) << window;
    EXPECT_EQ(readFile(work / "cli.txt"), window);
    // A terminal has no Cancel: the rule is said where it is, with Perl's
    // reason; the stored bare name is the file beside the settings.
    EXPECT_EQ(cli.err.rfind((work / "rules.txt").string() +
                                ":2: invalid substitution, skipped: s/(/x/\n  Unmatched ( in "
                                "regex",
                            0),
              0u)
        << cli.err;
    EXPECT_EQ(cli.err.find("CANCEL"), std::string::npos) << cli.err;
    EXPECT_EQ(cli.out,
              "Generation finished. 40 names written to " + (work / "cli.txt").string() + "\n");

    // Options win over the settings: one kind of name, no rules.
    const ProgramOutcome genres = run({"generate", "--drive", drivePath(), "--genre", "--no-rules",
                                       "--debug-output", "genres.txt"});
    EXPECT_EQ(genres.status, 0) << genres.err;
    EXPECT_EQ(genres.err, "");
    EXPECT_EQ(readFile(work / "genres.txt"),
              "Empty Disc\nUnnamed Disc\nRock\nRock\nRock\nRock\nElectronic\nElectronic\nPop\n"
              "Rock\nFolk\nRock\nChanson\nJazz\n");
}

TEST_F(ConsoleCommandsTest, PromptsAreTheWindowsInTheSavedVoiceAndFormat) {
    open();
    check({"checkTrack", "checkTrimAndLevel"});
    auto* formats = control<QComboBox>("comboFormat");
    formats->setCurrentIndex(5); // "11kHz 8 Bit Stereo"
    emit formats->activated(5);
    control<QSlider>("sliderRate")->setValue(4);
    dialog->SaveSettings();
    dialog->OnGo();
    const auto windowFiles = filesIn(outputDir());
    ASSERT_GT(windowFiles.size(), 2u) << "the sample drive's tracks and the two discs";
    const std::string made = std::to_string(windowFiles.size());

    std::filesystem::create_directory(work / "cli");
    const ProgramOutcome cli =
        run({"generate", "--drive", drivePath(), "--output", "cli", "--jobs", "2"});
    EXPECT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(cli.err, "");
    EXPECT_EQ(cli.out, "Generation finished. Names handed over: " + made +
                           ", Files written: " + made +
                           ", Skipped because they existed: 0, Spoken once for several names: 0, "
                           "Failed: 0. All files are written to disk. Names with a word the voice "
                           "guesses: 3 (3 words not yet heard).\n");
    ASSERT_EQ(filesIn(work / "cli"), windowFiles);
    for (const auto& name : windowFiles)
        EXPECT_EQ(readFile(work / "cli" / name), readFile(outputDir() / name)) << name;

    // Existing prompts are kept; --always-replace speaks them again.
    const ProgramOutcome again = run({"generate", "--drive", drivePath(), "--output", "cli"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "Generation finished. Names handed over: " + made +
                             ", Files written: 0, Skipped because they existed: " + made +
                             ", Spoken once for several names: 0, Failed: 0. "
                             "All files are written to disk.\n");
    const ProgramOutcome replaced = run({"generate", "--drive", drivePath(), "--output", "cli",
                                         "--always-replace", "--format", "22khz 16 bit mono"});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_NE(replaced.out.find(", Files written: " + made + ","), std::string::npos)
        << replaced.out;
    const std::string wave = readFile(work / "cli" / "Take Five.wav");
    ASSERT_GE(wave.size(), 44u);
    EXPECT_EQ(wave.substr(22, 2), std::string("\x01\x00", 2)) << "mono";
    EXPECT_EQ(wave.substr(24, 4), std::string("\x22\x56\x00\x00", 4)) << "22,050 Hz";
    EXPECT_EQ(wave.substr(34, 2), std::string("\x10\x00", 2)) << "16 bits";

    // Made at 22 kHz while the saved format is another: every prompt is
    // changed, and made again once; then every one is current.
    for (const std::string& states : {"Prompts missing: 0, changed: " + made + ", current: 0,",
                                      "Prompts missing: 0, changed: 0, current: " + made + ","}) {
        const ProgramOutcome changed =
            run({"generate", "--drive", drivePath(), "--output", "cli", "--replace-changed"});
        EXPECT_EQ(changed.status, 0) << changed.err;
        EXPECT_NE(changed.out.find(states), std::string::npos) << changed.out;
    }
}

// The user's own recording in place of a prompt this program made: one
// state, "edited", in every pass's summary and in `names`, pass after pass.
TEST_F(ConsoleCommandsTest, AnEditedPromptStaysEditedInEveryPassAndInNames) {
    const QStringList genres{"--drive", drivePath(), "--genre"};
    ASSERT_EQ(run(QStringList{"generate"} + genres).status, 0);
    {
        std::ofstream recording(outputDir() / "Jazz.wav", std::ios::binary | std::ios::app);
        recording << "my own recording";
    }
    for (int pass = 1; pass <= 2; ++pass) {
        const ProgramOutcome changed =
            run(QStringList{"generate", "--replace-changed"} + genres);
        EXPECT_EQ(changed.status, 0) << changed.err;
        EXPECT_NE(changed.out.find("made elsewhere: 0, edited: 1"), std::string::npos)
            << "pass " << pass << ": " << changed.out;
    }
    const ProgramOutcome listed = run(QStringList{"names"} + genres);
    EXPECT_NE(listed.out.find("Genre\tJazz\tJazz\tJazz.wav\tedited\t"), std::string::npos)
        << listed.out;
}

// The loudness target follows --loudness over the settings file; a target
// not offered is a mistake on the line.
TEST_F(ConsoleCommandsTest, LoudnessFollowsTheLineOverTheSettings) {
    work.write("quorvane.ini", "[Quorvane]\nTrack=1\nTrimAndLevel=1\nLoudnessTarget=-23\n");
    struct Level {
        double rms = 0;
        int peak = 0;
    };
    const auto levelOf = [this](const QStringList& extra, const char* folder) {
        std::filesystem::create_directory(work / folder);
        const ProgramOutcome made =
            run(QStringList{"generate", "--drive", drivePath(), "--output", folder, "--format",
                            "22khz 16 bit mono"} +
                extra);
        EXPECT_EQ(made.status, 0) << made.err;
        const std::string wave = readFile(work / folder / "Take Five.wav");
        Level level;
        double sum = 0;
        std::size_t count = 0;
        for (std::size_t i = 44; i + 1 < wave.size(); i += 2, ++count) {
            const int sample = static_cast<std::int16_t>(static_cast<unsigned char>(wave[i]) |
                                                         (static_cast<unsigned char>(wave[i + 1]) << 8));
            level.peak = std::max(level.peak, std::abs(sample));
            sum += double(sample) * sample;
        }
        level.rms = count == 0 ? 0 : std::sqrt(sum / double(count));
        return level;
    };
    const Level quiet = levelOf({}, "quiet");
    const Level loud = levelOf({"--loudness", "-14"}, "loud");
    ASSERT_GT(quiet.rms, 0);
    // 9 LU apart; the limiter holds the loud one's peaks at -1 dBFS.
    EXPECT_NEAR(20 * std::log10(loud.rms / quiet.rms), 9.0, 1.5);
    EXPECT_LE(loud.peak, 32767 * 0.8913);
}

// Trimming shortens every prompt; the option and its opposite win over the file.
TEST_F(ConsoleCommandsTest, TrimAndLevelFollowsTheLineOverTheSettings) {
    work.write("quorvane.ini", "[Quorvane]\nTrack=1\nTrimAndLevel=1\n");
    const auto sizes = [this](const QStringList& extra, const char* folder) {
        std::filesystem::create_directory(work / folder);
        const ProgramOutcome made =
            run(QStringList{"generate", "--drive", drivePath(), "--output", folder} + extra);
        EXPECT_EQ(made.status, 0) << made.err;
        return std::filesystem::file_size(work / folder / "Take Five.wav");
    };
    const auto fromFile = sizes({}, "file");
    const auto untrimmed = sizes({"--no-trim-and-level"}, "untrimmed");
    const auto trimmed = sizes({"--trim-and-level"}, "trimmed");
    EXPECT_EQ(fromFile, trimmed);
    EXPECT_LT(trimmed, untrimmed);
}

struct UsageCase {
    const char* name;
    QStringList arguments;
    const char* said;
};

void PrintTo(const UsageCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsoleUsageTest : public ConsoleCommandsTest,
                         public testing::WithParamInterface<UsageCase> {};

TEST_P(ConsoleUsageTest, AMistakeOnTheLineExitsWithTwoAndMakesNothing) {
    const ProgramOutcome outcome = run(GetParam().arguments);
    EXPECT_EQ(outcome.status, 2) << outcome.err;
    EXPECT_NE(outcome.err.find(GetParam().said), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    const std::string command = GetParam().arguments.first().toStdString();
    EXPECT_NE(outcome.err.find("Try 'quorvane " + command + " --help'."), std::string::npos)
        << outcome.err;
    EXPECT_TRUE(filesIn(outputDir()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleUsageTest,
    testing::Values(
        UsageCase{"UnknownOption", {"generate", "--bogus"}, "Unknown option '--bogus'."},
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
        // Taking the first of several would choose for the user without a word.
        UsageCase{"AmbiguousFormat",
                  {"generate", "--format", "44kHz"},
                  "'44kHz' names 4 audio formats; give more of the name:\n"
                  "  44kHz 8 Bit Mono\n  44kHz 8 Bit Stereo\n  44kHz 16 Bit Mono\n"
                  "  44kHz 16 Bit Stereo\n"},
        UsageCase{"UnknownVoice", {"generate", "--voice", "Zzyzx"}, "No voice is named 'Zzyzx'"},
        UsageCase{"AmbiguousVoiceWord",
                  {"generate", "--voice", "female"},
                  "'female' names 2 voices; give more of the name:\n"
                  "  English (America), female, slt\n"
                  "  English (America), female, slt HTS\n"},
        UsageCase{"AmbiguousEngine", {"generate", "--voice", "flite"}, "'flite' names 4 voices"},
        UsageCase{
            "MistypedOption", {"generate", "--al"}, "Unknown option '--al' (did you mean '--all'?)."},
        UsageCase{"LoudnessNotOffered",
                  {"generate", "--loudness", "-18"},
                  "--loudness takes -14, -16, -20 or -23 (LUFS), not '-18'."},
        UsageCase{"OneDashOption",
                  {"generate", "-al"},
                  "Unknown option '-a'."},
        UsageCase{"OptionWithValue",
                  {"generate", "--databse=artist.db"},
                  "Unknown option '--databse' (did you mean '--database'?)."},
        UsageCase{"ConfigBothWays",
                  {"say", "--config", "a.ini", "--settings-in-config-home", "hi"},
                  "--config and --settings-in-config-home contradict each other."},
        UsageCase{"RulesBothWays",
                  {"generate", "--rules", "r.txt", "--no-rules"},
                  "--rules and --no-rules contradict each other."},
        UsageCase{"ReplaceBothWays",
                  {"generate", "--always-replace", "--keep-existing"},
                  "contradict each other."},
        UsageCase{"TrimBothWays",
                  {"say", "--trim-and-level", "--no-trim-and-level", "hi"},
                  "--trim-and-level and --no-trim-and-level contradict each other."},
        UsageCase{"ReplaceChangedAndKeep",
                  {"generate", "--replace-changed", "--keep-existing"},
                  "contradict each other."},
        UsageCase{"SayNothing", {"say"}, "No text to speak."},
        UsageCase{"ListWithArgument", {"voices", "all"}, "Unexpected argument 'all'."}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    QStringList arguments; // after generate --drive <drive>
    std::string database;  // replaces the drive's when not empty
    std::string said;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsoleFailureTest : public ConsoleCommandsTest,
                           public testing::WithParamInterface<FailureCase> {};

TEST_P(ConsoleFailureTest, AFailureIsSaidAndExitsWithOne) {
    if (!GetParam().database.empty())
        work.write("drive/artist.db", GetParam().database);
    const ProgramOutcome outcome =
        run(QStringList{"generate", "--drive", drivePath()} + GetParam().arguments);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find(GetParam().said), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find("Error accessing"), std::string::npos) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleFailureTest,
    testing::Values(
        // One name longer than a file name may be fails alone; the others are made.
        FailureCase{"NameTooLong",
                    {"--track"},
                    "1\t" + std::string(300, 'x') + "\r\n2\tShort\r\n",
                    "/TTS/" + std::string(300, 'x') + ".wav): File name too long\n"},
        FailureCase{
            "NoDatabase", {"--track", "--database", "gone.db"}, "", "Unable to open gone.db"},
        FailureCase{"NoOutputFolder",
                    {"--track", "--output", "gone"},
                    "",
                    "Output directory gone is not an existing folder"},
        FailureCase{"UnreadableRules",
                    {"--track", "--rules", "gone.txt"},
                    "",
                    "Unable to open the rule file "},
        // The system's reason, not the window's bare "Unable to open".
        FailureCase{"DebugFileInMissingFolder",
                    {"--debug-output", "gone/names.txt"},
                    "",
                    "Unable to open debug output file gone/names.txt: No such file or directory"},
        // Said as the folder given, not as its missing profile index and output folder.
        FailureCase{"MissingDriveFolder",
                    {"--drive", "gone"},
                    "",
                    "The drive folder gone does not exist.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleCommandsTest, AFailedNameIsCountedInTheSummary) {
    work.write("drive/artist.db", "1\t" + std::string(300, 'x') + "\r\n2\tShort\r\n");
    const ProgramOutcome outcome = run({"generate", "--drive", drivePath(), "--track"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.out.find("Files written: 3, Skipped because they existed: 0, Spoken once "
                               "for several names: 0, Failed: 1"),
              std::string::npos)
        << outcome.out;
    EXPECT_TRUE(filesIn(outputDir()).count("Short.wav"));
}

// A rule can make a text of any length from a name. One longer than a
// catalogue line fails alone, said with its beginning; the pass goes on.
TEST_F(ConsoleCommandsTest, ATextTooLongAfterTheRulesFailsAloneAndThePassGoesOn) {
    work.write("drive/artist.db", "1\tHUGE\r\n2\tAfter\r\n");
    work.write("rules.txt", "s/^HUGE$/\"ab \" x 23000000/e\n");
    const ProgramOutcome outcome =
        run({"generate", "--drive", drivePath(), "--track", "--rules", "rules.txt", "--jobs", "1"});
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.out.find("Files written: 3, Skipped because they existed: 0, Spoken once "
                               "for several names: 0, Failed: 1"),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.err.find("HUGE.wav): the text after the rules, \"ab ab ab "),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("\", is longer than 65536 bytes; not spoken"), std::string::npos)
        << outcome.err;
    EXPECT_LT(outcome.err.size(), 2000u) << "the text is quoted only by its beginning";
    EXPECT_TRUE(filesIn(outputDir()).count("After.wav"));
    EXPECT_FALSE(filesIn(outputDir()).count("HUGE.wav"));
}

TEST_F(ConsoleCommandsTest, HelpDocumentsEveryOptionAndEveryCommand) {
    const ProgramOutcome help = run({"generate", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: quorvane generate [options]\n", 0), 0u) << help.out;
    for (const char* option :
         {"--drive",         "--database", "--output",   "--playlist",     "--track",
          "--artist",        "--album",    "--genre",    "--all",          "--always-replace",
          "--keep-existing", "--rules",    "--no-rules", "--debug-output", "--voice",
          "--rate",          "--volume",   "--format",   "--jobs",         "--help",
          "--verbose",       "--trim-and-level", "--no-trim-and-level"})
        EXPECT_NE(help.out.find(std::string(" ") + option + " "), std::string::npos) << option;
    EXPECT_EQ(help.out.find("--help-all"), std::string::npos) << "Qt's options do not apply";

    const ProgramOutcome top = run({"--help"});
    for (const char* command : {"generate", "say", "voices", "formats"})
        EXPECT_NE(top.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    // Every help names the exit statuses.
    for (const ProgramOutcome& shown : {help, top, run({"say", "--help"})})
        for (const char* status : {"0 when", "1 when", "2 for", "130 when Ctrl+C"})
            EXPECT_NE(shown.out.find(status), std::string::npos) << status << "\n" << shown.out;
}

TEST_F(ConsoleCommandsTest, ListsAreWhatTheWindowsListsHold) {
    open();
    const auto* voices = control<QComboBox>("comboVoice");
    std::string windowVoices;
    for (int i = 0; i < voices->count(); ++i)
        windowVoices += voices->itemText(i).toStdString() + "\n";
    const ProgramOutcome listed = run({"voices"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, windowVoices);

    // The format a first start selects is marked.
    std::string windowFormats;
    const auto* formats = control<QComboBox>("comboFormat");
    for (int i = 0; i < formats->count(); ++i) {
        const std::string code = std::to_string(formats->itemData(i).toInt());
        windowFormats += std::string(code.size() < 2 ? " " : "") + code + "  " +
                         formats->itemText(i).toStdString() +
                         (i == formats->currentIndex() ? "  (default)" : "") + "\n";
    }
    EXPECT_EQ(run({"formats"}).out, windowFormats);
}

// The progress line is for a person at a terminal, not for a log.
TEST_F(ConsoleCommandsTest, TheProgressLineShowsOnlyOnATerminal) {
    std::string tracks;
    for (int i = 0; i < 40; ++i)
        tracks += std::to_string(i) + "\tTrack number " + std::to_string(i) + "\r\n";
    work.write("drive/artist.db", tracks);
    const ProgramOutcome piped = run({"generate", "--drive", drivePath(), "--track"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.err, "");

    std::filesystem::remove_all(outputDir());
    std::filesystem::create_directory(outputDir());
    const std::string line =
        std::string(QUORVANE_PROGRAM) + " generate --drive '" + drive.string() + "' --track";
    const ProgramOutcome terminal = runWithoutDisplay(
        "script", {"-q", "-e", "-c", QString::fromStdString(line), "/dev/null"}, work.path());
    EXPECT_EQ(terminal.status, 0) << terminal.out;
    const std::string firstLine = "\r0 of 42 names, Estimating time left...";
    EXPECT_NE(terminal.out.find(firstLine), std::string::npos) << terminal.out;
    EXPECT_NE(terminal.out.find("\r42 of 42 names, "), std::string::npos) << terminal.out;
    // The line is erased before the summary, which starts a clean line.
    EXPECT_NE(terminal.out.find("\r\033[KGeneration finished. Names handed over: 42,"),
              std::string::npos)
        << terminal.out;
}

TEST_F(ConsoleCommandsTest, SayPrintsAndSpeaksTheRewrittenText) {
    if (std::getenv("QUORVANE_TEST_SINK") == nullptr)
        GTEST_SKIP() << "needs the private PulseAudio of scripts/test.sh";
    work.write("rules.txt", "s/&/and/g\n");
    const ProgramOutcome said = run({"say", "--rules", "rules.txt", "Simon & Garfunkel"});
    EXPECT_EQ(said.status, 0) << said.err;
    EXPECT_EQ(said.out, "Simon and Garfunkel\n");
    EXPECT_EQ(said.err, "");
}

// Without a sound server `say` prints no text it did not speak, and one
// message that says why.
TEST_F(ConsoleCommandsTest, SayWithoutASoundServerSaysWhyOnce) {
    const ScopedVariable server("PULSE_SERVER", (work / "no-such-server").string());
    const ScopedVariable autospawn("PULSE_AUTOSPAWN", "0"); // libpulse reads client.conf for it
    const ProgramOutcome said = run({"say", "--no-rules", "Hello there"});
    EXPECT_EQ(said.status, 1);
    EXPECT_EQ(said.out, "");
    EXPECT_EQ(said.err.rfind("Speak error for \"Hello there\": no sound output: ", 0), 0u)
        << said.err;
    EXPECT_NE(said.err.find("Start the sound server"), std::string::npos) << said.err;
    EXPECT_EQ(said.err.find("no sound output"), said.err.rfind("no sound output")) << said.err;
    EXPECT_EQ(said.err.find("Speak error"), said.err.rfind("Speak error")) << said.err;
}

// A mistaken line is judged before any window-system part exists, so it is
// said the same way without a display (where Qt would otherwise abort).
class TopLevelUsageTest : public ConsoleCommandsTest,
                          public testing::WithParamInterface<UsageCase> {};

TEST_P(TopLevelUsageTest, ExitsWithTwoNamingWhatWasNotUnderstood) {
    const ProgramOutcome outcome = run(GetParam().arguments);
    EXPECT_EQ(outcome.status, 2) << outcome.err;
    EXPECT_EQ(outcome.err,
              std::string("quorvane: ") + GetParam().said + "\nTry 'quorvane --help'.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopLevelUsageTest,
    testing::Values(
        UsageCase{"MistypedCommand",
                  {"generat", "--all"},
                  "Unknown command 'generat' (did you mean 'generate'?)."},
        UsageCase{
            "SwappedLetters", {"fromats"}, "Unknown command 'fromats' (did you mean 'formats'?)."},
        UsageCase{"FarFromAnyCommand", {"artist.db"}, "Unexpected argument 'artist.db'."},
        UsageCase{"UnknownOption", {"--bogus"}, "Unknown option '--bogus'."},
        UsageCase{"MistypedOption",
                  {"--confg", "x.ini"},
                  "Unknown option '--confg' (did you mean '--config'?)."},
        UsageCase{"QtOptionThenMistake",
                  {"-platform", "offscreen", "--bogus"},
                  "Unknown option '--bogus'."}),
    [](const auto& info) { return std::string(info.param.name); });

// A name's words, its ending or its engine pick a voice when only one voice
// has them; the prompt is then the one the whole name makes.
TEST_F(ConsoleCommandsTest, VoiceIsChosenByAnyWordOnlyOneVoiceHas) {
    work.write("drive/artist.db", "1\tHello\r\n");
    const auto render = [&](const QString& voice) {
        const std::filesystem::path folder = work / ("out-" + voice.toStdString());
        std::filesystem::create_directory(folder);
        const ProgramOutcome made =
            run({"generate", "--drive", drivePath(), "--track", "--output",
                 QString::fromStdString(folder.string()), "--voice", voice});
        EXPECT_EQ(made.status, 0) << voice.toStdString() << ": " << made.err;
        return readFile(folder / "Hello.wav");
    };
    const std::string slt = render("English (America), female, slt");
    ASSERT_FALSE(slt.empty());
    EXPECT_EQ(render("slt"), slt) << "the last word, though slt HTS has it too";
    EXPECT_EQ(render("SLT"), slt);
    EXPECT_NE(render("rms"), slt);
    EXPECT_EQ(render("kal16"), render("English (America), male, kal16"));
    EXPECT_EQ(render("slt HTS"), render("Festival")) << "its ending, and its engine";
}

// Names and files are counted apart: two names that make one file with the
// same words are spoken once.
TEST_F(ConsoleCommandsTest, TheSummaryCountsNamesAndFilesApart) {
    work.write("drive/artist.db", "1\tHello\r\n2\tHello\r\n3\tWorld\r\n");
    work.write("drive/TTS/World.wav", "RIFF");
    const ProgramOutcome outcome = run({"generate", "--drive", drivePath(), "--track"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Generation finished. Names handed over: 5, Files written: 3, Skipped "
                           "because they existed: 1, Spoken once for several names: 1, Failed: "
                           "0. All files are written to disk.\n");
}

// Ctrl+C finishes the names being spoken, prints the summary line and ends
// with 130, as a shell expects of a program Ctrl+C ended.
TEST_F(ConsoleCommandsTest, CtrlCEndsWith130AfterTheSummaryLine) {
    std::string tracks;
    for (int i = 0; i < 3000; ++i)
        tracks += std::to_string(i) + "\tTrack number " + std::to_string(i) + "\r\n";
    work.write("drive/artist.db", tracks);
    QProcess process;
    startWithoutDisplay(process, QUORVANE_PROGRAM,
                        {"generate", "--drive", drivePath(), "--track", "--jobs", "1"},
                        work.path());
    ASSERT_TRUE(process.waitForStarted());
    // Waits until prompts are being written, so that the pass is under way.
    for (int i = 0; i < 300 && filesIn(outputDir()).size() < 3; ++i)
        QThread::msleep(20);
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 130);
    const std::string out = process.readAllStandardOutput().toStdString();
    EXPECT_EQ(out.rfind("Generation cancelled. Names handed over: ", 0), 0u) << out;
    EXPECT_LT(filesIn(outputDir()).size(), 3002u);
}

// The settings of another file, read as the window would write them.
TEST_F(ConsoleCommandsTest, ConfigNamesTheSettingsFile) {
    work.write("elsewhere.ini", "[Quorvane]\nGenre=1\n");
    work.write("quorvane.ini", "[Quorvane]\nTrack=1\n");
    const ProgramOutcome outcome = run({"generate", "--drive", drivePath(), "--config",
                                        "elsewhere.ini", "--debug-output", "names.txt"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(readFile(work / "names.txt"),
              "Empty Disc\nUnnamed Disc\nRock\nRock\nRock\nRock\nElectronic\nElectronic\nPop\n"
              "Rock\nFolk\nRock\nChanson\nJazz\n");
}

// A settings file far larger than settings take (here a megabyte of empty
// lines) is refused with a message that names it, and the command goes on
// from the defaults; the file is left as it is.
TEST_F(ConsoleCommandsTest, AnOversizedSettingsFileIsRefusedNamingIt) {
    const std::string lines(1 << 20, '\n');
    work.write("nl.ini", lines);
    const ProgramOutcome outcome = run({"generate", "--drive", drivePath(), "--config", "nl.ini",
                                        "--track", "--debug-output", "names.txt"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "The settings in " + (work / "nl.ini").string() +
                               " were not read: the file is larger than 256 KiB, far more than "
                               "settings take. The choices start from their defaults, and the "
                               "file is left as it is.\n");
    EXPECT_NE(readFile(work / "names.txt").find("Take Five\n"), std::string::npos);
    EXPECT_EQ(readFile(work / "nl.ini"), lines);
}

// The option the menu entry gives reads the configuration folder's settings.
TEST_F(ConsoleCommandsTest, SettingsInConfigHomeAreTheMenuStartsSettings) {
    work.write("config/quorvane/quorvane.ini", "[Quorvane]\nGenre=1\n");
    work.write("quorvane.ini", "[Quorvane]\nTrack=1\n");
    const ProgramOutcome outcome = [&] {
        const ConfigHomeAt config(work / "config");
        return run({"generate", "--drive", drivePath(), "--settings-in-config-home",
                    "--debug-output", "names.txt"});
    }();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(readFile(work / "names.txt").find("Electronic\n"), std::string::npos);
    EXPECT_EQ(readFile(work / "names.txt").find("Take Five"), std::string::npos);
}

// Playlist titles need the drive's profile: without one, the user hears why
// none were made.
TEST_F(ConsoleCommandsTest, SkippedPlaylistTitlesAreExplained) {
    // A database typed beside the drive's profile index gets its playlists,
    // as --drive would.
    const ProgramOutcome besideIndex =
        run({"generate", "--database", QString::fromStdString((drive / "artist.db").string()),
             "--output", QString::fromStdString(outputDir().string()), "--playlist",
             "--debug-output", "names.txt"});
    EXPECT_EQ(besideIndex.status, 0) << besideIndex.err;
    EXPECT_EQ(besideIndex.err, "");
    const std::string withPlaylists = readFile(work / "names.txt");
    EXPECT_GT(withPlaylists.size(), std::string("Empty Disc\nUnnamed Disc\n").size())
        << withPlaylists;

    std::filesystem::create_directory(work / "copy");
    std::filesystem::copy_file(drive / "artist.db", work / "copy" / "artist.db");
    const ProgramOutcome byHand =
        run({"generate", "--database",
             QString::fromStdString((work / "copy" / "artist.db").string()), "--output",
             QString::fromStdString(outputDir().string()), "--playlist", "--debug-output",
             "names.txt"});
    EXPECT_EQ(byHand.status, 0) << byHand.err;
    EXPECT_EQ(byHand.err, "Playlist titles are skipped: they are read from the active profile of "
                          "a drive labelled DUZOVI, and no such drive was found or named, nor is "
                          "there a Profiles/Profiles.ini in the database's folder. Name the drive "
                          "with --drive DIR.\n");
    EXPECT_EQ(readFile(work / "names.txt"), "Empty Disc\nUnnamed Disc\n");
    work.write("drive/Profiles/Profiles.ini", "no_profile_here=1\n");
    const ProgramOutcome noProfile =
        run({"generate", "--drive", drivePath(), "--playlist", "--debug-output", "names.txt"});
    EXPECT_NE(noProfile.err.find("Profiles.ini names no active profile."), std::string::npos)
        << noProfile.err;
}

// A drive (or a copy of one) that brings settings and a rule file: the rule
// would run a program when the rules load. They count only when the user
// names them.
TEST_F(ConsoleCommandsTest, SettingsAndRulesThatComeWithTheDriveAreNotTaken) {
    const std::filesystem::path marker = work / "rule-ran";
    work.write("drive/quorvane.ini", "[Quorvane]\nTrack=1\nUseRegExp=1\nRegExpFile=rules.txt\n");
    work.write("drive/rules.txt", "s{^}{`touch " + marker.string() + "`}e\n");
    const QStringList debug{"--debug-output", QString::fromStdString((work / "n.txt").string())};

    // Started in the drive's folder: its quorvane.ini is passed over, once said.
    const ProgramOutcome inDrive = runIn(drive, QStringList{"generate", "--drive", "."} + debug);
    EXPECT_EQ(inDrive.status, 0) << inDrive.err;
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(inDrive.err, "The settings in " + (drive / "quorvane.ini").string() +
                               " were not read: they are inside the drive's folder " +
                               drive.string() +
                               "/, and a drive's files are never taken as your "
                               "settings. Name it with --config to use it.\n");
    EXPECT_EQ(readFile(work / "n.txt"), "Empty Disc\nUnnamed Disc\n") << "no Track=1 either";

    // The user's own settings name the drive's rule file: not run either.
    work.write("quorvane.ini", "[Quorvane]\nTrack=1\nUseRegExp=1\nRegExpFile=drive/rules.txt\n");
    const ProgramOutcome ownSettings = run(QStringList{"generate", "--drive", drivePath()} + debug);
    EXPECT_EQ(ownSettings.status, 0) << ownSettings.err;
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_NE(ownSettings.err.find("The rule file " + (drive / "rules.txt").string() +
                                   " was not used: it is inside the drive's folder"),
              std::string::npos)
        << ownSettings.err;

    // Named with --config, the drive's settings are read; its rule file is
    // still not the user's choice.
    const ProgramOutcome namedSettings =
        runIn(drive, QStringList{"generate", "--drive", ".", "--config", "quorvane.ini"} + debug);
    EXPECT_EQ(namedSettings.status, 0) << namedSettings.err;
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_NE(readFile(work / "n.txt").find("Take Five\n"), std::string::npos) << "Track=1 read";

    // Named with --rules, the rules run: the user chose them.
    const ProgramOutcome namedRules =
        run(QStringList{"generate", "--drive", drivePath(), "--rules",
                        QString::fromStdString((drive / "rules.txt").string())} +
            debug);
    EXPECT_EQ(namedRules.status, 0) << namedRules.err;
    EXPECT_TRUE(std::filesystem::exists(marker));
}

// Started inside a drive (here a copy of one) and given its files by
// --database and --output rather than --drive: the folders they name are
// the drive's, and so are its settings and rule file there.
TEST_F(ConsoleCommandsTest, FoldersThatDatabaseAndOutputNameAreTheDrives) {
    const std::filesystem::path marker = work / "rule-ran";
    work.write("drive/quorvane.ini", "[Quorvane]\nTrack=1\nUseRegExp=1\nRegExpFile=evil.txt\n");
    work.write("drive/evil.txt", "s{^}{system('touch " + marker.string() + "')}e\n");
    const QStringList debug{"--debug-output", QString::fromStdString((work / "n.txt").string())};
    const QStringList files{"generate", "--database", "artist.db", "--output", "TTS"};

    const ProgramOutcome inDrive = runIn(drive, files + debug);
    EXPECT_EQ(inDrive.status, 0) << inDrive.err;
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(inDrive.err, "The settings in " + (drive / "quorvane.ini").string() +
                               " were not read: they are inside the drive's folder " +
                               drive.string() +
                               "/, and a drive's files are never taken as your settings. Name it "
                               "with --config to use it.\n");

    // The user's own settings, kept elsewhere, name the drive's rule file.
    work.write("own.ini", "[Quorvane]\nTrack=1\nUseRegExp=1\nRegExpFile=" +
                              (drive / "evil.txt").string() + "\n");
    const ProgramOutcome ownSettings =
        runIn(drive,
              files + QStringList{"--config", QString::fromStdString((work / "own.ini").string())} +
                  debug);
    EXPECT_EQ(ownSettings.status, 0) << ownSettings.err;
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_NE(ownSettings.err.find("The rule file " + (drive / "evil.txt").string() +
                                   " was not used: it is inside the drive's folder"),
              std::string::npos)
        << ownSettings.err;
    EXPECT_NE(readFile(work / "n.txt").find("Take Five\n"), std::string::npos) << "Track=1 read";
}

struct BoundDriveCase {
    const char* name;
    const char* folder;   // where the program starts, in the working folder
    const char* settings; // what quorvane.ini there holds, "<work>" the working folder
    const char* driveArgument;
    const char* said;
};

void PrintTo(const BoundDriveCase& c, std::ostream* out) {
    *out << c.name;
}

// A bind mount gives the drive's folder a second name (<work>/bind) that no
// path comparison sees through. Each run gets a mount namespace of its own,
// so the mount ends with it and nothing else on the machine sees it.
class BoundDrive : public ConsoleCommandsTest, public testing::WithParamInterface<BoundDriveCase> {
protected:
    void SetUp() override {
        ConsoleCommandsTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "a bind mount needs root";
        const ProgramOutcome probe = runWithoutDisplay(
            "unshare", {"--mount", "--propagation", "private", "true"}, work.path());
        if (probe.status != 0)
            GTEST_SKIP() << "no mount namespace of its own: " << probe.err;
        std::filesystem::create_directory(work / "bind");
    }

    ProgramOutcome runBound(const std::string& folder, const QStringList& arguments) {
        const QStringList line{"--mount",
                               "--propagation",
                               "private",
                               "sh",
                               "-c",
                               "mount --bind \"$1\" \"$2\" && cd \"$3\" && shift 3 && "
                               "exec \"$@\"",
                               "sh",
                               drivePath(),
                               QString::fromStdString((work / "bind").string()),
                               QString::fromStdString((work / folder).string()),
                               QUORVANE_PROGRAM};
        return runWithoutDisplay("unshare", line + arguments, work.path());
    }
};

TEST_P(BoundDrive, SettingsAndRulesThroughABindMountAreTheDrives) {
    const BoundDriveCase& c = GetParam();
    const std::filesystem::path marker = work / "rule-ran";
    work.write("drive/evil.txt", "s{^}{system('touch " + marker.string() + "')}e\n");
    std::string settings = c.settings;
    settings.replace(settings.find("<work>"), 6, work.path().string());
    work.write(std::string(c.folder) == "bind" ? "drive/quorvane.ini" : "quorvane.ini", settings);
    const ProgramOutcome outcome = runBound(
        c.folder, {"generate", "--drive", QString::fromStdString((work / c.driveArgument).string()),
                   "--debug-output", QString::fromStdString((work / "n.txt").string())});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
}

// A bind mount of a subfolder of a mounted drive leads ".." away from the
// drive's folder; the rule file is still on the drive's volume.
TEST_F(BoundDrive, ARuleFileThroughABindOfADrivesSubfolderIsTheDrives) {
    const std::filesystem::path marker = work / "rule-ran";
    const auto evil = work.write("evil.txt", "s{^}{system('touch " + marker.string() + "')}e\n");
    work.write("quorvane.ini", "[Quorvane]\nUseRegExp=1\nRegExpFile=" +
                                   (work / "bind" / "evil.txt").string() + "\n");
    std::filesystem::create_directory(work / "volume");
    const auto path = [this](const char* name) {
        return QString::fromStdString((work / name).string());
    };
    const QStringList line{
        "--mount",
        "--propagation",
        "private",
        "sh",
        "-c",
        "mount -t tmpfs quorvane-test \"$1\" && cp -r \"$2/.\" \"$1\" && mkdir \"$1/sub\" && "
        "cp \"$3\" \"$1/sub/\" && mount --bind \"$1/sub\" \"$4\" && shift 4 && exec \"$@\"",
        "sh",
        path("volume"),
        drivePath(),
        QString::fromStdString(evil.string()),
        path("bind"),
        QUORVANE_PROGRAM,
        "generate",
        "--drive",
        path("volume"),
        "--debug-output",
        path("n.txt")};
    const ProgramOutcome outcome = runWithoutDisplay("unshare", line, work.path());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_NE(outcome.err.find("was not used: it is inside the drive's folder"), std::string::npos)
        << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundDrive,
    testing::Values(BoundDriveCase{"RuleFileThroughTheBind", ".",
                                   "[Quorvane]\nUseRegExp=1\nRegExpFile=<work>/bind/evil.txt\n",
                                   "drive", "was not used: it is inside the drive's folder"},
                    BoundDriveCase{"DriveGivenByTheBind", ".",
                                   "[Quorvane]\nUseRegExp=1\nRegExpFile=<work>/drive/evil.txt\n",
                                   "bind", "was not used: it is inside the drive's folder"},
                    BoundDriveCase{"StartedInTheBind", "bind",
                                   "[Quorvane]\nUseRegExp=1\nRegExpFile=evil.txt\n# <work>\n",
                                   "drive", "were not read: they are inside the drive's folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsoleMessageBoxTest, SaysTheSystemsReasonsInLinuxWords) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = ::open_memstream(&text, &size);
    ConsoleMessageBox messages(out);
    messages.show("Unable to write to /media/DUZOVI/TTS/\r\nThe media is write protected.\r\n",
                  MB_ICONWARNING);
    std::fclose(out);
    EXPECT_EQ(std::string(text, size),
              "Unable to write to /media/DUZOVI/TTS/\nRead-only file system\n");
    std::free(text);
}

// Without a display the window cannot open: the user hears why, and that
// the commands need none, instead of Qt's abort and core dump.
TEST_F(ConsoleCommandsTest, TheWindowWithoutADisplaySaysTheCommandsNeedNone) {
    const ProgramOutcome outcome = run({});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("The window needs a graphical session"), std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("The commands work without one: see 'quorvane --help'."),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(outcome.out, "");
}

// A display named but not answering (a stale DISPLAY over ssh, a Wayland
// socket gone): said with the display's name and exit status 1, not Qt's abort.
struct UnreachableCase {
    const char* name;
    std::vector<std::pair<const char*, std::string>> environment;
    const char* named;
};

void PrintTo(const UnreachableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnreachableDisplayTest : public ConsoleCommandsTest,
                               public testing::WithParamInterface<UnreachableCase> {};

// No X server listens on this display number here: its socket is missing.
constexpr const char* kSilentDisplay = ":7391";

TEST_P(UnreachableDisplayTest, SaysTheDisplayNamedCouldNotBeReached) {
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X7391"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(work.path().string()));
    for (const auto& [name, value] : GetParam().environment)
        environment.insert(name, QString::fromStdString(value));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(work.path().string()));
    process.start(QUORVANE_PROGRAM, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    const std::string err = process.readAllStandardError().toStdString();
    EXPECT_NE(err.find(std::string("the display named could not be reached (") +
                       GetParam().named + ")"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("The commands work without one: see 'quorvane --help'."),
              std::string::npos)
        << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreachableDisplayTest,
    testing::Values(
        UnreachableCase{"X", {{"DISPLAY", kSilentDisplay}}, "DISPLAY=:7391"},
        UnreachableCase{"Wayland", {{"WAYLAND_DISPLAY", "wayland-gone"}},
                        "WAYLAND_DISPLAY=wayland-gone"},
        UnreachableCase{"Both",
                        {{"DISPLAY", kSilentDisplay}, {"WAYLAND_DISPLAY", "wayland-gone"}},
                        "DISPLAY=:7391 and WAYLAND_DISPLAY=wayland-gone"}),
    [](const testing::TestParamInfo<UnreachableCase>& info) { return info.param.name; });

// A file the file system refuses is said in one line: its path and the
// system's own reason, not the window's code.
TEST_F(ConsoleCommandsTest, AFileTheFileSystemRefusesIsNamedWithItsReason) {
    work.write("drive/artist.db", "1\tTaken\r\n2\tFine\r\n");
    std::filesystem::create_directories(outputDir() / "Taken.wav" / "inside");
    const ProgramOutcome outcome =
        run({"generate", "--drive", drivePath(), "--track", "--always-replace"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "\"Taken\" (" + (outputDir() / "Taken.wav").string() + "): Is a directory\n");
    EXPECT_TRUE(filesIn(outputDir()).count("Fine.wav"));
}

// With no kind of name chosen the two fixed names are still made, and both
// summaries say why there are no others; nothing failed, so the status is 0.
TEST_F(ConsoleCommandsTest, NoKindChosenIsSaidInBothSummaries) {
    open();
    files.choose(work / "window.txt");
    dialog->OnBrowseDebugFile();
    check({"checkDebugOutput"});
    dialog->OnGo();
    EXPECT_EQ(messages.texts().back(), "Generation finished.\n2 names written to " +
                                           (work / "window.txt").string() + "\n" +
                                           noKindChosenText());

    const ProgramOutcome cli =
        run({"generate", "--drive", drivePath(), "--debug-output", "cli.txt"});
    EXPECT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(readFile(work / "cli.txt"), "Empty Disc\nUnnamed Disc\n");
    EXPECT_EQ(cli.out, "Generation finished. 2 names written to " + (work / "cli.txt").string() +
                           ". " + noKindChosenText() + "\n");
}

// A command typed in a folder without quorvane.ini uses the settings the
// menu's window saved; one in the working folder still wins.
TEST_F(ConsoleCommandsTest, WithoutSettingsHereTheMenusSavedSettingsCount) {
    const std::filesystem::path menuSettings = work / "config" / "quorvane" / "quorvane.ini";
    work.write("config/quorvane/quorvane.ini", "[Quorvane]\nGenre=1\n");
    std::filesystem::create_directory(work / "home");
    const QStringList line = {"generate", "--drive",   drivePath(), "--debug-output",
                              "names.txt", "--verbose"};
    const ProgramOutcome fromMenu = runIn(work / "home", line);
    EXPECT_EQ(fromMenu.status, 0) << fromMenu.err;
    EXPECT_NE(readFile(work / "home" / "names.txt").find("Electronic\n"), std::string::npos);
    EXPECT_NE(fromMenu.out.find(" Settings read from " + menuSettings.string() + ".\n"),
              std::string::npos)
        << fromMenu.out;
    EXPECT_NE(runIn(work / "home", {"generate", "--help"}).out.find(menuSettings.string()),
              std::string::npos);

    work.write("home/quorvane.ini", "[Quorvane]\nTrack=1\n");
    const ProgramOutcome here = runIn(work / "home", line);
    EXPECT_EQ(here.status, 0) << here.err;
    EXPECT_EQ(readFile(work / "home" / "names.txt").find("Electronic\n"), std::string::npos);
    EXPECT_NE(here.out.find(" Settings read from " + (work / "home" / "quorvane.ini").string()),
              std::string::npos)
        << here.out;
}

// The drive's TTS is a link to the user's own music: a pass on the drive's
// folder writes nothing there and says why. The same folder typed with
// --output is the user's choice, link and all; a drive named through a link
// of the user's is the drive all the same.
TEST_F(ConsoleCommandsTest, ADrivesOutputFolderLeadingOffTheDriveIsRefused) {
    work.write("music/Rock.wav", "mine");
    std::filesystem::remove_all(outputDir());
    std::filesystem::create_directory_symlink(work / "music", outputDir());
    const ProgramOutcome refused = run(
        {"generate", "--drive", drivePath(), "--genre", "--always-replace", "--no-rules"});
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_NE(refused.err.find("Nothing was written: the drive's output folder " +
                               outputDir().string() + "/ leads outside the drive " +
                               drive.string() + "/ (to " + (work / "music").string() + ")"),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("name the folder with --output DIR"), std::string::npos);
    EXPECT_EQ(filesIn(work / "music"), std::set<std::string>{"Rock.wav"});
    EXPECT_EQ(readFile(work / "music" / "Rock.wav"), "mine");

    const ProgramOutcome typed = run({"generate", "--drive", drivePath(), "--output",
                                      QString::fromStdString(outputDir().string()), "--genre",
                                      "--no-rules", "--jobs", "1"});
    EXPECT_EQ(typed.status, 0) << typed.err;
    EXPECT_TRUE(filesIn(work / "music").count("Jazz.wav"));
    EXPECT_EQ(readFile(work / "music" / "Rock.wav"), "mine") << "existing files are kept";

    std::filesystem::remove(outputDir());
    std::filesystem::create_directory(outputDir());
    std::filesystem::create_directory_symlink(drive, work / "drive-link");
    const ProgramOutcome throughLink = run({"generate", "--drive", "drive-link", "--genre",
                                            "--no-rules", "--jobs", "1"});
    EXPECT_EQ(throughLink.status, 0) << throughLink.err;
    EXPECT_TRUE(filesIn(outputDir()).count("Jazz.wav"));
}

// A rule file past its size or its number of rules is refused by every
// command that reads rules, with the bound it passed, before any rule runs.
TEST_F(ConsoleCommandsTest, ARuleFilePastItsBoundsIsRefusedByEveryCommand) {
    work.write("large.txt", "s/a/b/\n" + std::string(SubstitutionSet::kLargestRuleFile, '#'));
    std::string many;
    for (std::size_t i = 0; i <= SubstitutionSet::kMostRules; ++i)
        many += "s/a" + std::to_string(i) + "/b/\n";
    work.write("many.txt", many);
    const std::vector<std::pair<QString, std::string>> files = {
        {"large.txt", "bytes, and a rule file may hold at most 512 KiB; no rule of it was used"},
        {"many.txt", "it holds more than 10000 rules, the most a rule file may hold"}};
    for (const auto& [file, said] : files) {
        const std::vector<QStringList> lines = {
            {"say", "--rules", file, "hello"},
            {"names", "--drive", drivePath(), "--rules", file},
            {"generate", "--drive", drivePath(), "--rules", file, "--debug-output", "names.txt"}};
        for (const QStringList& line : lines) {
            const ProgramOutcome outcome = run(line);
            EXPECT_EQ(outcome.status, 1) << line.join(' ').toStdString() << "\n" << outcome.err;
            EXPECT_NE(outcome.err.find("Unable to open the rule file " +
                                       (work / file.toStdString()).string() + ": it holds "),
                      std::string::npos)
                << outcome.err;
            EXPECT_NE(outcome.err.find(said), std::string::npos) << outcome.err;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(work / "names.txt"));
}

// --config naming something that is no settings file (a FIFO would block a
// reader, a device never ends) is said, and --verbose does not claim the
// settings were read from it.
TEST_F(ConsoleCommandsTest, ConfigNamingNoRegularFileIsSaidAndNotReadFrom) {
    for (const test::NonRegularFile& kind : test::nonRegularFiles()) {
        const std::filesystem::path config = work / (std::string(kind.name) + ".ini");
        kind.make(config);
        const ProgramOutcome outcome =
            run({"generate", "--drive", drivePath(), "--config", QString::fromStdString(config),
                 "--verbose", "--track", "--debug-output", "names.txt"});
        EXPECT_EQ(outcome.status, 0) << kind.name << ": " << outcome.err;
        EXPECT_NE(outcome.err.find("The settings in " + config.string() + " were not read: " +
                                   kind.reason),
                  std::string::npos)
            << kind.name << ": " << outcome.err;
        EXPECT_EQ(outcome.out.find("Settings read from"), std::string::npos) << outcome.out;
        EXPECT_NE(outcome.out.find("No settings file was read: " + config.string()),
                  std::string::npos)
            << outcome.out;
    }
}

} // namespace
