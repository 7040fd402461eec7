/*
 * Checks that an OutputFolder goes on working in the directory it opened, even after its path has
 * come to lead elsewhere. The fixture makes two sibling folders; a test opens one, may swap its
 * path for a link, and then passes folder.descriptor() to ReplacingFile, so that writing and
 * clean-up no longer depend on the path. Further tests cover how a link is resolved, how names
 * that differ in case share one spelling, and which names and folders are refused.
 */
#include "common/FileError.h"
#include "common/OutputFolder.h"
#include "common/ReplacingFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

using namespace quorvane;

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OutputFolderTest : public testing::Test {
protected:
    OutputFolderTest() {
        std::filesystem::create_directory(dir / "TTS");
        std::filesystem::create_directory(dir / "elsewhere");
    }

    // TTS swapped for a link to "elsewhere", as another program could do mid-pass.
    void swapForLink() {
        // The rename has to come first, since the link needs the name TTS to be free. A descriptor
        // opened before it stays with the directory, which is now TTS.first.
        std::filesystem::rename(dir / "TTS", dir / "TTS.first");
        std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "TTS");
    }

    test::TempDir dir;
};

TEST_F(OutputFolderTest, FilesGoToTheFolderOpenedWhateverItsPathLeadsToLater) {
    OutputFolder folder(dir / "TTS");
    swapForLink();
    ReplacingFile file("Abba.wav", ReplacingFile::Durability::Renamed, folder.descriptor());
    file.write("RIFF");
    file.commit();
    EXPECT_EQ(readFile(dir / "TTS.first" / "Abba.wav"), "RIFF");
    EXPECT_TRUE(std::filesystem::is_empty(dir / "elsewhere"));
    EXPECT_TRUE(folder.holdsReadable("Abba.wav"));
}

TEST_F(OutputFolderTest, LeftoverCleanUpStaysInTheFolderOpenedAndFollowsNoLink) {
    OutputFolder folder(dir / "TTS");
    dir.write("TTS/.Abba.wav.quorvane-AbC123.tmp", "half");
    dir.write("elsewhere/.Other.wav.quorvane-XyZ789.tmp", "someone else's");
    // A link with a leftover's name, and the folder swapped for a link.
    std::filesystem::create_symlink(dir / "elsewhere" / ".Other.wav.quorvane-XyZ789.tmp",
                                    dir / "TTS" / ".Link.wav.quorvane-QwE456.tmp");
    swapForLink();
    // The count is 1 for .Abba alone: .Link has a fitting name but is a symbolic link, and .Other
    // lies in the folder that the path leads to now, not in the one opened.
    EXPECT_EQ(ReplacingFile::removeLeftovers(folder.descriptor(), ".wav"), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "TTS.first" / ".Abba.wav.quorvane-AbC123.tmp"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "TTS.first" / ".Link.wav.quorvane-QwE456.tmp"));
    EXPECT_EQ(readFile(dir / "elsewhere" / ".Other.wav.quorvane-XyZ789.tmp"), "someone else's");
}

TEST_F(OutputFolderTest, ALinkIsFollowedOnceAndSaysWhereItLed) {
    std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "link");
    OutputFolder folder(dir / "link");
    EXPECT_EQ(folder.typed(), dir / "link");
    EXPECT_EQ(folder.resolved(), std::filesystem::canonical(dir / "elsewhere"));
}

TEST_F(OutputFolderTest, AFileKeepsTheSpellingItHasOnTheDrive) {
    dir.write("TTS/ABBA.wav", "RIFF");
    OutputFolder folder(dir / "TTS");
    EXPECT_EQ(folder.lookUp("abba.wav").name, "ABBA.wav");
    EXPECT_EQ(folder.lookUp("Abba.WAV").name, "ABBA.wav");
    // No such file exists yet, so the name comes back as asked. After remember() that spelling
    // wins over later ones, although nothing was written to the drive.
    EXPECT_EQ(folder.lookUp("Pop.wav").name, "Pop.wav");
    folder.remember("Pop.wav");
    EXPECT_EQ(folder.lookUp("POP.wav").name, "Pop.wav");
}

TEST_F(OutputFolderTest, NamesTooLongForTheDriveAreRefused) {
    OutputFolder folder(dir / "TTS");
    // The limit counts the extension: 251 + 4 = 255 bytes fit, 252 + 4 = 256 do not.
    EXPECT_EQ(folder.refusal(std::string(251, 'a') + ".wav"), 0);
    EXPECT_EQ(folder.refusal(std::string(252, 'a') + ".wav"), ENAMETOOLONG);
    std::string euros;
    for (int i = 0; i < 100; ++i)
        euros += "\xE2\x82\xAC";
    // Bytes count, not characters: 100 euro signs of 3 bytes and ".wav" make 304 bytes in only 104
    // characters.
    EXPECT_EQ(folder.refusal(euros + ".wav"), ENAMETOOLONG) << "300 bytes";
    EXPECT_EQ(folder.refusal(std::string(65536, '(') + ".wav"), ENAMETOOLONG);
}

TEST_F(OutputFolderTest, AMissingFolderFailsToOpen) {
    EXPECT_THROW(OutputFolder(dir / "none"), FileError);
    dir.write("file", "x");
    EXPECT_THROW(OutputFolder(dir / "file"), FileError);
}

} // namespace
