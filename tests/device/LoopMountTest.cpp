#include "device/DeviceLocator.h"

#include "RecordingMessageBox.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

using namespace quorvane;

namespace {

struct CommandResult {
    int status;
    std::string output;
};

CommandResult run(const std::string& command) {
    CommandResult result{-1, {}};
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        result.output += buffer;
    result.status = pclose(pipe);
    return result;
}

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Where volumes labelled DUZOVI are mounted, innermost last.
std::vector<std::string> drivesMounted() {
    const auto labels = makeSystemLabelSource();
    std::vector<std::string> found;
    const MountTable table = MountTable::read(MountTable::kSystemPath);
    for (const MountEntry& entry : table.entries()) {
        try {
            if (labels->label(entry) == DeviceLocator::kDeviceLabel)
                found.push_back(entry.mountPoint);
        } catch (...) {
            // An unreadable volume is passed over, as the program does.
        }
    }
    return found;
}

// Gives the test a mount table of its own, so a DUZOVI drive that someone has
// plugged in (or another run's image) is not found in place of the test's.
// Mounts made or removed from here on stay inside this process; the
// machine's own mounts are untouched. Returns why it could not, or nothing.
std::optional<std::string> isolateFromOtherDrives() {
    if (unshare(CLONE_NEWNS) != 0)
        return std::string("no mount namespace of its own: ") + std::strerror(errno);
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make the mounts private: ") + std::strerror(errno);
    const auto others = drivesMounted();
    for (auto it = others.rbegin(); it != others.rend(); ++it) {
        if (umount2(it->c_str(), MNT_DETACH) != 0)
            return "cannot hide the DUZOVI volume at " + *it + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

// An ext4 image labelled DUZOVI holding a small drive, attached to a loop
// device and mounted at a folder whose name holds a blank, in a mount
// namespace where no other DUZOVI volume is seen. Needs root and loop
// devices; the test is skipped without them.
class LoopMountedDrive : public testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a filesystem image needs root";
        if (access("/dev/loop-control", F_OK) != 0)
            GTEST_SKIP() << "no loop devices here (/dev/loop-control is missing)";
        if (const auto failure = isolateFromOtherDrives()) {
            const auto others = drivesMounted();
            if (!others.empty())
                GTEST_SKIP() << "another volume labelled DUZOVI is mounted at " << others.front()
                             << " and the test cannot hide it (" << *failure << ")";
        }

        dir.write("content/artist.db", "1\tSong\tSinger\tRecord\tPop\n");
        dir.write("content/Profiles/Profiles.ini", "[Profiles]\nactive_profile=Default\n");
        dir.write("content/Profiles/Default/list.pbx", "playlist_title=Road Trip\n");
        std::filesystem::create_directories(dir / "content/TTS");
        const auto made = run("mkfs.ext4 -q -L DUZOVI -d " + quoted(dir / "content") + " " +
                              quoted(dir / "drive.img") + " 8M");
        ASSERT_EQ(made.status, 0) << made.output;

        const auto attached = run("losetup --find --show " + quoted(dir / "drive.img"));
        if (attached.status != 0)
            GTEST_SKIP() << "cannot attach a loop device: " << attached.output;
        loopDevice = attached.output.substr(0, attached.output.find('\n'));

        mountPoint = dir / "dms drive";
        std::filesystem::create_directories(mountPoint);
        const auto mounted = run("mount -t ext4 -o ro " + loopDevice + " " + quoted(mountPoint));
        if (mounted.status != 0)
            GTEST_SKIP() << "cannot mount " << loopDevice << ": " << mounted.output;
        isMounted = true;
    }

    void TearDown() override {
        if (isMounted) {
            const auto unmounted = run("umount " + quoted(mountPoint));
            if (unmounted.status != 0) {
                ADD_FAILURE() << "umount failed: " << unmounted.output;
                run("umount -l " + quoted(mountPoint));
            }
        }
        if (!loopDevice.empty()) {
            const auto detached = run("losetup -d " + loopDevice);
            EXPECT_EQ(detached.status, 0) << detached.output;
        }
    }

    test::TempDir dir;
    std::filesystem::path mountPoint;
    std::string loopDevice;
    bool isMounted = false;
};

TEST_F(LoopMountedDrive, SystemScanFindsTheMountedDrive) {
    test::RecordingMessageBox messages;
    const auto labels = makeSystemLabelSource();
    const DeviceLocation found =
        DeviceLocator(messages, MountTable::kSystemPath, *labels).LocateDevice();

    const std::string root = mountPoint.string() + "/";
    EXPECT_EQ(found.databaseFile, root + "artist.db");
    EXPECT_EQ(found.outputDir, root + "TTS/");
    EXPECT_EQ(found.profileDir, root + "Profiles/Default");
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().front();
    EXPECT_TRUE(std::filesystem::is_regular_file(found.databaseFile));
    EXPECT_TRUE(std::filesystem::is_directory(found.profileDir));
}

} // namespace
