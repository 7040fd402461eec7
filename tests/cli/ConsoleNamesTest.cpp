// `quorvane names`, driven as a script drives it: the built program in a
// working folder of its own, on a copy of the sample drive, without a display.
#include "TabFields.h"
#include "ProgramOutcome.h"
#include "SampleDriveCopy.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

using namespace quorvane::test;

namespace {

// Splits at '\n' with std::getline, so a closing line end adds no empty last entry: "a\nb\n" gives
// two lines and an empty text gives none. The size checks below rely on this to count printed
// lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Gives each test a temporary folder of its own, with a copy of the sample drive and a rule file
// in it. A test first changes files under `work`, then starts the program through `run` or `names`
// and judges its exit status, its two output streams and any file it wrote.
class ConsoleNamesTest : public testing::Test {
protected:
    void SetUp() override {
        copySampleDrive(drive);
        // Without a `g` flag the second rule changes the first "Rock" of a name only. The rules
        // run in order, so "Rock & Roll" becomes "Rock and Roll" and then "Stone and Roll".
        work.write("rules.txt", "s/&/and/g\ns/Rock/Stone/\n");
    }

    // `work` is the program's working folder, which is why tests can pass bare names such as
    // rules.txt or pass.txt and find the files under `work`.
    ProgramOutcome run(const QStringList& arguments) {
        return runWithoutDisplay(QUORVANE_PROGRAM, arguments, work.path());
    }

    // The fixture's --drive goes in front of the caller's options. A case can therefore give a
    // second --drive, as MissingDriveFolder does, and expects the later one to count.
    ProgramOutcome names(QStringList more) {
        return run(QStringList{"names", "--drive", QString::fromStdString(drive.string())} + more);
    }

