/*
 * Checks how a name becomes an output file name and what the generator does with a name handed to
 * it. A name first becomes a path in the output folder. If that file is there and replacing is
 * off, the name is skipped, or noted in debug output. Otherwise the name goes through the
 * substitute callback, and the result goes to the speak callback or, in debug output, as a line to
 * the debug stream. The fixture's callbacks only record what they receive, so the tests need no
 * voice and can check what was reached and in which order.
 */
#include "generate/ItemGenerator.h"

#include "common/OutputFolder.h"
#include "common/TextFile.h"

#include "SampleDriveFixture.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// The name becomes the suffix of the generated test, so it has to be unique and made of letters,
// digits and underscores. The two texts are std::string rather than char pointers because one case
// holds a NUL byte.
struct FileNameCase {
    const char* name;
    std::string itemName;
    std::string fileName;
};

class FileNameCases : public testing::TestWithParam<FileNameCase> {};

// Replacement goes character by character, with no runs merged and no ends trimmed. In
// controls_replaced the tab gives one space and the four controls between b and c give four, hence
// "a b    c".
TEST_P(FileNameCases, ReplacesTheNineCharactersAndControlsOnly) {
    EXPECT_EQ(ItemGenerator::fileNameOf(GetParam().itemName), GetParam().fileName);
}

// The NUL case passes its length, 5, because construction from a plain literal would stop after
// "XX". A C1 control is two bytes in UTF-8, C2 followed by 80 to 9F, and both bytes together
// become one space. The neighbour cases hold bytes that look alike but do not form such a pair: C2
// A0 lies just past the range, C5 80 has another lead byte, and E2 82 AC carries 82 inside a
// longer character.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameCases,
    testing::Values(FileNameCase{"slash", "AC/DC", "AC DC"},
                    FileNameCase{"all_nine", "*/\\?\">|<:", "         "},
                    FileNameCase{"between_letters", "a*b/c\\d?e\"f>g<h|i:j", "a b c d e f g h i j"},
                    FileNameCase{"others_unchanged", "Rock & Roll (Live) 'n' #1 feat. X.",
                                 "Rock & Roll (Live) 'n' #1 feat. X."},
                    FileNameCase{"controls_replaced", "a\tb\x01\x1F\x7F\nc", "a b    c"},
                    FileNameCase{"nul_replaced", std::string("XX\0XX", 5), "XX XX"},
                    // C1 controls (U+0080 to U+009F) go like C0 ones, one
                    // space each; the letters around them stay.
                    FileNameCase{"c1_controls_replaced", "a\xC2\x80\xC3\xBF\xC2\x9B[1m\xC2\x9F",
                                 "a \xC3\xBF [1m "},
                    FileNameCase{"c1_neighbours_kept", "\xC2\xA0\xC2\xA9\xC5\x80\xE2\x82\xAC",
                                 "\xC2\xA0\xC2\xA9\xC5\x80\xE2\x82\xAC"},
                    FileNameCase{"lone_lead_byte_kept", "x\xC2", "x\xC2"},
                    FileNameCase{"blanks_kept", "  x  ", "  x  "},
                    FileNameCase{"utf8_kept", "Caf\xC3\xA9", "Caf\xC3\xA9"},
                    FileNameCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemGeneratorPaths, OutputPathIsFolderNameAndExtension) {
    EXPECT_EQ(ItemGenerator::outputPathOf("/media/DUZOVI/TTS", "AC/DC"),
              std::filesystem::path("/media/DUZOVI/TTS/AC DC.wav"));
    // An empty name is not refused: it gives a file that consists of the extension alone.
    EXPECT_EQ(ItemGenerator::outputPathOf("/media/DUZOVI/TTS", ""),
              std::filesystem::path("/media/DUZOVI/TTS/.wav"));
    // A name cannot climb out of the output folder.
    EXPECT_EQ(ItemGenerator::outputPathOf("out", "../../etc/x"),
              std::filesystem::path("out/.. .. etc x.wav"));
}

// The options the generator reads, as a pass gives them.
RunOptions itemOptions(const std::filesystem::path& outputDir, bool alwaysReplace,
                       bool debugOutput) {
    RunOptions options;
    options.outputDir = outputDir.string();
    options.alwaysReplace = alwaysReplace;
    options.debugOutput = debugOutput;
    return options;
}

// The callbacks made here capture the fixture and append to its vectors, so a generator must not
// be used after its test has ended. The order of the entries is the order of the calls.
class ItemGeneratorTest : public testing::Test {
protected:
    // The debug option is derived from the stream, so the two cannot disagree: a null stream means
    // prompts are spoken, any other means lines are written.
    ItemGenerator makeGenerator(bool alwaysReplace, TextFile* debugStream) {
        return ItemGenerator(
            itemOptions(drive.outputDir(), alwaysReplace, debugStream != nullptr), debugStream,
            [this](const std::string& text) {
                substituted.push_back(text);
                // The angle brackets tell substituted text from the raw name, so an expectation
                // shows which of the two reached the speaker or the debug file.
                return "<" + text + ">";
            },
            [this](const std::filesystem::path& path, const std::string& text) {
                // No file is created here, so a name that was spoken still counts as absent when
                // it is handed over again.
                spoken.emplace_back(path, text);
            });
    }

    std::vector<std::string> outputFolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(drive.outputDir()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    SampleDrive drive;
    std::vector<std::string> substituted;
    std::vector<std::pair<std::filesystem::path, std::string>> spoken;
};

TEST_F(ItemGeneratorTest, SpeaksTheSubstitutedTextIntoTheNamesFile) {
    ItemGenerator generator = makeGenerator(false, nullptr);
    generator.GenerateItem("AC/DC");
    EXPECT_EQ(substituted, std::vector<std::string>{"AC/DC"});
    // An ASSERT rather than an EXPECT, because the next lines index the first element and must not
    // run on an empty vector.
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].first, drive.outputDir() / "AC DC.wav");
    EXPECT_EQ(spoken[0].second, "<AC/DC>");
}

