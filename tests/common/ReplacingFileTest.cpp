/*
 * Checks that ReplacingFile writes to a hidden temporary file beside the target and puts it in
 * place only on commit(). The tests follow one object from construction through write() to
 * commit() or destruction, then compare the folder's names and contents, so a stray temporary file
 * shows up as an extra name. Links planted at the target or at the temporary name check that
 * nothing is written through them. The last part checks the length of temporary names and which
 * files removeLeftovers() takes for its own.
 */
#include "common/FileError.h"
#include "common/ReplacingFile.h"
#include "common/TextEncoding.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;

namespace {

// Hidden names are included, which is what lets the tests notice a temporary file left behind. The
// set makes the comparison independent of the order in which the directory lists its entries.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// lstat reports on a link itself instead of what it points to. The mask drops the file type bits
// and keeps the permissions with the setuid, setgid and sticky bits.
mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

class ReplacingFileTest : public testing::Test {
protected:
    std::filesystem::path target() const { return dir / "Name.wav"; }

    test::TempDir dir;
};

TEST_F(ReplacingFileTest, TargetKeepsItsOldContentUntilCommit) {
    dir.write("Name.wav", "old");
    {
        // The inner block ends the object's life before the final checks, so they also cover what
        // its destructor leaves in the folder.
        ReplacingFile file(target());
        EXPECT_EQ(file.temporaryPath().parent_path(), dir.path());
        file.write("new");
        EXPECT_EQ(test::readFile(target()), "old");
        file.commit();
    }
    EXPECT_EQ(test::readFile(target()), "new");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"Name.wav"});
}

TEST_F(ReplacingFileTest, GivingUpLeavesTheTargetAndNoTemporaryFile) {
    dir.write("Name.wav", "old");
    {
        // Leaving the block without commit() is what gives up the write: the destructor has to
        // remove the temporary file.
        ReplacingFile file(target());
        file.write("half");
    }
    EXPECT_EQ(test::readFile(target()), "old");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"Name.wav"});
}

// A link planted at the target's name must not lead the write elsewhere.
TEST_F(ReplacingFileTest, LinkAtTheTargetIsReplacedAndWhatItPointsToIsUntouched) {
    const auto victim = dir.write("elsewhere/victim", "precious");
    std::filesystem::create_symlink(victim, target());
    ReplacingFile file(target());
    file.write("new");
    file.commit();
    // Checked first because readFile would follow a link: "new" could then be read even if it had
    // been written into the victim.
    EXPECT_FALSE(std::filesystem::is_symlink(target()));
    EXPECT_EQ(test::readFile(target()), "new");
    EXPECT_EQ(test::readFile(victim), "precious");
}

// Whatever is put under the temporary name while the file is written is
// neither written through nor put in place.
TEST_F(ReplacingFileTest, WritesThroughItsDescriptorNotTheTemporaryName) {
    dir.write("Name.wav", "old");
    const auto victim = dir.write("elsewhere/victim", "precious");
    ReplacingFile file(target());
    // Removing the name does not close the file, so write() still has the open descriptor to write
    // to while the name now belongs to the planted link.
    std::filesystem::remove(file.temporaryPath());
    std::filesystem::create_symlink(victim, file.temporaryPath());
    file.write("new");
    try {
        file.commit();
        FAIL() << "a planted link was put in place";
    } catch (const FileError& error) {
        // The name is occupied by something other than the file written, and commit() reports that
        // as EEXIST instead of renaming the link onto the target.
        EXPECT_EQ(error.errorNumber(), EEXIST);
    }
    EXPECT_EQ(test::readFile(victim), "precious");
    EXPECT_EQ(test::readFile(target()), "old");
}

TEST_F(ReplacingFileTest, KeepsTheOldFilesPermissionsElseGivesANewFilesOnes) {
    dir.write("Name.wav", "old");
    // 0640 is neither a mode that the common umask 022 gives a new file, which is 0644, nor a
    // private 0600, so finding it afterwards shows that it was taken from the old file.
    std::filesystem::permissions(target(), static_cast<std::filesystem::perms>(0640));
    {
        ReplacingFile file(target());
        file.commit();
    }
    EXPECT_EQ(modeOf(target()), 0640u);

    // umask() can only be read by setting it, so the mask is changed for a moment and put back at
    // once. With a mask of 022 the new file is expected to have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ReplacingFile file(dir / "New.wav");
    file.commit();
    EXPECT_EQ(modeOf(dir / "New.wav"), 0666u & ~mask);
}

