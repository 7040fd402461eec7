/*
 * Checks the name given to a folder: its volume's UUID and its path on that volume, or its real
 * path when no UUID is found. The first test feeds in written mount tables and a UUID lookup of
 * its own, so it needs no device. The second makes a FAT image and reads its serial number with
 * the real probe.
 */
#include "device/BlkidLabelSource.h"
#include "device/FolderIdentity.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace quorvane;
namespace fs = std::filesystem;

namespace {

// A mount table of these lines, in mountinfo form.
MountTable tableOf(const std::vector<std::string>& lines, const test::TempDir& dir) {
    std::string bytes;
    int id = 20;
    for (const std::string& line : lines)
        bytes += std::to_string(id++) + " 1 8:1 " + line + "\n";
    return MountTable::read(dir.write("mountinfo", bytes));
}

std::optional<std::string> uuids(const std::string& source) {
    if (source == "/dev/sdb1")
        return "1234-ABCD";
    return std::nullopt;
}

// The same cartridge at another mount point, or shown through a bind mount
// of its folder, is the same folder; a volume without a UUID is named by
// the folder's real path.
TEST(FolderIdentityTest, NamesAFolderByItsVolumeAndItsPathOnTheVolume) {
    test::TempDir dir;
    const fs::path a = dir / "media/a";
    const fs::path b = dir / "media/b";
    const fs::path bound = dir / "bound";
    for (const fs::path& folder : {a / "TTS", b / "TTS", bound, dir / "plain/TTS"})
        fs::create_directories(folder);
    // The table must hold real paths, since the temporary folder may itself be reached through a
    // symbolic link.
    const auto real = [](const fs::path& p) { return fs::canonical(p).string(); };
    const MountTable first = tableOf({"/ " + real(a) + " rw - vfat /dev/sdb1 rw"}, dir);
    const MountTable second = tableOf({"/ " + real(b) + " rw - vfat /dev/sdb1 rw",
                                       "/TTS " + real(bound) + " rw - vfat /dev/sdb1 rw"},
                                      dir);
    const std::string identity = FolderIdentity::of(a / "TTS", first, uuids);
    EXPECT_EQ(identity, "uuid 1234-ABCD /TTS");
    EXPECT_EQ(FolderIdentity::of(b / "TTS/", second, uuids), identity);
    // The mount's root field is /TTS and the folder is the mount point itself, so nothing is added
    // and the name matches.
    EXPECT_EQ(FolderIdentity::of(bound, second, uuids), identity);
    EXPECT_EQ(FolderIdentity::of(a, first, uuids), "uuid 1234-ABCD /");
    // /media/ab is not inside /media/a.
    fs::create_directories(dir / "media/ab");
    EXPECT_EQ(FolderIdentity::of(dir / "media/ab", first, uuids), "path " + real(dir / "media/ab"));
    // No mount in the table holds this folder, so there is no source to ask for a UUID.
    EXPECT_EQ(FolderIdentity::of(dir / "plain/TTS", first, uuids),
              "path " + real(dir / "plain/TTS"));
}

TEST(FolderIdentityTest, TheProbeReadsAFatVolumesSerialNumber) {
    if (std::system("command -v mkfs.vfat >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "mkfs.vfat is not installed";
    test::TempDir dir;
    const std::string image = (dir / "img").string();
    // The serial number is fixed with -i, and its eight digits come back as two groups of four.
    ASSERT_EQ(std::system(("truncate -s 40M '" + image + "' && mkfs.vfat -F 32 -i 1234ABCD '" +
                           image + "' >/dev/null 2>&1")
                              .c_str()),
              0);
    EXPECT_EQ(BlkidLabelSource::probeUuid(image), "1234-ABCD");
    EXPECT_EQ(FolderIdentity::systemUuidOf(image), "1234-ABCD");
    EXPECT_EQ(BlkidLabelSource::probeUuid(dir.path()), std::nullopt);
}

} // namespace
