#include "common/FileError.h"
#include "common/LineReader.h"
#include "common/TextFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace quorvane;

namespace {

std::vector<std::string> readAll(const std::string& bytes,
                                 std::size_t limit = LineReader::kNoLimit) {
    std::FILE* stream = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
    if (bytes.empty())
        stream = std::fopen("/dev/null", "r");
    LineReader reader(stream, limit);
    std::vector<std::string> lines;
    std::string line;
    while (reader.readLine(line))
        lines.push_back(line);
    std::fclose(stream);
    return lines;
}

using Lines = std::vector<std::string>;

struct LineCase {
    const char* name;
    std::string bytes;
    Lines expected;
};

class LineReaderCases : public testing::TestWithParam<LineCase> {};

TEST_P(LineReaderCases, SplitsAsTextMode) {
    EXPECT_EQ(readAll(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Endings, LineReaderCases,
                         testing::Values(LineCase{"empty", "", {}},
                                         LineCase{"lf", "a\nb\n", {"a", "b"}},
                                         LineCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
                                         LineCase{"last_without_end", "a\nb", {"a", "b"}},
                                         LineCase{"blank_lines", "\n\r\n\n", {"", "", ""}},
                                         LineCase{"lone_cr_is_data", "a\rb\n", {"a\rb"}},
                                         LineCase{"cr_cr_lf", "a\r\r\n", {"a\r"}},
                                         LineCase{"tabs_and_spaces_kept", " a\t \n", {" a\t "}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineReader, ReadsVeryLongLineWhole) {
    const std::string longLine(100000, 'x');
    EXPECT_EQ(readAll(longLine + "\nend\n"), (Lines{longLine, "end"}));
}

TEST(LineReader, LimitCutsLongLineAndReadsRestAsNextLine) {
    EXPECT_EQ(readAll("abcdefgh\nxy\n", 5), (Lines{"abcde", "fgh", "xy"}));
}

TEST(LineReader, LineExactlyAtLimitIsOneLine) {
    EXPECT_EQ(readAll("abcde\nxy", 5), (Lines{"abcde", "xy"}));
    EXPECT_EQ(readAll("abcde\r\nxy", 5), (Lines{"abcde", "xy"}));
    EXPECT_EQ(readAll("abcd\r\nxy", 5), (Lines{"abcd", "xy"}));
    EXPECT_EQ(readAll("abcde", 5), (Lines{"abcde"}));
}

TEST(TextFile, OpeningMissingFileOrFolderThrowsWithReason) {
    test::TempDir dir;
    try {
        TextFile::openForReading(dir / "missing.txt");
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.reason(), "No such file or directory");
        EXPECT_EQ(error.path(), dir / "missing.txt");
    }
    std::filesystem::create_directory(dir / "folder.pbx");
    EXPECT_THROW(TextFile::openForReading(dir / "folder.pbx"), FileError);
}

TEST(TextFile, WritesLinesWithLineFeeds) {
    test::TempDir dir;
    TextFile file = TextFile::openForWriting(dir / "out.txt");
    file.writeLine("one");
    file.writeLine("");
    file.close();
    EXPECT_EQ(test::readFile(dir / "out.txt"), "one\n\n");
}

TEST(TextFile, FailedWriteIsReported) {
    TextFile file = TextFile::openForWriting("/dev/full");
    EXPECT_THROW(file.writeLine("x"), FileError);
}

} // namespace
