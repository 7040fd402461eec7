/*
 * Runs LocateDevice over a written mount table and scripted labels, so that no real drive is
 * needed. volume() and drive() make folders under a temporary folder, note the label of each and
 * append its line to mountInfo; locate() writes that text to a file and scans it. Volumes
 * therefore have to be added before locate(), and the order of the calls is the order of the
 * table. Tests then compare the returned paths and the message boxes that were shown.
 */
#include "device/DeviceLocator.h"

#include "HugeLineFile.h"
#include "NonRegularFile.h"
#include "RecordingMessageBox.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <map>

using namespace quorvane;

namespace {

using Label = std::optional<std::string>;

// Labels by mount point; a volume it does not know cannot be read.
class FakeLabelSource : public VolumeLabelSource {
public:
    // Notes the question before looking up the answer, so asked also holds mount points that have
    // no label.
    std::optional<std::string> label(const MountEntry& entry) override {
        asked.push_back(entry.mountPoint);
        const auto found = labels.find(entry.mountPoint);
        return found == labels.end() ? std::nullopt : found->second;
    }
    std::map<std::string, Label> labels;
    std::vector<std::string> asked;
};

// Fields in mountinfo are parted by blanks, so a blank inside a path is written as octal 040,
// which is 32: my drive becomes my\040drive. Only the blank is converted here.
std::string escapeMountPoint(const std::string& path) {
    std::string escaped;
    for (char c : path)
        escaped += (c == ' ') ? std::string("\\040") : std::string(1, c);
    return escaped;
}

// Volumes as folders of a temporary folder, listed in a mountinfo file.
class DeviceLocatorTest : public testing::Test {
protected:
    // Adds a volume mounted at <temp>/<name> and gives its root.
    std::string volume(const std::string& name, Label label, const std::string& fsRoot = "/") {
        const auto mountPoint = (dir / name).string();
        std::filesystem::create_directories(mountPoint);
        labels.labels[mountPoint] = std::move(label);
        // The label is already stored, so the first volume gets id 101. Type and source after the
        // dash are the same for each volume, which leaves the mount point to tell them apart.
        mountInfo += std::to_string(100 + labels.labels.size()) + " 1 8:1 " + fsRoot + " " +
                     escapeMountPoint(mountPoint) + " rw,relatime shared:7 - vfat /dev/sdz1 rw\n";
        return mountPoint + "/";
    }
    // A drive labelled DUZOVI with the usual files; gives its root.
    std::string drive(const std::string& name, const std::string& profileIndex) {
        const std::string root = volume(name, "DUZOVI");
        dir.write(name + "/Profiles/Profiles.ini", profileIndex);
        dir.write(name + "/artist.db", "");
        std::filesystem::create_directories(dir / name / "TTS");
        return root;
    }
    DeviceLocation locate() {
        const auto table = dir.write("mountinfo", mountInfo);
        return DeviceLocator(messages, table, labels).LocateDevice();
    }
    void expectFoundAt(const DeviceLocation& found, const std::string& root) {
        EXPECT_EQ(found.databaseFile, root + "artist.db");
        EXPECT_EQ(found.outputDir, root + "TTS/");
        EXPECT_EQ(found.root, root) << "the drive's folder, whose files are not the user's";
    }
    void expectNotFound(const DeviceLocation& found) {
        EXPECT_EQ(found.databaseFile, "");
        EXPECT_EQ(found.outputDir, "");
        EXPECT_EQ(found.profileDir, "");
        EXPECT_EQ(found.root, "");
        // Stops this helper when no message came, because shown[0] would then be read from an
        // empty vector.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Unable to find PhatNoise DMS");
        EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONWARNING);
    }

    test::TempDir dir;
    std::string mountInfo = "21 27 0:20 / /proc rw,relatime - proc proc rw\n";
    FakeLabelSource labels;
    test::RecordingMessageBox messages;
};