TEST_F(ItemGeneratorTest, ExistingFileIsSkippedWithoutAlwaysReplace) {
    drive.addOutputFile("AC DC.wav");
    ItemGenerator generator = makeGenerator(false, nullptr);
    generator.GenerateItem("AC:DC"); // the same file as AC/DC
    generator.GenerateItem("Singer");
    // AC:DC does not show up here, so the file is looked for before the name is substituted, and a
    // skipped name costs no rule work.
    EXPECT_EQ(substituted, std::vector<std::string>{"Singer"});
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].first, drive.outputDir() / "Singer.wav");
}

TEST_F(ItemGeneratorTest, AlwaysReplaceSpeaksEveryHandOver) {
    drive.addOutputFile("Singer.wav");
    ItemGenerator generator = makeGenerator(true, nullptr);
    for (int i = 0; i < 3; ++i)
        generator.GenerateItem("Singer");
    // The generator does not remember names it has spoken: three hand-overs of one name give three
    // calls, although the file was there from the start.
    EXPECT_EQ(spoken.size(), 3u);
}

TEST_F(ItemGeneratorTest, FolderInTheFilesPlaceCountsAsAbsent) {
    // A directory with the prompt's exact name must not pass for an existing prompt, or the name
    // would never be spoken.
    std::filesystem::create_directory(drive.outputDir() / "Singer.wav");
    ItemGenerator generator = makeGenerator(false, nullptr);
    generator.GenerateItem("Singer");
    EXPECT_EQ(spoken.size(), 1u);
}

// Through the folder a pass opens, which answers from the names it read
// at opening: a prompt in another letter case is the same file on the
// drive, and only a regular file counts.
TEST_F(ItemGeneratorTest, DebugOutputMarksPromptsTheFolderHeldAsFatSeesThem) {
    drive.addOutputFile("ac dc.wav");
    std::filesystem::create_directory(drive.outputDir() / "Singer.wav");
    // Opened only after both entries exist, since names added later would not be in the list it
    // read.
    const OutputFolder folder(drive.outputDir());
    TempDir debugDir;
    TextFile debug = TextFile::openForWriting(debugDir / "debug.txt");
    ItemGenerator generator(
        itemOptions(drive.outputDir(), false, true), &debug,
        [](const std::string& text) { return "<" + text + ">"; },
        [this](const std::filesystem::path& path, const std::string& text) {
            spoken.emplace_back(path, text);
        },
        {}, &folder);
    for (const char* name : {"AC/DC", "Singer", "Nobody"})
        generator.GenerateItem(name);
    debug.close();
    // An existing prompt is noted under its raw name, the others by their substituted text. Singer
    // counts as missing because the entry of that name is a directory.
    EXPECT_EQ(readFile(debugDir / "debug.txt"), "AC/DC - EXISTS\n<Singer>\n<Nobody>\n");
    EXPECT_TRUE(spoken.empty());
}

TEST_F(ItemGeneratorTest, DebugOutputWritesLinesAndLeavesTheOutputFolderAlone) {
    drive.addOutputFile("AC DC.wav");
    TempDir debugDir;
    TextFile debug = TextFile::openForWriting(debugDir / "debug.txt");
    ItemGenerator generator = makeGenerator(false, &debug);
    generator.GenerateItem("AC/DC"); // exists: the name before substitution
    generator.GenerateItem("Rock & Roll");
    generator.GenerateItem("");
    debug.close();

    // The empty name gets a line too: it is substituted like any other and comes out as "<>".
    EXPECT_EQ(readFile(debugDir / "debug.txt"), "AC/DC - EXISTS\n<Rock & Roll>\n<>\n");
    EXPECT_TRUE(spoken.empty());
    EXPECT_EQ(outputFolderEntries(), std::vector<std::string>{"AC DC.wav"});
    EXPECT_FALSE(generator.debugWriteFailure());
}

TEST_F(ItemGeneratorTest, DebugLinesAreFlushedAsTheyAreWritten) {
    TempDir debugDir;
    TextFile debug = TextFile::openForWriting(debugDir / "debug.txt");
    ItemGenerator generator = makeGenerator(false, &debug);
    generator.GenerateItem("Singer");
    // The stream is still open here, so the line can only be read back if GenerateItem flushed it.
    EXPECT_EQ(readFile(debugDir / "debug.txt"), "<Singer>\n");
}

TEST_F(ItemGeneratorTest, FailedDebugWriteIsKeptOnceAndLaterLinesAreTried) {
    // On Linux this device opens normally but refuses each write with ENOSPC, which gives a write
    // failure without filling a disk.
    TextFile debug = TextFile::openForWriting("/dev/full");
    ItemGenerator generator = makeGenerator(true, &debug);
    generator.GenerateItem("First");
    ASSERT_TRUE(generator.debugWriteFailure());
    // Copied into a string now, so that the comparison below is with the message as it was after
    // the first failure.
    const std::string firstMessage = generator.debugWriteFailure()->what();
    generator.GenerateItem("Second");
    generator.GenerateItem("Third");

    // All three names reached the rules, so a failed line does not stop the names that follow it.
    EXPECT_EQ(substituted, (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_EQ(generator.debugWriteFailure()->path(), std::filesystem::path("/dev/full"));
    EXPECT_EQ(generator.debugWriteFailure()->errorNumber(), ENOSPC);
    EXPECT_EQ(generator.debugWriteFailure()->what(), firstMessage);
    EXPECT_TRUE(spoken.empty());
}

} // namespace
