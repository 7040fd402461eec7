/*
 * Checks, without starting the program, how a command line is sorted into a request, which texts
 * answer it, where the installed data folder is looked for, and what the installation check
 * reports. The two tables of cases drive one parameterized test each, while the folder and
 * installation tests build temporary folders in place of a real installation. The installation
 * check still uses the machine's voices, a running Perl and, unless a case says otherwise, the
 * installed pronouncing dictionary, so its results depend on those being present.
 */
#include "cli/CommandLine.h"
#include "common/DataFolder.h"
#include "cli/InstallationCheck.h"
#include "TempDir.h"
#include "speech/PronouncingDictionary.h"
#include "speech/VoiceRegistry.h"
#include "substitute/PerlEvaluator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

using namespace quorvane;

namespace quorvane::test {
// Declared here and not through a header, so name and namespace must match the definition or the
// program does not link.
PerlEvaluator& testPerl();
}

namespace {

struct LineCase {
    const char* name;
    QStringList arguments; // after the program's name
    CommandLine::Request request;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `LineCase`; without it a failure would print the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineRequest : public testing::TestWithParam<LineCase> {};

// Help and version must answer even beside options only Qt knows, since
// they are read before Qt has taken its own options off the line.
TEST_P(CommandLineRequest, IsReadFromTheArguments) {
    CommandLine line;
    // The program's name goes in front because `parse` expects a whole argument list, whose first
    // entry is not an option.
    EXPECT_EQ(line.parse(QStringList{"quorvane"} + GetParam().arguments), GetParam().request);
}

using Request = CommandLine::Request;
// Qt's options may bring a value: "offscreen" and "fusion" belong to the option before them and
// must not count as stray arguments, while a lone "artist.db" does. Help wins although "--version"
// stands first. The case names become part of the test names, so they must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRequest,
    testing::Values(
        LineCase{"Nothing", {}, Request::Window}, LineCase{"LongHelp", {"--help"}, Request::Help},
        LineCase{"ShortHelp", {"-h"}, Request::Help},
        LineCase{"LongVersion", {"--version"}, Request::Version},
        LineCase{"ShortVersion", {"-v"}, Request::Version},
        LineCase{"Check", {"--check"}, Request::Check},
        LineCase{"UnknownOption", {"--bogus"}, Request::UsageError},
        LineCase{"StrayArgument", {"artist.db"}, Request::UsageError},
        LineCase{
            "VersionBesideQtOption", {"-platform", "offscreen", "--version"}, Request::Version},
        LineCase{"HelpWinsOverVersion", {"--version", "--help"}, Request::Help},
        LineCase{"MistypedCommand", {"generat", "--all"}, Request::UsageError},
        LineCase{"QtWindowOptions",
                 {"-style", "fusion", "--reverse", "-qwindowtitle=Q"},
                 Request::Window},
        LineCase{"SettingsFile", {"--config", "x.ini"}, Request::Window},
        LineCase{"SettingsInConfigHome", {"--settings-in-config-home"}, Request::Window}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTest, TextsNameTheOptionsTheVersionAndTheLicence) {
    CommandLine line;
    line.parse({"quorvane", "--bogus"});
    EXPECT_EQ(line.errorText(), "Unknown option '--bogus'.\nTry 'quorvane --help'.");
    // The same object parses again, so the error of the first line must be replaced, not kept or
    // added to.
    line.parse({"quorvane", "stray"});
    EXPECT_EQ(line.errorText(), "Unexpected argument 'stray'.\nTry 'quorvane --help'.");
    for (const char* option : {"--help", "--version", "--check"})
        EXPECT_TRUE(line.helpText().contains(option)) << option;
    const QString version = CommandLine::versionText();
    // The line break after the version makes the match exact: a program that says 1.20 would not
    // pass for 1.2.
    EXPECT_TRUE(version.startsWith("Quorvane " QUORVANE_TEST_VERSION "\n"))
        << version.toStdString();
    EXPECT_TRUE(version.contains("GPL-3.0-or-later"));
}

TEST(DataFolderTest, IsFoundBesideTheProgramFolderOnlyWhenInstalled) {
    test::TempDir prefix;
    std::filesystem::create_directories(prefix / "bin");
    // An empty path is the answer for "not installed"; the folder must exist, not merely be a
    // possible location. For <prefix>/bin that is <prefix>/share/quorvane.
    EXPECT_EQ(installedDataFolder(prefix / "bin"), "");
    std::filesystem::create_directories(prefix / "share" / "quorvane");
    EXPECT_EQ(installedDataFolder(prefix / "bin"), prefix.path() / "share" / "quorvane");
}

struct CheckCase {
    const char* name;
    std::vector<const char*> files; // in the data folder
    // False passes an empty path to the check, which differs from a data folder that exists but
    // lacks files.
    bool dataFolder;
    int status;
    const char* reported;
    // The members with defaults come last so that most cases can leave them out. They are filled
    // by position: a case that sets `dictionary` has to spell out `worker` first.
    bool worker = true;
    // The dictionary folder's cmudict-0.4.out; null for the installed one.
    const char* dictionary = nullptr;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class InstallationCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(InstallationCheck, ReportsWhatIsThereAndFailsOnWhatIsMissing) {
    const CheckCase& c = GetParam();
    test::TempDir data;
    for (const char* file : c.files)
        data.write(file, "x\n");
    test::TempDir dictionary;
    // Three states are told apart: null uses the installed dictionary, an empty string leaves the
    // temporary folder without the file, and any other text becomes the file's content.
    if (c.dictionary && *c.dictionary)
        dictionary.write(PronouncingDictionary::kCmuFile, c.dictionary);
    std::ostringstream out;
    const int status = checkInstallation(
        c.dataFolder ? data.path() : "", *VoiceRegistry::installed(),
        c.worker ? QUORVANE_RENDER_WORKER : "",
        c.dictionary ? dictionary.path() : PronouncingDictionary::kCmuFolder, test::testPerl(), out);
    EXPECT_EQ(status, c.status) << out.str();
    EXPECT_NE(out.str().find(c.reported), std::string::npos) << out.str();
    // The voice and Perl lines are expected in every case, failing ones included: a missing part
    // must not cut the report short.
    EXPECT_NE(out.str().find("\n  espeak-ng: "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Perl interpreter: running\n"), std::string::npos) << out.str();
}

// Each failing case takes away or spoils one thing and expects status 1 with the line that names
// it. "InstalledDictionary" has the same input as "Complete" and looks at another line of the
// report. A "\n" at the start of an expected text ties it to the beginning of a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallationCheck,
    testing::Values(
        CheckCase{"Complete",
                  {"pronunciation.txt", "sample-drive/artist.db"},
                  true,
                  0,
                  "\n  sample-drive/artist.db\n"},
        CheckCase{"NoRules", {"sample-drive/artist.db"}, true, 1, "  pronunciation.txt: missing\n"},
        CheckCase{"NotInstalled", {}, false, 1, "Example files: not installed\n"},
        CheckCase{"NoRenderWorker",
                  {"pronunciation.txt", "sample-drive/artist.db"},
                  true,
                  1,
                  "Render worker: not installed\n",
                  false},
        CheckCase{"InstalledDictionary",
                  {"pronunciation.txt", "sample-drive/artist.db"},
                  true,
                  0,
                  "\nPronouncing dictionary: /usr/share/festival/dicts/cmu ("},
        CheckCase{"NoDictionary",
                  {"pronunciation.txt", "sample-drive/artist.db"},
                  true,
                  1,
                  "\nPronouncing dictionary: not installed (festlex-cmu). Install it with: sudo "
                  "apt install festlex-cmu\n",
                  true,
                  ""},
        CheckCase{"NoSuchDictionary",
                  {"pronunciation.txt", "sample-drive/artist.db"},
                  true,
                  1,
                  "\n  Install it with: sudo apt install festlex-cmu\n",
                  true,
                  "not a dictionary\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