TEST_F(DeviceLocatorTest, FindsDriveWithEscapedSpaceInMountPoint) {
    volume("other", "BACKUP");
    const auto root = drive("my drive", "[General]\nactive_profile=Default\n");
    std::filesystem::create_directories(dir / "my drive/Profiles/Default");
    const DeviceLocation found = locate();
    expectFoundAt(found, root);
    EXPECT_EQ(found.profileDir, root + "Profiles/Default");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DeviceLocatorTest, FirstLabelledVolumeWinsSilently) {
    // The table lists b before a, so a result in b shows that table order decides and not the
    // order of names.
    const auto first = drive("b", "active_profile=One\n");
    drive("a", "active_profile=Two\n");
    const DeviceLocation found = locate();
    expectFoundAt(found, first);
    EXPECT_EQ(found.profileDir, first + "Profiles/One");
    EXPECT_TRUE(messages.shown.empty());
    // label() records each question, so if the scan had gone on to a, that would be the last
    // entry.
    EXPECT_EQ(labels.asked.back(), (dir / "b").string()) << "the scan stops at the first match";
}

TEST_F(DeviceLocatorTest, UnreadableVolumesBeforeTheDriveAreSkippedSilently) {
    volume("empty card reader", std::nullopt);
    volume("no label", "");
    const auto root = drive("dms", "active_profile=Default\n");
    expectFoundAt(locate(), root);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DeviceLocatorTest, LabelMustMatchExactly) {
    // The length of 7 keeps the zero byte after the six letters. Without it the string would end
    // at that byte and equal the real label.
    const std::vector<std::string> near = {"duzovi", "DUZOVI ", " DUZOVI",
                                           "DUZOV",  "DUZOVI2", std::string("DUZOVI\0", 7)};
    // The count of labels grows with each volume, so the folders are vol0 to vol5 and none
    // replaces another.
    for (const std::string& label : near)
        volume("vol" + std::to_string(labels.labels.size()), label);
    expectNotFound(locate());
}

TEST_F(DeviceLocatorTest, NoVolumesMeansNotFound) {
    expectNotFound(locate());
}

TEST_F(DeviceLocatorTest, UnreadableMountTableMeansNotFound) {
    // Calls the locator directly, because locate() would write the table first.
    expectNotFound(DeviceLocator(messages, dir / "missing", labels).LocateDevice());
}

TEST_F(DeviceLocatorTest, MountOfAFolderOfTheVolumeIsNotItsRoot) {
    // Listed first and with the right label, so it would win if the scan did not look at the root
    // field, here /Profiles instead of /.
    volume("bind", "DUZOVI", "/Profiles");
    const auto root = drive("real", "active_profile=P\n");
    expectFoundAt(locate(), root);
}

TEST_F(DeviceLocatorTest, FileSystemRootGivesSlashAsRoot) {
    // Added by hand, since volume() can only mount below the temporary folder. The mount point is
    // itself a slash, so the expected paths must start with one slash and not two.
    mountInfo += "1 0 8:2 / / rw - ext4 /dev/sda2 rw\n";
    labels.labels["/"] = "DUZOVI";
    const DeviceLocation found = locate();
    EXPECT_EQ(found.databaseFile, "/artist.db");
    EXPECT_EQ(found.outputDir, "/TTS/");
}

TEST_F(DeviceLocatorTest, MissingProfilesFolderNamesTheIndexPath) {
    // Only the bare folder exists, with no artist.db or TTS in it, yet both paths are still given.
    const auto root = volume("dms", "DUZOVI");
    const DeviceLocation found = locate();
    expectFoundAt(found, root);
    EXPECT_EQ(found.profileDir, "");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error accessing " + root + "Profiles/Profiles.ini");
    EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONWARNING);
}

class UnreadableIndex : public DeviceLocatorTest,
                        public testing::WithParamInterface<test::NonRegularFile> {};

// A FIFO or device in the index's place would block or never end: it is
// reported like any index that cannot be read, and the drive is still found.
TEST_P(UnreadableIndex, IsReportedAndTheDriveStillFound) {
    // drive() would put a regular index where the test needs the other kind of file.
    const auto root = volume("dms", "DUZOVI");
    dir.write("dms/artist.db", "");
    GetParam().make(dir / "dms/Profiles/Profiles.ini");
    const DeviceLocation found = locate();
    expectFoundAt(found, root);
    EXPECT_EQ(found.profileDir, "");
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Error accessing " + root + "Profiles/Profiles.ini"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableIndex, testing::ValuesIn(test::nonRegularFiles()),
                         [](const auto& info) { return test::nonRegularFileName(info); });

