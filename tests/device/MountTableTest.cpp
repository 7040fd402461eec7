/*
 * Turns mount table text into MountEntry values and compares them with the entries expected. The
 * parameterized cases feed one line at a time to parseLine, where a malformed line gives no entry.
 * The later tests go through read and entries with a file written for the test, a missing file and
 * the system's own table. These pin down file order, the dropping of bad lines and the error for a
 * file that cannot be opened.
 */
#include "common/FileError.h"
#include "device/MountTable.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quorvane;

namespace quorvane {
// googletest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of MountEntry and not in the unnamed one below. Failed comparisons then print the four fields.
void PrintTo(const MountEntry& e, std::ostream* out) {
    *out << "{" << e.mountPoint << ", " << e.source << ", " << e.fsType << ", " << e.fsRoot << "}";
}
} // namespace quorvane

namespace {

struct LineCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string line;
    // std::nullopt means that the line must be rejected.
    std::optional<MountEntry> entry;
};

class MountInfoLines : public testing::TestWithParam<LineCase> {};

TEST_P(MountInfoLines, ParsesFields) {
    EXPECT_EQ(MountTable::parseLine(GetParam().line), GetParam().entry);
}

// Field four is the folder within the volume and field five the mount point. Type and source
// follow the lone hyphen, since the number of optional fields before it varies: none in "plain",
// two in "optional_fields". The doubled backslashes are C++ escapes, so the parser sees \040,
// octal for a space.
INSTANTIATE_TEST_SUITE_P(
    Lines, MountInfoLines,
    testing::Values(
        LineCase{"plain", "36 35 8:17 / /media/usb rw,nosuid - vfat /dev/sdb1 rw,fmask=0022",
                 MountEntry{"/media/usb", "/dev/sdb1", "vfat", "/"}},
        LineCase{"optional_fields", "36 35 98:0 / /mnt1 rw shared:1 master:2 - ext3 /dev/root rw",
                 MountEntry{"/mnt1", "/dev/root", "ext3", "/"}},
        LineCase{"escaped_space", "40 1 7:0 / /media/My\\040Drive rw - ext4 /dev/loop0 rw",
                 MountEntry{"/media/My Drive", "/dev/loop0", "ext4", "/"}},
        LineCase{"escaped_tab_newline_backslash",
                 "40 1 7:0 / /m\\011a\\012b\\134c rw - ext4 /dev/x\\040y rw",
                 MountEntry{"/m\ta\nb\\c", "/dev/x y", "ext4", "/"}},
        LineCase{"backslash_without_digits_kept", "40 1 7:0 / /a\\x1 rw - ext4 /dev/sda1 rw",
                 MountEntry{"/a\\x1", "/dev/sda1", "ext4", "/"}},
        LineCase{"escape_cut_short_kept", "40 1 7:0 / /a\\04 rw - ext4 /dev/sda1 rw",
                 MountEntry{"/a\\04", "/dev/sda1", "ext4", "/"}},
        LineCase{"folder_of_volume", "50 1 8:1 /home/data /data rw - ext4 /dev/sda1 rw",
                 MountEntry{"/data", "/dev/sda1", "ext4", "/home/data"}},
        LineCase{"pseudo_filesystem", "21 27 0:20 / /proc rw,relatime - proc proc rw",
                 MountEntry{"/proc", "proc", "proc", "/"}},
        LineCase{"no_separator", "36 35 8:17 / /media/usb rw vfat /dev/sdb1 rw", std::nullopt},
        LineCase{"no_source", "36 35 8:17 / /media/usb rw -", std::nullopt},
        LineCase{"too_short", "36 35 8:17 /", std::nullopt}, LineCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MountTable, KeepsTableOrderAndSkipsMalformedLines) {
    test::TempDir dir;
    // The last line has no newline and must still count. Mount point b stands before a, so sorted
    // output would fail.
    const auto file = dir.write("mountinfo", "21 27 0:20 / /proc rw - proc proc rw\n"
                                             "garbage\n"
                                             "40 1 7:1 / /media/b rw - vfat /dev/sdc1 rw\n"
                                             "41 1 7:0 / /media/a rw - vfat /dev/sdb1 rw");
    const auto entries = MountTable::read(file).entries();
    // Stops the test here on a wrong count, because the lines below index up to 2.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].mountPoint, "/proc");
    EXPECT_EQ(entries[1].mountPoint, "/media/b");
    EXPECT_EQ(entries[2].mountPoint, "/media/a");
}

TEST(MountTable, UnreadableFileRaisesFileError) {
    test::TempDir dir;
    EXPECT_THROW(MountTable::read(dir / "missing"), FileError);
}

TEST(MountTable, ReadsTheSystemTable) {
    const auto entries = MountTable::read(MountTable::kSystemPath).entries();
    ASSERT_FALSE(entries.empty());
    // The root mount is the one entry that can be expected on whatever machine runs this.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                            [](const MountEntry& e) { return e.mountPoint == "/"; }));
}

} // namespace
