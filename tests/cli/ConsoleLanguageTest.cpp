// The command line in the desktop's language: its help and its mistakes
// read German under a German locale, while what a pass writes on the drive
// is named the same in every language (the player finds prompts by name).
#include "ProgramOutcome.h"
#include "PromptDlgTestSupport.h"
#include "cli/CommandLine.h"
#include "cli/ConsoleMessageBox.h"
#include "common/Translation.h"
#include "language/ProgramLanguage.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

using namespace quorvane;
using namespace quorvane::test;

namespace {

const char* const kGerman = "de_DE.UTF-8";

// The built program run in `folder` without a display, with LANG=`lang`
// and LANGUAGE=`language` (unset when null) and no other locale variable.
ProgramOutcome runIn(const char* language, const char* lang, const QStringList& arguments,
                     const std::filesystem::path& folder) {
    return runWithoutDisplay(QUORVANE_PROGRAM, arguments, folder,
                             [&](QProcessEnvironment& environment) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            environment.remove(name);
        if (language != nullptr)
            environment.insert("LANGUAGE", language);
        environment.insert("LANG", lang);
        // A test machine may lack the German locale, which a German desktop
        // has: Perl would then warn about it on the error output read here.
        environment.insert("PERL_BADLANG", "0");
    });
}

// What the German catalogue makes of the command line's texts, worded here
// as the program words them.
class GermanCatalogue {
public:
    GermanCatalogue() {
        ProgramLanguage::use(std::make_unique<ProgramLanguage>(QUORVANE_BUILT_TRANSLATIONS,
                                                               std::vector<std::string>{"de"}));
    }
    ~GermanCatalogue() {
        ProgramLanguage::use(std::make_unique<ProgramLanguage>(QUORVANE_BUILT_TRANSLATIONS,
                                                               std::vector<std::string>{}));
    }
    GermanCatalogue(const GermanCatalogue&) = delete;
    GermanCatalogue& operator=(const GermanCatalogue&) = delete;
};

// A help text after its first line, which names the program that runs
// (the test here, the built program there).
std::string afterUsageLine(const std::string& help) {
    const std::size_t end = help.find('\n');
    return end == std::string::npos ? std::string() : help.substr(end);
}

std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

class ConsoleLanguageTest : public SampleDrivePromptDlgTest {
protected:
    ConfigHomeAt configHome{work / "config"};
};

TEST_F(ConsoleLanguageTest, HelpAndAMistakeReadGermanAndLanguageCEnglish) {
    QString help, mistake;
    {
        const GermanCatalogue german;
        help = CommandLine().helpText();
        CommandLine line;
        EXPECT_EQ(line.parse({"quorvane", "--bogus"}), CommandLine::Request::UsageError);
        mistake = line.errorText();
    }
    const std::string english = CommandLine().helpText().toStdString();
    ASSERT_NE(help.toStdString(), english) << "the catalogue has no German help";

    const ProgramOutcome germanHelp = runIn(nullptr, kGerman, {"--help"}, work.path());
    EXPECT_EQ(germanHelp.status, 0);
    EXPECT_TRUE(germanHelp.out.starts_with("Aufruf: ")) << germanHelp.out;
    EXPECT_EQ(afterUsageLine(germanHelp.out), afterUsageLine(help.toStdString()));
    const ProgramOutcome germanMistake = runIn(nullptr, kGerman, {"--bogus"}, work.path());
    EXPECT_EQ(germanMistake.status, 2);
    EXPECT_EQ(germanMistake.err, "quorvane: " + mistake.toStdString() + "\n");

    const ProgramOutcome englishHelp = runIn("C", kGerman, {"--help"}, work.path());
    EXPECT_TRUE(englishHelp.out.starts_with("Usage: ")) << englishHelp.out;
    EXPECT_EQ(afterUsageLine(englishHelp.out), afterUsageLine(english));
    const ProgramOutcome englishMistake = runIn("C", kGerman, {"--bogus"}, work.path());
    EXPECT_EQ(englishMistake.err, "quorvane: Unknown option '--bogus'.\nTry 'quorvane --help'.\n");
}

// The window's words for a read-only drive are Windows'; the terminal says
// the Linux ones, in German too.
TEST(ConsoleMessageBoxLanguageTest, SaysTheLinuxWordsForAReadOnlyDriveInGerman) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = ::open_memstream(&text, &size);
    {
        const GermanCatalogue german;
        ConsoleMessageBox messages(out);
        messages.show("/media/DUZOVI/TTS/\r\n" +
                          translated("SpeechErrors", "The media is write protected.") + "\r\n",
                      MB_ICONWARNING);
    }
    std::fclose(out);
    EXPECT_EQ(std::string(text, size), "/media/DUZOVI/TTS/\nDas Dateisystem ist nur lesbar\n");
    std::free(text);
}

// "Empty Disc" and "Unnamed Disc" name files the player looks for: a pass
// in German writes the very files, byte for byte, that one in English does.
TEST_F(ConsoleLanguageTest, APassWritesTheSamePromptFilesInEveryLanguage) {
    const QString drivePath = QString::fromStdString(drive.string());
    std::map<std::string, std::map<std::string, std::string>> made;
    for (const char* lang : {"C.UTF-8", kGerman}) {
        const std::string output = std::string("out-") + lang;
        std::filesystem::create_directory(work / output);
        const ProgramOutcome pass =
            runIn(nullptr, lang,
                  {"generate", "--drive", drivePath, "--output", QString::fromStdString(output),
                   "--genre", "--jobs", "2"},
                  work.path());
        EXPECT_EQ(pass.status, 0) << lang << ": " << pass.err;
        made[lang] = filesIn(work / output);
    }
    ASSERT_TRUE(made["C.UTF-8"].contains("Empty Disc.wav"));
    ASSERT_TRUE(made["C.UTF-8"].contains("Unnamed Disc.wav"));
    EXPECT_EQ(made[kGerman].size(), made["C.UTF-8"].size());
    for (const auto& [name, bytes] : made["C.UTF-8"]) {
        const auto german = made[kGerman].find(name);
        ASSERT_NE(german, made[kGerman].end()) << name << " is missing in German";
        EXPECT_TRUE(german->second == bytes) << name << " differs in German";
    }
}

} // namespace
