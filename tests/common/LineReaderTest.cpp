/*
 * Checks how a stream is cut into lines and how text files are opened and written. The line tests
 * feed bytes from memory through a LineReader, with and without a length limit, and compare the
 * lines that come out. The file tests use real paths in a temporary folder, or a device, and
 * expect failures to arrive as a FileError.
 */
#include "common/FileError.h"
#include "common/LineReader.h"
#include "common/TextFile.h"

#include "NonRegularFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace quorvane;

namespace {

// Collects lines until readLine returns false. The stream belongs to this function, not to the
// reader, so it is closed here.
std::vector<std::string> readAll(const std::string& bytes, std::size_t limit = LineReader::kNoLimit,
                                 LineReader::Overflow overflow = LineReader::Overflow::NextLine) {
    std::FILE* stream = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
    // fmemopen may refuse a buffer of size zero, so empty input is read from /dev/null.
    if (bytes.empty())
        stream = std::fopen("/dev/null", "r");
    LineReader reader(stream, limit, {}, overflow);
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

// A line end is LF with at most one CR directly before it: of two CRs the first stays as data. An
// end after the last line does not start another, empty one.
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

// The line feed after fgh still ends the line, so xy is not joined to the rest.
TEST(LineReader, LimitCutsLongLineAndReadsRestAsNextLine) {
    EXPECT_EQ(readAll("abcdefgh\nxy\n", 5), (Lines{"abcde", "fgh", "xy"}));
}

// The line end does not count towards the limit. If it were left unread after five characters, an
// empty line would appear before xy. In the third case the CR is itself the fifth byte and must
// still be taken as part of the line end.
TEST(LineReader, LineExactlyAtLimitIsOneLine) {
    EXPECT_EQ(readAll("abcde\nxy", 5), (Lines{"abcde", "xy"}));
    EXPECT_EQ(readAll("abcde\r\nxy", 5), (Lines{"abcde", "xy"}));
    EXPECT_EQ(readAll("abcd\r\nxy", 5), (Lines{"abcd", "xy"}));
    EXPECT_EQ(readAll("abcde", 5), (Lines{"abcde"}));
}

struct DropCase {
    const char* name;
    std::string bytes;
    Lines expected;
};

class DroppingLongLines : public testing::TestWithParam<DropCase> {};

// With the rest dropped, what follows a long line is the next real line.
TEST_P(DroppingLongLines, KeepsTheLimitAndReadsOnAtTheNextLine) {
    EXPECT_EQ(readAll(GetParam().bytes, 5, LineReader::Overflow::Drop), GetParam().expected);
}

// A lone CR counts as a character, so abc, CR and d fill the limit of five. The blank line after
// 1234567 must survive: dropping stops at the first line feed.
INSTANTIATE_TEST_SUITE_P(
    Limit5, DroppingLongLines,
    testing::Values(DropCase{"rest_dropped", "abcdefgh\nxy\n", {"abcde", "xy"}},
                    DropCase{"rest_with_crlf", "abcdefgh\r\nxy", {"abcde", "xy"}},
                    DropCase{"exactly_at_limit", "abcde\nxy", {"abcde", "xy"}},
                    DropCase{"at_limit_crlf", "abcde\r\nxy", {"abcde", "xy"}},
                    DropCase{"cr_at_limit_before_lf", "abcd\r\nxy", {"abcd", "xy"}},
                    DropCase{"lone_cr_kept", "abc\rdefg\nxy", {"abc\rd", "xy"}},
                    DropCase{"last_line_without_end", "abcdefgh", {"abcde"}},
                    DropCase{"several_long_lines", "1234567\n\nabcdefg\n", {"12345", "", "abcde"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Read with the smallest budget, a long line's rest goes by one byte per
// call, and the lines that come out are the same.
TEST_P(DroppingLongLines, ReadInSlicesGiveTheSameLinesAndCountEveryByte) {
    const std::string& bytes = GetParam().bytes;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r"), &std::fclose);
    // The limit is the same 5 as in the test above, so both share one set of expected lines.
    LineReader reader(file.get(), 5, {}, LineReader::Overflow::Drop);
    Lines lines;
    std::string line;
    std::uint64_t before = 0;
    bool skipping = false;
    for (;;) {
        // Skipping means the long line's rest is not yet passed, so no line is taken from that
        // call. For abcdefgh the first call may read seven bytes, up to g; h and the line feed
        // then go one per call.
        const LineReader::Progress progress = reader.readLineWithin(line, 1);
        if (progress == LineReader::Progress::End)
            break;
        // At most the limit, the byte after it and the budget; once
        // skipping, the budget alone.
        EXPECT_LE(reader.bytesRead() - before, skipping ? 1u : 5u + 1u + 1u);
        // Set after the check, so that the bound for each call depends on how the call before it
        // ended.
        skipping = progress == LineReader::Progress::Skipping;
        if (!skipping)
            lines.push_back(line);
        before = reader.bytesRead();
    }
    EXPECT_EQ(lines, GetParam().expected);
    // Dropped bytes and line ends count too: abcdefgh and xy, each with a line feed, make 12.
    EXPECT_EQ(reader.bytesRead(), bytes.size());
}

class NonRegularFiles : public testing::TestWithParam<test::NonRegularFile> {};

// Opening for reading must not block on a FIFO without a writer, nor hand
// out a stream that never ends.
TEST_P(NonRegularFiles, AreRefusedAtOnceAsUnreadable) {
    test::TempDir dir;
    const auto path = dir / "file";
    GetParam().make(path);
    try {
        TextFile::openForReading(path);
        // Without this an open that succeeds would throw nothing and the test would pass.
        FAIL() << "opened";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_EQ(error.reason(), GetParam().reason);
        EXPECT_EQ(std::string(error.what()),
                  "Unable to open " + path.string() + ": " + GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularFiles, testing::ValuesIn(test::nonRegularFiles()),
                         [](const auto& info) { return test::nonRegularFileName(info); });

// The kind of file is judged at the link's target, so a link to a regular file is accepted.
TEST(TextFile, ReadsARegularFileThroughALink) {
    test::TempDir dir;
    dir.write("real.txt", "one\ntwo\n");
    std::filesystem::create_symlink(dir / "real.txt", dir / "link.txt");
    TextFile file = TextFile::openForReading(dir / "link.txt");
    LineReader reader(file.stream());
    std::string line;
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, "one");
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
    // On Linux fopen opens a folder for reading without complaint and only the first read fails,
    // so the refusal has to come from openForReading.
    EXPECT_THROW(TextFile::openForReading(dir / "folder.pbx"), FileError);
}

TEST(TextFile, WritesLinesWithLineFeeds) {
    test::TempDir dir;
    TextFile file = TextFile::openForWriting(dir / "out.txt");
    file.writeLine("one");
    file.writeLine("");
    // Closed before the file is read back, as lines may still be waiting in the stream's buffer.
    file.close();
    EXPECT_EQ(test::readFile(dir / "out.txt"), "one\n\n");
}

// /dev/full opens normally but fails every write with ENOSPC. The line is just x and its line
// feed, far less than a stream buffer holds, so writeLine must report the failure itself and not
// leave it to close.
TEST(TextFile, FailedWriteIsReported) {
    TextFile file = TextFile::openForWriting("/dev/full");
    EXPECT_THROW(file.writeLine("x"), FileError);
}

} // namespace
