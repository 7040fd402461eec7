/*
 * Tests the settings document from loading through changes to saving. Most tests put a text into a
 * temporary folder, load it, change keys with the WriteProfile calls and compare the whole result,
 * so a lost or moved line shows as well as a wrong value. Changes stay in memory until save, which
 * replaces the file as a whole or throws a FileError and leaves the old one. The parameterized
 * suites repeat one check over oversized files, integer spellings and things that are not regular
 * files.
 */
#include "model/IniFile.h"
#include "common/FileError.h"

#include "device/CatalogueFiles.h"

#include "HugeLineFile.h"
#include "NonRegularFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;
using quorvane::test::readFile;
using quorvane::test::TempDir;

namespace {

// Several tests spell the section differently in the file on purpose, since case must not matter.
constexpr const char* kSection = "Quorvane";

// Each test has a folder of its own, which lets some of them count its entries to find files left
// behind.
class IniFileTest : public testing::Test {
protected:
    std::filesystem::path iniPath() const { return dir / "quorvane.ini"; }
    IniFile loadText(const std::string& text) const {
        dir.write("quorvane.ini", text);
        return IniFile::load(iniPath());
    }
    // Reads the file back from disk, so the comparison covers what save wrote and not just what
    // the document holds in memory.
    std::string saveAndRead(const IniFile& ini) const {
        ini.save();
        return readFile(ini.path());
    }