    // Must stay the first member: `drive` and `configHome` are initialised from its path in
    // declaration order, and it is destroyed after them.
    TempDir work;
    std::filesystem::path drive = work.path() / "drive";
    ConfigHomeAt configHome{work.path() / "config"};
};

TEST_F(ConsoleNamesTest, PrintsEachNameOnceWithItsSpellingFilePromptAndCount) {
    // A slash cannot stand in a file name, so the prompt of "AC/DC" is looked for as "AC DC.wav".
    // The second file differs from "Rock.wav" in case alone, which the list has to report along
    // with the name it found.
    work.write("drive/TTS/AC DC.wav", "RIFF");
    work.write("drive/TTS/rock.wav", "RIFF");
    const ProgramOutcome all = names({"--all", "--rules", "rules.txt"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.err, "");
    const auto lines = linesOf(all.out);
    // Stops the test before `lines[0]` would read from an empty vector.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Empty Disc\tEmpty Disc\tEmpty Disc\tEmpty Disc.wav\tmissing\t1");
    // The fields are kind, name, spelling after the rules, file name, state of the prompt and
    // count. The rules touch the spelling only: the genre "Rock" is spelled "Stone", yet its file
    // stays "Rock.wav".
    const std::set<std::string> some = {
        "Artist\tAC/DC\tAC/DC\tAC DC.wav\telsewhere\t2",
        "Genre\tRock\tStone\tRock.wav\telsewhere as rock.wav\t6",
        "Track\tRock & Roll\tStone and Roll\tRock & Roll.wav\tmissing\t1",
        "Track\tCaf\xC3\xA9 del Mar\tCaf\xC3\xA9 del Mar\tCaf\xC3\xA9 del Mar.wav\tmissing\t1",
        "Playlist\tRoad Trip\tRoad Trip\tRoad Trip.wav\tmissing\t1",
    };
    for (const std::string& line : some)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    // Pairs that occur twice collapse in the set, so equal sizes prove that none is repeated. The
    // kind is part of the pair because an artist and an album, say, may share a name.
    std::set<std::pair<std::string, std::string>> distinct;
    for (const std::string& line : lines) {
        // Has to come before fields are indexed, here and in the filters below, which read up to
        // `f[4]`.
        ASSERT_EQ(fieldsOf(line).size(), 6u) << line;
        distinct.insert({fieldsOf(line)[0], fieldsOf(line)[1]});
    }
    EXPECT_EQ(distinct.size(), lines.size()) << "each kind and name once";

    // The filters keep the lines whose name the rules change, or whose prompt is missing.
    for (const auto& [option, keeps] :
         std::vector<std::pair<QString, std::function<bool(const std::vector<std::string>&)>>>{
             {"--changed", [](const auto& f) { return f[1] != f[2]; }},
             {"--missing", [](const auto& f) { return f[4] == "missing"; }}}) {
        // The expected lines are picked from the full list in its own order, so a filter may
        // neither reorder lines nor alter their text.
        const ProgramOutcome filtered = names({"--all", "--rules", "rules.txt", option});
        EXPECT_EQ(filtered.status, 0) << filtered.err;
        std::vector<std::string> expected;
        for (const std::string& line : lines)
            if (keeps(fieldsOf(line)))
                expected.push_back(line);
        // Without this, a filter that printed nothing would pass whenever no line qualified.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(linesOf(filtered.out), expected) << option.toStdString();
    }
}

// What the list says would be spoken is what a pass writes in Debug Output
// mode, from the same settings file.
TEST_F(ConsoleNamesTest, TheSpellingsAreWhatAPassWritesFromTheSavedSettings) {
    // The kinds and the rule file come from these settings alone, as neither run below names them
    // on its command line. Album is the one kind set to 0, which the last check of this test uses.
    work.write("quorvane.ini", "[Quorvane]\nPlaylist=1\nArtist=1\nAlbum=0\nTrack=1\nGenre=1\n"
                               "UseRegExp=1\nRegExpFile=rules.txt\n");
    const ProgramOutcome listed = run({"names", "--drive", QString::fromStdString(drive.string())});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const ProgramOutcome pass = run({"generate", "--drive", QString::fromStdString(drive.string()),
                                     "--debug-output", "pass.txt"});
    ASSERT_EQ(pass.status, 0) << pass.err;
    const auto passLines = linesOf(readFile(work / "pass.txt"));
    std::set<std::string> spoken;
    for (const std::string& line : linesOf(listed.out))
        spoken.insert(fieldsOf(line)[2]);
    // Compared as sets, since two names can share one spelling and the two commands need not agree
    // on order or repetition.
    EXPECT_EQ(spoken, std::set<std::string>(passLines.begin(), passLines.end()));
    EXPECT_EQ(listed.out.find("Album\t"), std::string::npos) << "albums are not ticked";
}

// The window keeps a rule file beside its settings by its bare name; a menu
// start's settings are in the configuration folder, its working folder is
// elsewhere, and the name is found beside the settings all the same.
TEST_F(ConsoleNamesTest, ABareRuleFileIsTheOneBesideTheSettings) {
    // The working folder holds no menu.txt, so the rule can only take effect if the bare name is
    // resolved against the folder of this settings file.
    work.write("config/quorvane/quorvane.ini", "[Quorvane]\nUseRegExp=1\nRegExpFile=menu.txt\n");
    work.write("config/quorvane/menu.txt", "s/Rock/Menu Rock/\n");
    const ProgramOutcome outcome = [&] {
        const ConfigHomeAt config(work / "config");
        return names({"--genre", "--settings-in-config-home"});
    }();
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_NE(outcome.out.find("Genre\tRock\tMenu Rock\t"), std::string::npos) << outcome.out;
}

TEST_F(ConsoleNamesTest, ATabOrLineEndInANameCannotSplitALine) {
    // In C++ escapes this title holds one real tab and one backslash. The list must show the tab
    // as `\t` and double the backslash, so that a name with a literal backslash and "t" still
    // reads differently from one with a tab. With --no-rules the spelling equals the name, hence
    // the same text twice.
    work.write("drive/Profiles/Default/odd.pbx", "playlist_title=One\tTwo\\Three\r\n");
    const ProgramOutcome outcome = names({"--playlist", "--no-rules"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("Playlist\tOne\\tTwo\\\\Three\tOne\\tTwo\\\\Three\t"),
              std::string::npos)
        << outcome.out;
}

// A track title and a rule can hold a terminal's control sequences (one
// retitles the terminal, one clears it): the list and the messages show
// them as escapes and send none of them.
TEST_F(ConsoleNamesTest, ControlSequencesInNamesAndMessagesReachNoTerminal) {
    // The present tracks are read first because the write puts a whole new file in place; the
    // added row goes after them.
    const std::string tracks = readFile(drive / "artist.db");
    work.write("drive/artist.db", tracks + "13\tart\x1b]0;TITLE\x07\tX\tY\tRock\r\n");
    // The `e` flag makes Perl run the replacement as code, so the rule dies on each name that
    // begins with "art". The run is still expected to end with 0 and the name to keep its
    // spelling.
    work.write("failing.txt", "s/^art/die \"\x1b[2J\"/e\n");
    const ProgramOutcome outcome = names({"--track", "--rules", "failing.txt"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("Track\tart\\x1b]0;TITLE\\x07\tart\\x1b]0;TITLE\\x07\t"),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.err.find("Substitution failure with: s/^art/die \"\\x1b[2J\"/e"),
              std::string::npos)
        << outcome.err;
    // The searches above would also succeed if a raw copy were printed next to the escaped one, so
    // both streams are searched for the bytes themselves.
    for (const std::string& printed : {outcome.out, outcome.err})
        for (const char control : {'\x1b', '\x07'})
            EXPECT_EQ(printed.find(control), std::string::npos) << printed;
}

// `said` is a part of the error output, not all of it. `name` also becomes the end of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct FailureCase {
    const char* name;
    QStringList arguments;
    int status;
    const char* said;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of a dump
// of the struct's bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsoleNamesFailureTest : public ConsoleNamesTest,
                                public testing::WithParamInterface<FailureCase> {};

TEST_P(ConsoleNamesFailureTest, IsSaidOnStandardErrorWithItsExitStatus) {
    const ProgramOutcome outcome = names(GetParam().arguments);
    EXPECT_EQ(outcome.status, GetParam().status) << outcome.err;
    EXPECT_NE(outcome.err.find(GetParam().said), std::string::npos) << outcome.err;
    // A script reading the list must not receive part of one when the command fails.
    EXPECT_EQ(outcome.out, "");
}

// Mistakes in the command line itself end with 2, while a well-formed command whose folder or rule
// file is absent ends with 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleNamesFailureTest,
    testing::Values(
        FailureCase{"UnknownOption", {"--bogus"}, 2, "Try 'quorvane names --help'."},
        FailureCase{"RulesAndNoRules",
                    {"--rules", "rules.txt", "--no-rules"},
                    2,
                    "--rules and --no-rules contradict each other."},
        FailureCase{"StrayArgument", {"artist.db"}, 2, "Unexpected argument 'artist.db'."},
        FailureCase{"MistypedOption",
                    {"--chnged"},
                    2,
                    "Unknown option '--chnged' (did you mean '--changed'?)."},
        FailureCase{"MistypedKind", {"--trak"}, 2, "(did you mean '--track'?)."},
        FailureCase{"MissingDriveFolder", {"--drive", "gone"}, 1, "The drive folder gone does not exist."},
        FailureCase{"MissingRuleFile", {"--rules", "none.txt"}, 1, "Unable to open the rule file"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(ConsoleNamesTest, HelpNamesEveryOptionAndTheProgramsHelpTheCommand) {
    const ProgramOutcome help = run({"names", "--help"});
    EXPECT_EQ(help.status, 0);
    // `rfind` with position 0 can match at the start only, so this tests for a prefix.
    EXPECT_EQ(help.out.rfind("Usage: quorvane names [options]\n", 0), 0u) << help.out;
    // The spaces put around each option ask for the whole word: a longer option that merely begins
    // with the same letters does not count.
    for (const char* option :
         {"--drive", "--database", "--output", "--rules", "--no-rules", "--changed", "--missing",
          "--playlist", "--track", "--artist", "--album", "--genre", "--all", "--verbose"})
        EXPECT_NE(help.out.find(std::string(" ") + option + " "), std::string::npos) << option;
    EXPECT_NE(run({"--help"}).out.find("  names "), std::string::npos);
}

TEST_F(ConsoleNamesTest, ADatabaseThatCannotBeOpenedIsSaid) {
    // The drive folder itself stays, so the failure comes from opening the database and not from
    // the check for a missing folder.
    std::filesystem::remove(drive / "artist.db");
    const ProgramOutcome outcome = names({"--all"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "Unable to open " + (drive / "artist.db").string() + "\n");
    EXPECT_EQ(outcome.out, "");
}

// The paths typed in the window have their options, as generate has them.
TEST_F(ConsoleNamesTest, TypedDatabaseAndOutputFolderListTheSameNames) {
    work.write("drive/TTS/Rock.wav", "RIFF");
    const ProgramOutcome typed =
        run({"names", "--database", QString::fromStdString((drive / "artist.db").string()),
             "--output", QString::fromStdString((drive / "TTS").string()), "--genre"});
    EXPECT_EQ(typed.status, 0) << typed.err;
    EXPECT_EQ(typed.err, "");
    EXPECT_NE(typed.out.find("Genre\tRock\tRock\tRock.wav\telsewhere\t"), std::string::npos)
        << typed.out;
    // Ties the two forms together: --drive has to amount to the artist.db and the TTS folder
    // inside that drive.
    EXPECT_EQ(typed.out, names({"--genre"}).out);
}

// Typed paths find the playlists as generate finds them: from the profile
// beside the database, or with a word on standard error when there is none.
TEST_F(ConsoleNamesTest, TypedPathsFindThePlaylistsBesideTheDatabase) {
    const QStringList typed{"--database", QString::fromStdString((drive / "artist.db").string()),
                            "--output", QString::fromStdString((drive / "TTS").string()),
                            "--playlist"};
    const ProgramOutcome listed = run(QStringList{"names"} + typed);
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.err, "");
    for (const char* title : {"Quiet Evening", "Road Trip"})
        EXPECT_NE(listed.out.find(std::string("Playlist\t") + title + "\t"), std::string::npos)
            << title << "\n" << listed.out;
    const ProgramOutcome debugged = run(QStringList{"generate"} + typed +
                                        QStringList{"--debug-output", "debug.txt"});
    ASSERT_EQ(debugged.status, 0) << debugged.err;
    // Only the number of lines is compared, which is enough to notice a playlist that one command
    // finds and the other does not.
    EXPECT_EQ(linesOf(readFile(work.path() / "debug.txt")).size(), linesOf(listed.out).size());

    // With the profiles gone the command still succeeds: the two fixed names remain in the list,
    // and the notice goes to standard error, where it cannot mix with them.
    std::filesystem::remove_all(drive / "Profiles");
    const ProgramOutcome without = run(QStringList{"names"} + typed);
    EXPECT_EQ(without.status, 0) << without.err;
    EXPECT_EQ(linesOf(without.out).size(), 2u) << without.out;
    EXPECT_EQ(without.err.rfind("Playlist titles are skipped", 0), 0u) << without.err;
}

// Nothing chosen anywhere: the two fixed names, and a word on standard error.
TEST_F(ConsoleNamesTest, NoKindChosenIsSaidOnStandardError) {
    // No kind is passed and this test writes no settings file that could choose one.
    const ProgramOutcome outcome = names({});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(linesOf(outcome.out).size(), 2u) << outcome.out;
    EXPECT_EQ(outcome.err.rfind("No kind of name was chosen", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find("--all"), std::string::npos) << outcome.err;
}

} // namespace
