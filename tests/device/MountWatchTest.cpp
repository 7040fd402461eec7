// The mount-table watch against the kernel's own signal, with mounts made in
// a mount namespace of this test process alone.
#include "device/MountTable.h"
#include "device/MountWatch.h"

#include "MountChange.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace quorvane;

namespace {

TEST(MountWatch, SeesEachMountAndUnmountOnceAndNothingElse) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a file system needs root";
    // A new namespace starts with copies of the existing mounts, which may still pass changes on
    // to their peers. Making the whole tree private stops that, so it must come before the test
    // mount. The || stops at the first failure, which leaves errno describing that call.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no private mount namespace here: " << std::strerror(errno);
    test::TempDir dir;
    MountWatch watch(MountTable::kSystemPath);
    ASSERT_TRUE(watch.isWatching());
    EXPECT_FALSE(test::waitForMountChange(watch, 0)) << "a change before any mount";
    ASSERT_EQ(::mount("quorvane-test", dir.path().c_str(), "tmpfs", 0, "size=64k"), 0);
    EXPECT_TRUE(test::waitForMountChange(watch, 5000));
    // The wait before this one must use up the change, or one mount would be reported again.
    EXPECT_FALSE(test::waitForMountChange(watch, 0)) << "one mount seen twice";
    ASSERT_EQ(::umount(dir.path().c_str()), 0);
    // Shows that the watch still works after its first report.
    EXPECT_TRUE(test::waitForMountChange(watch, 5000));
}

TEST(MountWatch, WithoutAMountTableWatchesNothing) {
    test::TempDir dir;
    MountWatch watch(dir / "no-such-table");
    EXPECT_FALSE(watch.isWatching());
    // With no table open there is no descriptor to poll, and waiting must report no change instead
    // of failing.
    EXPECT_EQ(watch.descriptor(), -1);
    EXPECT_FALSE(test::waitForMountChange(watch, 0));
}

} // namespace
