/*
 * Lists a real folder through a descriptor that the fixture opens and closes itself. One test
 * walks all the names, one asks for the wanted regular files only, and the last uses a descriptor
 * that cannot be read.
 */
#include "common/FolderListing.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;

namespace {

// Every kind of entry a folder can hold, each under a name the rule wants
// ("keep-...") and one it does not.
class FolderListingTest : public testing::Test {
protected:
    void SetUp() override {
        dir.write("keep-file", "bytes");
        dir.write("other-file", "bytes");
        std::filesystem::create_directory(dir / "keep-folder");
        // The link leads to a regular file under a wanted name, yet regularFiles must leave it
        // out: the entry itself is judged, not its target.
        std::filesystem::create_symlink("keep-file", dir / "keep-link");
        std::filesystem::create_symlink("gone", dir / "keep-dangling");
        ASSERT_EQ(::mkfifo((dir / "keep-fifo").c_str(), 0600), 0);
        fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
    }
    void TearDown() override { ::close(fd); }

    test::TempDir dir;
    int fd = -1;
};

} // namespace

TEST_F(FolderListingTest, ListsEveryNameButTheDotsAndLeavesTheFolderOpen) {
    std::set<std::string> names;
    {
        // The inner block destroys the listing before fstat looks at the descriptor.
        FolderListing listing(fd);
        while (const char* name = listing.next())
            names.insert(name);
        // A null from next means either the end or an error; failed tells them apart.
        EXPECT_FALSE(listing.failed());
    }
    EXPECT_EQ(names, (std::set<std::string>{"keep-file", "other-file", "keep-folder", "keep-link",
                                            "keep-dangling", "keep-fifo"}));
    struct stat info {};
    EXPECT_EQ(::fstat(fd, &info), 0) << "the owner's descriptor was closed with the listing";
}

TEST_F(FolderListingTest, RegularFilesAreOnlyTheWantedRegularOnes) {
    const auto wanted = [](const char* name) { return std::string_view(name).starts_with("keep-"); };
    // other-file is regular but fails the name rule; the other keep- entries pass it but are not
    // regular.
    EXPECT_EQ(FolderListing::regularFiles(fd, wanted), std::vector<std::string>{"keep-file"});
}

TEST(FolderListingUnreadable, ListsNothingAndSaysSo) {
    FolderListing listing(-1);
    EXPECT_EQ(listing.next(), nullptr);
    EXPECT_TRUE(listing.failed());
    EXPECT_TRUE(FolderListing::regularFiles(-1, [](const char*) { return true; }).empty());
}
