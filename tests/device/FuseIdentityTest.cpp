// A FAT image served by fusefat, as a cartridge is mounted where the kernel
// has no vfat: the mount table names the server ("fusefat"), not the image,
// so the image is found as the file its server holds open, and its UUID
// names the folder wherever the cartridge is mounted. Needs root and fusefat; skipped
// with the reason otherwise.
#include "device/FolderIdentity.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace quorvane;
namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

class FuseMountedCartridge : public testing::Test {
protected:
    // The command's output goes to a file: fusefat stays behind as the
    // mount's server and would hold a pipe open.
    int run(const std::string& command) {
        return std::system((command + " >" + quoted(work / "log") + " 2>&1").c_str());
    }

    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a FAT image needs root";
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            GTEST_SKIP() << "no private mount namespace: " << std::strerror(errno);
        if (run("truncate -s 40M " + quoted(work / "cartridge.img") + " && mkfs.vfat -F 32 -i " +
                "1234ABCD -n DUZOVI " + quoted(work / "cartridge.img")) != 0)
            GTEST_SKIP() << "cannot make a FAT32 image (dosfstools)";
    }

    void TearDown() override {
        for (const fs::path& point : mounted)
            run("fusermount -u " + quoted(point) + " || umount -l " + quoted(point));
    }

    // Mounts the image read-only at `point` through fusefat.
    bool mountAt(const fs::path& point) {
        fs::create_directories(point);
        if (run("fusefat -o ro " + quoted(work / "cartridge.img") + " " + quoted(point)) != 0)
            return false;
        mounted.push_back(point);
        return true;
    }

    test::TempDir work;
    std::vector<fs::path> mounted;
};

TEST_F(FuseMountedCartridge, TheSameCartridgeMountedElsewhereIsTheSameFolder) {
    if (!mountAt(work / "media" / "a"))
        GTEST_SKIP() << "fusefat cannot mount here: " << test::readFile(work / "log");
    ASSERT_TRUE(mountAt(work / "media" / "b")) << test::readFile(work / "log");
    const std::string atA = FolderIdentity::of(work / "media" / "a");
    EXPECT_EQ(atA, "uuid 1234-ABCD /");
    EXPECT_EQ(FolderIdentity::of(work / "media" / "b"), atA);
    const auto served = FolderIdentity::fuseServedSources((work / "media" / "b").string());
    ASSERT_TRUE(served);
    EXPECT_NE(std::find(served->begin(), served->end(),
                        fs::canonical(work / "cartridge.img").string()),
              served->end());
    EXPECT_EQ(FolderIdentity::fuseServedSources(work.path().string()), std::nullopt)
        << "no FUSE mount there";
}

// A user who cannot see the mount's server cannot find its volume: the
// folder is named by its path, and the pass can say why.
TEST_F(FuseMountedCartridge, AUserWhoCannotSeeTheServerIsToldWhyTheFolderIsNamedByItsPath) {
    const fs::path point = work / "media" / "a";
    if (!mountAt(point))
        GTEST_SKIP() << "fusefat cannot mount here: " << test::readFile(work / "log");
    EXPECT_EQ(FolderIdentity::whyNamedByPath(point), std::nullopt) << "root sees the server";
    EXPECT_EQ(FolderIdentity::whyNamedByPath(work.path()), std::nullopt) << "no FUSE mount";
    int answer[2];
    ASSERT_EQ(::pipe(answer), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(answer[0]);
        constexpr uid_t kNobody = 65534;
        std::string said = "could not become another user";
        if (::setresgid(kNobody, kNobody, kNobody) == 0 &&
            ::setresuid(kNobody, kNobody, kNobody) == 0) {
            const auto why = FolderIdentity::whyNamedByPath(point);
            said = (FolderIdentity::of(point).starts_with("path ") ? "path: " : "volume: ") +
                   why.value_or("nothing said");
        }
        const ssize_t written = ::write(answer[1], said.data(), said.size());
        ::_exit(written < 0 ? 2 : 0);
    }
    ::close(answer[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(answer[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_NE(said.find("path: its FUSE server (fusefat) is not a process of this user"),
              std::string::npos)
        << said;
}

} // namespace