    TempDir dir;
};

// Keys new to the document are appended in the order they are written, and the section header is
// made by the first of them.
TEST_F(IniFileTest, OneSaveOfTheTwelveKeysWritesThemInOrder) {
    IniFile ini = IniFile::load(iniPath());
    for (const char* flag :
         {"Playlist", "Artist", "Album", "Track", "Genre", "AlwaysReplace", "UseRegExp"})
        ini.WriteProfileInt(kSection, flag, 1);
    ini.WriteProfileString(kSection, "RegExpFile", "/home/me/rules.txt");
    // The value has quotes and an equals sign of its own; reading it back below shows that a line
    // is split at its first "=" only.
    ini.WriteProfileString(kSection, "Voice", "English (Great Britain) \"en\" = male");
    ini.WriteProfileInt(kSection, "Rate", -5);
    ini.WriteProfileInt(kSection, "Volume", 100);
    ini.WriteProfileString(kSection, "Format", "22kHz 16 Bit Mono");

    EXPECT_EQ(saveAndRead(ini), "[Quorvane]\n"
                                "Playlist=1\nArtist=1\nAlbum=1\nTrack=1\nGenre=1\n"
                                "AlwaysReplace=1\nUseRegExp=1\n"
                                "RegExpFile=/home/me/rules.txt\n"
                                "Voice=English (Great Britain) \"en\" = male\n"
                                "Rate=-5\nVolume=100\nFormat=22kHz 16 Bit Mono\n");

    const IniFile reread = IniFile::load(iniPath());
    EXPECT_EQ(reread.GetProfileInt(kSection, "Rate", 0), -5);
    EXPECT_EQ(reread.GetProfileString(kSection, "Voice", ""),
              "English (Great Britain) \"en\" = male");
}

// With no file the caller's defaults come back, and loading alone must not leave an empty file in
// the folder.
TEST_F(IniFileTest, MissingFileIsAnEmptyDocumentAndIsNotCreated) {
    const IniFile ini = IniFile::load(iniPath());
    EXPECT_EQ(ini.GetProfileInt(kSection, "Rate", 7), 7);
    EXPECT_EQ(ini.GetProfileString(kSection, "Voice", "kept"), "kept");
    EXPECT_FALSE(std::filesystem::exists(iniPath()));
}

// Only the lines written to may change. The header keeps its lower-case spelling and the line that
// is no key survives, but CR LF line ends become LF on saving.
TEST_F(IniFileTest, KeepsOtherSectionsCommentsAndUnknownLines) {
    IniFile ini = loadText("; written by hand\r\n"
                           "[Other]\r\n"
                           "Rate=3\r\n"
                           "\r\n"
                           "[quorvane]\r\n"
                           "; my favourite voice\r\n"
                           "Unknown=keep me\r\n"
                           "not a key line\r\n"
                           "Rate=1\r\n"
                           "\r\n"
                           "[Last]\r\n"
                           "x=y\r\n");
    // Must change the Rate in [quorvane] and not the earlier one in [Other], which stays 3.
    ini.WriteProfileInt(kSection, "Rate", -10);
    ini.WriteProfileInt(kSection, "Volume", 80);
    // A section that does not exist yet is added at the end of the file.
    ini.WriteProfileString("New", "Key", "v");

    EXPECT_EQ(saveAndRead(ini), "; written by hand\n"
                                "[Other]\n"
                                "Rate=3\n"
                                "\n"
                                "[quorvane]\n"
                                "; my favourite voice\n"
                                "Unknown=keep me\n"
                                "not a key line\n"
                                "Rate=-10\n"
                                "Volume=80\n"
                                "\n"
                                "[Last]\n"
                                "x=y\n"
                                "[New]\n"
                                "Key=v\n");
}

// The key is found in any case and its line keeps the spelling of the file: after writes as
// PLAYLIST and playlist the line is still "Playlist=1", and no second line has been added.
TEST_F(IniFileTest, RewrittenKeyReplacesItsLineInPlace) {
    IniFile ini = loadText("[Quorvane]\nPlaylist=0\nArtist=0\n");
    ini.WriteProfileInt(kSection, "PLAYLIST", 1);
    ini.WriteProfileInt(kSection, "Playlist", 0);
    ini.WriteProfileInt(kSection, "playlist", 1);
    EXPECT_EQ(saveAndRead(ini), "[Quorvane]\nPlaylist=1\nArtist=0\n");
}

TEST_F(IniFileTest, LooksUpSectionsAndKeysWithoutRegardToCase) {
    const IniFile ini = loadText("[QUORVANE]\nvOiCe=Anna\n");
    EXPECT_EQ(ini.GetProfileString("quorvane", "VOICE", ""), "Anna");
    EXPECT_EQ(ini.GetProfileString(kSection, "Voice", ""), "Anna");
}

TEST_F(IniFileTest, IgnoresBlanksAroundKeysAndValues) {
    const IniFile ini = loadText("  [ Quorvane ]  \n\t Voice \t=  Anna Maria \t\nRate =\t-3 \n");
    EXPECT_EQ(ini.GetProfileString(kSection, "Voice", ""), "Anna Maria");
    EXPECT_EQ(ini.GetProfileInt(kSection, "Rate", 0), -3);
}

// Reading and writing must agree on the same line. If the write changed the second Rate, the next
// read would still give 1.
TEST_F(IniFileTest, FirstOfRepeatedKeysWins) {
    IniFile ini = loadText("[Quorvane]\nRate=1\nRate=2\n");
    EXPECT_EQ(ini.GetProfileInt(kSection, "Rate", 0), 1);
    ini.WriteProfileInt(kSection, "Rate", 5);
    EXPECT_EQ(ini.text(), "[Quorvane]\nRate=5\nRate=2\n");
}

// One Rate stands before any section and one in another section; neither may answer for the empty
// [Quorvane], so the default 99 comes back.
TEST_F(IniFileTest, KeysOutsideTheSectionAreNotFound) {
    const IniFile ini = loadText("Rate=4\n[Other]\nRate=5\n[Quorvane]\n");
    EXPECT_EQ(ini.GetProfileInt(kSection, "Rate", 99), 99);
}

// The blank lines that part two sections stay between them, instead of ending up before the new
// key.
TEST_F(IniFileTest, NewKeyGoesAfterTheSectionsLastNonBlankLine) {
    IniFile ini = loadText("[Quorvane]\nRate=1\n\n\n[Other]\n");
    ini.WriteProfileInt(kSection, "Volume", 50);
    EXPECT_EQ(ini.text(), "[Quorvane]\nRate=1\nVolume=50\n\n\n[Other]\n");
}

TEST_F(IniFileTest, ValuesAreStoredWithoutQuotingAndReadBackUnchanged) {
    IniFile ini = IniFile::load(iniPath());
    // Characters that mean something elsewhere in an INI file, such as a semicolon or a bracket,
    // are plain text inside a value.
    const std::string value = "C:\\rules; \"quoted\" = [x] caf\xC3\xA9";
    ini.WriteProfileString(kSection, "RegExpFile", value);
    EXPECT_EQ(saveAndRead(ini), "[Quorvane]\nRegExpFile=" + value + "\n");
    EXPECT_EQ(IniFile::load(iniPath()).GetProfileString(kSection, "RegExpFile", ""), value);
}

// Each CR and each LF becomes one blank, so "\r\n" leaves two. Kept as they are, they would start
// a new section with a Rate of its own at the next load.
TEST_F(IniFileTest, LineBreaksInAValueCannotAddLines) {
    IniFile ini = IniFile::load(iniPath());
    ini.WriteProfileString(kSection, "RegExpFile", "a\n[Evil]\r\nRate=9");
    EXPECT_EQ(ini.text(), "[Quorvane]\nRegExpFile=a [Evil]  Rate=9\n");
}

// The lone byte E9 is not valid UTF-8, so the text is taken as Windows-1252 and the letter comes
// back as the two bytes C3 A9.
TEST_F(IniFileTest, Windows1252FileIsReadAsUtf8) {
    const IniFile ini = loadText("[Quorvane]\nVoice=Caf\xE9\n");
    EXPECT_EQ(ini.GetProfileString(kSection, "Voice", ""), "Caf\xC3\xA9");
}

// A settings file is as untrusted as the drive's catalogue: a line longer
// than the catalogue's is held only up to its limit, and the keys after it
// are still read.
TEST_F(IniFileTest, AHugeLineCostsNoMoreThanTheLineLimit) {
    // Twice the line limit, but below the file limit as the assertion makes sure; otherwise the
    // file would be refused before its lines were looked at.
    constexpr std::size_t kHugeLine = 2 * kCatalogueLineLimit;
    static_assert(kHugeLine < IniFile::kLargestFile);
    test::writeHugeLineFile(iniPath(), "[Quorvane]\nRate=3\n", kHugeLine, "Rate=7", "Volume=40\n");
    const IniFile ini = IniFile::load(iniPath());
    EXPECT_EQ(ini.GetProfileInt(kSection, "Rate", 0), 3);
    EXPECT_EQ(ini.GetProfileInt(kSection, "Volume", 0), 40);
    // The 100 bytes leave room for the short lines around the huge one.
    EXPECT_LT(ini.text().size(), kCatalogueLineLimit + 100);
}

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// the function returns.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file larger than any settings file is refused whole, however it is
// made: holding the lines of one of many short lines once cost 56 bytes of
// memory for each byte of the file.
struct OversizedCase {
    // Becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*write)(const std::filesystem::path&);
};

// Takes the parameter through WithParamInterface because IniFileTest already brings in
// testing::Test.
class OversizedSettingsFile : public IniFileTest,
                              public testing::WithParamInterface<OversizedCase> {};

TEST_P(OversizedSettingsFile, IsRefusedNamingTheFile) {
    GetParam().write(iniPath());
    // Both ways of loading must refuse the file. The unary plus turns each lambda into a function
    // pointer; two lambdas have different types and could not share one list.
    for (const auto& load : {+[](const std::filesystem::path& path) { IniFile::load(path); },
                             +[](const std::filesystem::path& path) {
                                 // Would keep a single key at most, and still has to refuse a file
                                 // of this size.
                                 IniFile::loadKeys(path, kSection, {"Rate"});
                             }}) {
        try {
            load(iniPath());
            ADD_FAILURE() << "loaded";
        } catch (const FileError& error) {
            // The error number tells the refusal for size from other failures to read.
            EXPECT_EQ(error.errorNumber(), EFBIG);
            EXPECT_EQ(error.path(), iniPath());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OversizedSettingsFile,
    testing::Values(OversizedCase{"ManyEmptyLines",
                                  [](const std::filesystem::path& path) {
                                      // One byte more than the bound, the smallest file that must
                                      // be refused.
                                      writeText(path, std::string(IniFile::kLargestFile + 1, '\n'));
                                  }},
                    OversizedCase{"ManyKeys",
                                  [](const std::filesystem::path& path) {
                                      std::string text = "[Quorvane]\n";
                                      // Runs until the text is longer than the bound, so it passes
                                      // it by less than one line.
                                      while (text.size() <= IniFile::kLargestFile)
                                          text += "Rate=1\n";
                                      writeText(path, text);
                                  }},
                    OversizedCase{"OneHugeLine",
                                  [](const std::filesystem::path& path) {
                                      // 16 MiB in a single line: the limit on a line's length must
                                      // not let such a file through.
                                      test::writeHugeLineFile(path, "[Quorvane]\n", 16u << 20,
                                                              "Rate=7", "");
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Up to the bound, a file of any lines comes back as it was, but for the
// key written.
TEST_F(IniFileTest, AFileAtTheBoundComesBackWhole) {
    std::string text = "; mine\n[Other]\nRate=9\n[Quorvane]\nRate=3\nUnknown=kept\n";
    // The line breaks fill the file up to two bytes below the bound and "x\n" takes those two.
    // With x as the last line, a tail cut off in loading or saving would show.
    text += std::string(IniFile::kLargestFile - text.size() - 2, '\n') + "x\n";
    ASSERT_EQ(text.size(), IniFile::kLargestFile);
    IniFile ini = loadText(text);
    // The new value is as long as the old one, so the document stays exactly at the bound and can
    // still be saved.
    ini.WriteProfileInt(kSection, "Rate", 5);
    std::string expected = text;
    expected.replace(expected.find("Rate=3"), 6, "Rate=5");
    EXPECT_EQ(saveAndRead(ini), expected);
}

// Reading the settings holds the keys asked for, once each, and nothing
// else; such a document cannot overwrite the file it left lines of.
TEST_F(IniFileTest, LoadingTheKnownKeysHoldsOnlyThem) {
    std::string text = "[Other]\nRate=9\n[quorvane]\n";
    for (int i = 0; i < 1000; ++i)
        text += "Unknown" + std::to_string(i) + "=x\n\n; note\n";
    // Rate=4 and Volume=2 repeat keys already found and are dropped, and Volume=1 is in another
    // section. Track is found only in the second [Quorvane], which counts as the same section, so
    // it joins the others under the first header.
    text += "rate = 3\nVolume=40\nRate=4\n[Other]\nVolume=1\n[Quorvane]\nVolume=2\nTrack=1\n";
    dir.write("quorvane.ini", text);
    const IniFile ini = IniFile::loadKeys(iniPath(), kSection, {"Rate", "Volume", "Track"});
    // Lines that are kept stay as written, with their blanks and case.
    EXPECT_EQ(ini.text(), "[quorvane]\nrate = 3\nVolume=40\nTrack=1\n");
    EXPECT_EQ(ini.GetProfileInt(kSection, "Rate", 0), 3);
    EXPECT_EQ(ini.GetProfileInt(kSection, "Volume", 0), 40);
    EXPECT_EQ(ini.GetProfileInt(kSection, "Track", 0), 1);
    // A logic_error and not a FileError: the save is a mistake of the caller, not a failure of the
    // disk.
    EXPECT_THROW(ini.save(), std::logic_error);
    EXPECT_EQ(readFile(iniPath()), text);
}

// What would be refused on reading is never written.
TEST_F(IniFileTest, ASaveLargerThanTheBoundIsRefusedAndTheFileStays) {
    IniFile ini = loadText("[Quorvane]\nRate=3\n");
    // The value alone is as long as the bound, so header, key and line end push the document over
    // it.
    ini.WriteProfileString(kSection, "Voice", std::string(IniFile::kLargestFile, 'v'));
    try {
        ini.save();
        ADD_FAILURE() << "saved";
    } catch (const FileError& error) {
        EXPECT_EQ(error.errorNumber(), EFBIG);
    }
    EXPECT_EQ(readFile(iniPath()), "[Quorvane]\nRate=3\n");
    // One entry, the settings file itself: the refused save left no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// One spelling of the Rate line and the number it must give.
struct IntCase {
    const char* name;
    std::string line; // the file's key line, or empty for no key at all
    int expected;
};

class GetProfileIntCases : public testing::TestWithParam<IntCase> {};

TEST_P(GetProfileIntCases, ReadsLikeGetPrivateProfileInt) {
    TempDir dir;
    const auto path = dir.write("q.ini", "[Quorvane]\n" + GetParam().line + "\n");
    // The default 42 is expected only for an empty value or a missing key, so it cannot be
    // mistaken for a number that was read.
    EXPECT_EQ(IniFile::load(path).GetProfileInt(kSection, "Rate", 42), GetParam().expected);
}

// Text that starts with no number gives 0 and not the default; digits before other text count, so
// "12abc" gives 12. Values out of range stop at the limits of int. The lowest is written as a
// subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Values, GetProfileIntCases,
    testing::Values(IntCase{"plain", "Rate=15", 15}, IntCase{"negative", "Rate=-5", -5},
                    IntCase{"plus_sign", "Rate=+8", 8}, IntCase{"blanks", "Rate= 7 ", 7},
                    IntCase{"not_a_number", "Rate=abc", 0},
                    IntCase{"trailing_garbage", "Rate=12abc", 12},
                    IntCase{"sign_only", "Rate=-", 0}, IntCase{"empty_value", "Rate=", 42},
                    IntCase{"missing_key", "", 42},
                    IntCase{"too_large", "Rate=99999999999", 2147483647},
                    IntCase{"too_small", "Rate=-99999999999", -2147483647 - 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Adds nothing to the fixture; it gives the failing saves a suite name of their own.
class IniFileSaveFailure : public IniFileTest {};

TEST_F(IniFileSaveFailure, UncreatableFileThrowsWithPathAndReason) {
    // No one, root included, can create a file under a regular file.
    const std::filesystem::path path = "/dev/null/quorvane.ini";
    // Made with the constructor and not with load, so the first thing to fail is the save under
    // test.
    IniFile ini(path);
    ini.WriteProfileInt(kSection, "Rate", 1);
    try {
        ini.save();
        FAIL() << "save() did not throw";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_EQ(error.reason(), "Not a directory");
        // The message is made of the path and the system's own text for the error, as the user is
        // to read it.
        EXPECT_STREQ(error.what(), "Unable to write /dev/null/quorvane.ini: Not a directory");
    }
}

TEST_F(IniFileSaveFailure, NonRootGetsPermissionDenied) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write into a read-only folder";
    dir.write("quorvane.ini", "[Quorvane]\nRate=1\n");
    // Taking the write permission from the folder, not the file, stops the save from creating or
    // renaming anything there. Read and search permission stay, so the load below still works.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    IniFile ini = IniFile::load(iniPath());
    ini.WriteProfileInt(kSection, "Rate", 2);
    try {
        ini.save();
        FAIL() << "save() did not throw";
    } catch (const FileError& error) {
        EXPECT_EQ(error.reason(), "Permission denied");
    }
    // The failed save must leave the old value, not an empty or half-written file.
    EXPECT_EQ(readFile(iniPath()), "[Quorvane]\nRate=1\n");
}

TEST_F(IniFileSaveFailure, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
    // A folder in the file's place makes the final rename fail after the
    // temporary file was written.
    std::filesystem::create_directory(iniPath());
    IniFile ini(iniPath());
    ini.WriteProfileInt(kSection, "Rate", 1);
    EXPECT_THROW(ini.save(), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(iniPath()));
    // The one entry is the folder made above; the temporary file was removed when the rename
    // failed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Runs once for each kind of file that test::nonRegularFiles() lists, and each kind brings the
// reason it must be refused with.
class NonRegularSettingsFile : public IniFileTest,
                               public testing::WithParamInterface<test::NonRegularFile> {};

// A FIFO or device in the settings file's place fails at once as unreadable.
TEST_P(NonRegularSettingsFile, ThrowsOnLoad) {
    GetParam().make(iniPath());
    try {
        IniFile::load(iniPath());
        FAIL() << "loaded";
    } catch (const FileError& error) {
        EXPECT_EQ(error.reason(), GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularSettingsFile, testing::ValuesIn(test::nonRegularFiles()),
                         [](const auto& info) { return test::nonRegularFileName(info); });

TEST_F(IniFileTest, SaveReplacesTheFileAndLeavesNothingElse) {
    dir.write("quorvane.ini", "[Quorvane]\nRate=1\n");
    // Differs from the mode new files usually get, so a replacement that did not copy the
    // permissions would be noticed.
    chmod(iniPath().c_str(), 0640);
    IniFile ini = IniFile::load(iniPath());
    ini.WriteProfileInt(kSection, "Rate", 2);
    ini.save();
    // A second save from the same document must work like the first: the file it now replaces is
    // the one it wrote itself.
    ini.WriteProfileInt(kSection, "Rate", 3);
    ini.save();

    EXPECT_EQ(readFile(iniPath()), "[Quorvane]\nRate=3\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"quorvane.ini"});
    struct stat info {};
    ASSERT_EQ(stat(iniPath().c_str(), &info), 0);
    // The mask drops the bits for the file type and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
}

TEST_F(IniFileTest, SaveThroughASymbolicLinkKeepsTheLink) {
    const auto real = dir.write("settings/real.ini", "[Quorvane]\nRate=1\n");
    std::filesystem::create_symlink(real, iniPath());
    IniFile ini = IniFile::load(iniPath());
    ini.WriteProfileInt(kSection, "Rate", 2);
    ini.save();
    // A rename onto the link's own path would put a regular file in its place and leave the real
    // file at Rate=1; the save has to replace the link's target.
    EXPECT_TRUE(std::filesystem::is_symlink(iniPath()));
    EXPECT_EQ(readFile(real), "[Quorvane]\nRate=2\n");
}

TEST_F(IniFileTest, SaveWithBareFileNameUsesTheWorkingDirectory) {
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // A bare name has an empty parent path, which must be taken as the working directory when the
    // file is written.
    IniFile ini("quorvane.ini");
    ini.WriteProfileInt(kSection, "Rate", 4);
    ini.save();
    std::filesystem::current_path(previous);
    EXPECT_EQ(readFile(iniPath()), "[Quorvane]\nRate=4\n");
}

} // namespace