TEST_F(ReplacingFileTest, FailedRenameThrowsAndLeavesNothingBehind) {
    // A regular file cannot be renamed over a directory, so commit() fails at its last step, when
    // the temporary file already has its content. The subfolder shows that the directory in the
    // way was not emptied or replaced.
    std::filesystem::create_directories(target() / "inside");
    ReplacingFile file(target());
    file.write("new");
    EXPECT_THROW(file.commit(), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(target() / "inside"));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"Name.wav"});
}

// The limit is asked of the folder itself, because it depends on the file system the folder is on.
std::size_t nameMax(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(::pathconf(folder.c_str(), _PC_NAME_MAX));
}

// A name of exactly `bytes` bytes ending in ".wav", made of `unit`.
std::string nameOfLength(std::size_t bytes, const std::string& unit) {
    // Whole units are added while they fit, then 'x' fills the gap, so no character is cut in
    // half. For 255 bytes and a two-byte unit, 251 are left for the stem: 125 units make 250, and
    // one 'x' follows. A length below 4 would wrap round in the unsigned subtraction.
    std::string stem;
    while (stem.size() + unit.size() <= bytes - 4)
        stem += unit;
    stem.append(bytes - 4 - stem.size(), 'x');
    return stem + ".wav";
}

struct LengthCase {
    const char* name;
    // A function and not a ready path, because the temporary folder exists only once the test runs
    // and the name limit has to be asked of it.
    std::function<std::filesystem::path(const std::filesystem::path& folder)> target;
    bool fits;
};

void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << c.name;
}

class NameLengths : public testing::TestWithParam<LengthCase> {};

