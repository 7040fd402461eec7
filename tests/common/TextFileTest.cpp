#include "common/FileError.h"
#include "common/TextFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace quorvane;

// A file of exactly the limit is read whole; one byte more is refused
// instead of read, however the reads fall.
TEST(TextFileReadWhole, GivesTheFileUpToItsLimit) {
    struct Case {
        std::size_t size;
        std::size_t limit;
        bool whole;
    };
    const Case cases[] = {
        {0, 0, true},
        {10, 10, true},
        {11, 10, false},
        {40000, 40000, true}, // more than one read's buffer
        {40001, 40000, false},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        std::string bytes(c.size, 'x');
        if (!bytes.empty())
            bytes.back() = 'y';
        const auto file = dir.write("file.txt", bytes);
        const std::optional<std::string> read = TextFile::readWhole(file, c.limit);
        EXPECT_EQ(read.has_value(), c.whole) << c.size << " of " << c.limit;
        if (read && c.whole) {
            EXPECT_EQ(*read, bytes);
        }
    }
}

TEST(TextFileReadWhole, AFolderOrAMissingFileIsAFileError) {
    test::TempDir dir;
    EXPECT_THROW(TextFile::readWhole(dir.path(), 100), FileError);
    EXPECT_THROW(TextFile::readWhole(dir / "missing", 100), FileError);
}