// The part of a huge line past the limit is dropped, not read as a line of its own.
TEST_F(DeviceLocatorTest, HugeLineInTheIndexIsCutAndReadingGoesOn) {
    const auto root = volume("dms", "DUZOVI");
    std::filesystem::create_directories(dir / "dms/Profiles");
    // 50 << 20 is 52,428,800 bytes. Were the text past the limit taken as a new line, Wrong would
    // be the first key line and would win over Driver.
    test::writeHugeLineFile(dir / "dms/Profiles/Profiles.ini", "[General]\n", 50 << 20,
                            "active_profile=Wrong", "active_profile=Driver\n");
    EXPECT_EQ(locate().profileDir, root + "Profiles/Driver");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DeviceLocatorTest, NamesOnTheDriveMatchIgnoringCase) {
    const auto root = volume("dms", "DUZOVI");
    // The index says default and the folder is Default; the result takes the spelling found on the
    // drive.
    dir.write("dms/PROFILES/PROFILES.INI", "active_profile=default\n");
    std::filesystem::create_directories(dir / "dms/PROFILES/Default");
    std::filesystem::create_directories(dir / "dms/tts");
    dir.write("dms/ARTIST.DB", "");
    const DeviceLocation found = locate();
    EXPECT_EQ(found.databaseFile, root + "ARTIST.DB");
    EXPECT_EQ(found.outputDir, root + "tts/");
    EXPECT_EQ(found.profileDir, root + "PROFILES/Default");
    EXPECT_TRUE(messages.shown.empty());
}

// What the profile index holds, and the profile folder that follows from it
// (relative to the root; empty: no profile folder).
struct IndexCase {
    const char* name;
    std::string index;
    std::string profileDir;
};

class ProfileIndexCases : public DeviceLocatorTest,
                          public testing::WithParamInterface<IndexCase> {};

TEST_P(ProfileIndexCases, GivesProfileFolderWithoutMessage) {
    const auto root = drive("dms", GetParam().index);
    const DeviceLocation found = locate();
    expectFoundAt(found, root);
    EXPECT_EQ(found.profileDir, GetParam().profileDir.empty() ? "" : root + GetParam().profileDir);
    EXPECT_TRUE(messages.shown.empty());
}

// The key with its equals sign is 15 bytes long. In key_not_at_start two blanks and the first 13
// characters of the key use up those bytes, which leaves e=Default. A carriage return at the line
// end is dropped, while blanks there are kept.
INSTANTIATE_TEST_SUITE_P(
    Indexes, ProfileIndexCases,
    testing::Values(
        IndexCase{"key_line", "[General]\nactive_profile=Default\nother=1\n", "Profiles/Default"},
        IndexCase{"crlf", "[General]\r\nactive_profile=Default\r\n", "Profiles/Default"},
        IndexCase{"no_line_end", "active_profile=Default", "Profiles/Default"},
        IndexCase{"nothing_after_key", "active_profile=\n", "Profiles/"},
        IndexCase{"trailing_blanks_kept", "active_profile=My Mix  \n", "Profiles/My Mix  "},
        IndexCase{"first_key_line_wins", "active_profile=A\nactive_profile=B\n", "Profiles/A"},
        // The name starts 15 bytes into the line wherever the key stands.
        IndexCase{"key_not_at_start", "  active_profile=Default\n", "Profiles/e=Default"},
        IndexCase{"raw_bytes_kept", "active_profile=Caf\xE9\n", "Profiles/Caf\xE9"},
        IndexCase{"key_is_case_sensitive", "Active_Profile=Default\n", ""},
        IndexCase{"no_key_line", "[General]\nprofiles=2\n", ""}, IndexCase{"empty_index", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceLocatorTest, ProfileNameWithSlashIsRefused) {
    // The name would lead out of the drive, so no profile folder is given and the index is
    // reported as inaccessible.
    const auto root = drive("dms", "active_profile=../../etc\n");
    const DeviceLocation found = locate();
    expectFoundAt(found, root);
    EXPECT_EQ(found.profileDir, "");
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Error accessing " + root + "Profiles/Profiles.ini"});
}

} // namespace