// A name that fits must work although its temporary name is longer; one
// that does not is refused before anything is written.
TEST_P(NameLengths, FittingNamesWorkOthersFailBeforeAnythingIsCreated) {
    test::TempDir dir;
    const std::filesystem::path target = GetParam().target(dir.path());
    // Taken after the target is built, since the PathOverPathMax case creates a subfolder while
    // building it. Taken earlier, that folder would look like something ReplacingFile had left.
    const std::set<std::string> before = namesIn(dir.path());
    if (!GetParam().fits) {
        try {
            // The constructor itself has to throw; reaching the next line means that a temporary
            // file was made for a name that can never be put in place.
            ReplacingFile file(target);
            FAIL() << "created";
        } catch (const FileError& error) {
            EXPECT_EQ(error.errorNumber(), ENAMETOOLONG);
        }
        EXPECT_EQ(namesIn(dir.path()), before);
        return;
    }
    ReplacingFile file(target);
    // The name ends in 24 fixed-length bytes: ".wav.quorvane-" has 14, the varying part 6 and
    // ".tmp" 4. Only what stands before them can be shortened, and it must be cut between
    // characters for the name to remain valid UTF-8.
    const std::string temporary = file.temporaryPath().filename().string();
    EXPECT_LE(temporary.size(), nameMax(dir.path()));
    EXPECT_TRUE(isValidUtf8(temporary)) << temporary;
    EXPECT_EQ(temporary.front(), '.');
    // The prompt's extension and the program's own marker survive any cut.
    EXPECT_EQ(temporary.substr(temporary.size() - 24, 14), ".wav.quorvane-") << temporary;
    EXPECT_TRUE(temporary.ends_with(".tmp")) << temporary;
    file.write("new");
    file.commit();
    EXPECT_EQ(test::readFile(target), "new");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{target.filename().string()});
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameLengths,
    testing::Values(
        LengthCase{"Short", [](const auto& dir) { return dir / "Name.wav"; }, true},
        LengthCase{"AtTheLimit",
                   [](const auto& dir) { return dir / nameOfLength(nameMax(dir), "a"); }, true},
        LengthCase{"AtTheLimitInTwoByteCharacters",
                   [](const auto& dir) { return dir / nameOfLength(nameMax(dir), "\xC3\xA9"); },
                   true},
        LengthCase{"OneByteOver",
                   [](const auto& dir) { return dir / nameOfLength(nameMax(dir) + 1, "a"); },
                   false},
        LengthCase{"TenMegabytes",
                   [](const auto& dir) { return dir / nameOfLength(10 << 20, "la "); }, false},
        LengthCase{"PathOverPathMax",
                   [](const auto& dir) {
                       // The folder has to exist for "d/.." to lead back to where it started. Each
                       // component is short, so here the length of the whole path is refused and
                       // not that of a name.
                       std::filesystem::create_directory(dir / "d");
                       std::filesystem::path path = dir;
                       while (path.string().size() < PATH_MAX)
                           path /= "d/..";
                       return path / "Name.wav";
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// What is created under an entry's name; removal depends on this as well as on the name.
enum class Kind { File, Folder, LinkToFile, Fifo };

struct Entry {
    std::string name;
    Kind kind;
};

// Only the temporary files a killed pass can leave go; anything else that
// looks like one is somebody's and stays: a user's hidden backups, and the
// ".<name>.XXXXXX" files of older versions, which no name tells from them.
TEST(RemoveLeftovers, RemovesOnlyHiddenRegularFilesOfTheTemporaryPattern) {
    // The pattern is a dot, at least one character, ".wav", ".quorvane-", exactly six letters or
    // digits, and ".tmp". In the third entry the name between the leading dot and the extension is
    // itself ".wav".
    const std::vector<Entry> leftovers{
        {".x.wav.quorvane-ABCdef.tmp", Kind::File},
        {".Simon & Garfunkel.wav.quorvane-a1B2c3.tmp", Kind::File},
        {"..wav.wav.quorvane-000000.tmp", Kind::File},
    };
    // Most entries break the pattern at one point: five or seven characters instead of six, a dash
    // among them, other letter case, another extension, no leading dot, or nothing before ".wav".
    // The last three have a fitting name but are not regular files.
    const std::vector<Entry> kept{
        {"x.wav", Kind::File},
        {".x.wav", Kind::File},
        {".keep.wav.backup", Kind::File},
        {".a.wav.README", Kind::File},
        {".x.wav.ABCdef", Kind::File},
        {".Simon & Garfunkel.wav.a1B2c3", Kind::File},
        {".x.wav.quorvane-abc.tmp", Kind::File},
        {".x.wav.quorvane-ABCDEFG.tmp", Kind::File},
        {".x.wav.quorvane-ABC-EF.tmp", Kind::File},
        {".x.wav.quorvane-ABCDEF", Kind::File},
        {".x.wav.quorvane-ABCDEF.tmp.bak", Kind::File},
        {".x.wav.quorvane-ABCDEF.TMP", Kind::File},
        {".x.wav.Quorvane-ABCDEF.tmp", Kind::File},
        {".x.wavquorvane-ABCDEF.tmp", Kind::File},
        {".x.WAV.quorvane-ABCDEF.tmp", Kind::File},
        {".x.ini.quorvane-ABCDEF.tmp", Kind::File},
        {".quorvane-ABCDEF.tmp", Kind::File},
        {".wav.quorvane-ABCDEF.tmp", Kind::File},
        {"x.wav.quorvane-ABCDEF.tmp", Kind::File},
        {".d.wav.quorvane-ABCDEF.tmp", Kind::Folder},
        {".l.wav.quorvane-ABCDEF.tmp", Kind::LinkToFile},
        {".f.wav.quorvane-ABCDEF.tmp", Kind::Fifo},
    };
    test::TempDir dir;
    const auto victim = dir.write("elsewhere/victim", "precious");
    // Both lists are in the folder before the single clean-up call, so it has to tell them apart
    // in one pass.
    for (const auto& list : {leftovers, kept}) {
        for (const Entry& entry : list) {
            const auto path = dir / entry.name;
            switch (entry.kind) {
            case Kind::File:
                dir.write(entry.name, "data");
                break;
            case Kind::Folder:
                std::filesystem::create_directory(path);
                break;
            case Kind::LinkToFile:
                std::filesystem::create_symlink(victim, path);
                break;
            case Kind::Fifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                break;
            }
        }
    }

    EXPECT_EQ(ReplacingFile::removeLeftovers(dir.path(), ".wav"), leftovers.size());

    // This folder was made along with the victim file and is in neither list, but it too has to
    // stay.
    std::set<std::string> expected{"elsewhere"};
    for (const Entry& entry : kept)
        expected.insert(entry.name);
    EXPECT_EQ(namesIn(dir.path()), expected);
    EXPECT_EQ(test::readFile(victim), "precious");
}

TEST(RemoveLeftovers, MissingFolderRemovesNothing) {
    test::TempDir dir;
    // A folder that is not there counts as one with no leftovers: the result is 0 and no
    // exception.
    EXPECT_EQ(ReplacingFile::removeLeftovers(dir / "missing", ".wav"), 0u);
}

} // namespace
