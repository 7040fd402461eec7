/*
 * Checks the reading of a device's catalogue: SplitTrackLine cuts a database line into names,
 * ReadPlaylistTitle finds the title in a playlist file, and catalogueLineReader supplies lines of
 * limited length. The first two are driven by tables in which a missing name differs from an empty
 * one. The remaining tests cover files that cannot be read as regular files and lines far longer
 * than the limit.
 */
#include "common/FileError.h"
#include "device/CatalogueFiles.h"

#include "HugeLineFile.h"
#include "NonRegularFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using namespace quorvane;

namespace {

using Name = std::optional<std::string>;

// The expected names are optional: nullopt means that the line had no such field.
struct SplitCase {
    const char* name;
    std::string line;
    Name track, artist, album, genre;
};

class SplitTrackLineCases : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTrackLineCases, GivesFieldsTwoToFive) {
    const SplitCase& c = GetParam();
    const TrackNames names = SplitTrackLine(c.line);
    EXPECT_EQ(names.track, c.track);
    EXPECT_EQ(names.artist, c.artist);
    EXPECT_EQ(names.album, c.album);
    EXPECT_EQ(names.genre, c.genre);
}

const std::nullopt_t none = std::nullopt;

// A run of tabs counts as one separator and a leading tab is skipped, so an empty field does not
// hold its place. In "17, Song, nothing, Record, Pop" Record moves up to artist, Pop to album, and
// genre is left without a value. A field of spaces is not empty and is kept.
INSTANTIATE_TEST_SUITE_P(
    DatabaseLines, SplitTrackLineCases,
    testing::Values(
        SplitCase{"all_fields", "17\tSong\tSinger\tRecord\tPop", "Song", "Singer", "Record", "Pop"},
        SplitCase{"empty_artist_shifts", "17\tSong\t\tRecord\tPop", "Song", "Record", "Pop", none},
        SplitCase{"empty_first_field", "\tSong\tSinger\tRecord\tPop", "Singer", "Record", "Pop",
                  none},
        SplitCase{"track_only", "17\tSong", "Song", none, none, none},
        SplitCase{"first_field_only", "17", none, none, none, none},
        SplitCase{"empty_line", "", none, none, none, none},
        SplitCase{"extra_fields_ignored", "17\tSong\tSinger\tRecord\tPop\tExtra", "Song", "Singer",
                  "Record", "Pop"},
        SplitCase{"tab_run", "17\tSong\t\t\tSinger", "Song", "Singer", none, none},
        SplitCase{"trailing_tabs", "17\tSong\t\t", "Song", none, none, none},
        SplitCase{"spaces_kept", "17\t Song \t  \tx", " Song ", "  ", "x", none},
        SplitCase{"cp1252_decoded", "1\tCaf\xE9\tBj\xF6rk", "Caf\xC3\xA9", "Bj\xC3\xB6rk", none,
                  none}),
    [](const auto& info) { return std::string(info.param.name); });

// At 5000 characters the title would show a fixed-size buffer by coming back cut.
TEST(SplitTrackLine, ReadsLongLineWhole) {
    const std::string title(5000, 't');
    const TrackNames names = SplitTrackLine("1\t" + title + "\tA");
    EXPECT_EQ(names.track, title);
    EXPECT_EQ(names.artist, "A");
}

struct TitleCase {
    const char* name;
    std::string content;
    Name title;
};

class PlaylistTitleCases : public testing::TestWithParam<TitleCase> {};

TEST_P(PlaylistTitleCases, FindsTitleLine) {
    test::TempDir dir;
    const auto file = dir.write("list.pbx", GetParam().content);
    EXPECT_EQ(ReadPlaylistTitle(file), GetParam().title);
}

// The key is found anywhere in a line, but its 15 characters are taken off the line's start. With
// two blanks in front, the blanks and "playlist_titl" go and "e=Road Trip" is left. The first
// title line wins, a key with nothing after it gives an empty title and not a missing one, and a
// carriage return at the end is dropped while blanks stay.
INSTANTIATE_TEST_SUITE_P(
    PlaylistFiles, PlaylistTitleCases,
    testing::Values(
        TitleCase{"key_at_start", "[x]\nplaylist_title=Road Trip\nother=1\n", "Road Trip"},
        TitleCase{"key_only", "playlist_title=\n", ""},
        TitleCase{"two_title_lines", "playlist_title=First\nplaylist_title=Second\n", "First"},
        TitleCase{"key_not_at_start", "  playlist_title=Road Trip\n", "e=Road Trip"},
        TitleCase{"no_key", "name=Road Trip\n", none}, TitleCase{"empty_file", "", none},
        TitleCase{"crlf", "a=b\r\nplaylist_title=Night Drive\r\n", "Night Drive"},
        TitleCase{"no_line_end", "playlist_title=Last", "Last"},
        TitleCase{"trailing_blanks_kept", "playlist_title=Mix  \n", "Mix  "},
        TitleCase{"cp1252_title", "playlist_title=Caf\xE9\n", "Caf\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadPlaylistTitle, MissingFileRaisesFileError) {
    test::TempDir dir;
    EXPECT_THROW(ReadPlaylistTitle(dir / "missing.pbx"), FileError);
}

class NonRegularPlaylist : public testing::TestWithParam<test::NonRegularFile> {};

// A playlist that is a FIFO or a link to /dev/zero would block or grow
// without end; it fails at once like an unreadable file.
TEST_P(NonRegularPlaylist, RaisesFileErrorAtOnce) {
    test::TempDir dir;
    GetParam().make(dir / "list.pbx");
    try {
        ReadPlaylistTitle(dir / "list.pbx");
        FAIL() << "read";
    } catch (const FileError& error) {
        // The error has to name the playlist itself, even where that is a link to something else.
        EXPECT_EQ(error.path(), dir / "list.pbx");
        EXPECT_EQ(error.reason(), GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularPlaylist, testing::ValuesIn(test::nonRegularFiles()),
                         [](const auto& info) { return test::nonRegularFileName(info); });

// 50 << 20 is 52,428,800 bytes, far more than a catalogue line may keep.
constexpr std::size_t kHugeLine = 50 << 20;

TEST(ReadPlaylistTitle, HugeLineIsCutAndItsRestIsNoLine) {
    test::TempDir dir;
    // The first title text ends the huge line, so it lies in the part cut off. Taking that rest
    // for a line of its own would give "Wrong".
    const auto file = test::writeHugeLineFile(dir / "list.pbx", "[x]\n", kHugeLine,
                                              "playlist_title=Wrong", "playlist_title=Right\n");
    EXPECT_EQ(ReadPlaylistTitle(file), "Right");
}

// The database is read a line at a time through the catalogue reader: a line
// of many megabytes costs no more than the limit, and the next line is the
// real one.
TEST(catalogueLineReader, HugeDatabaseLineKeepsMemoryBoundedAndReadsOn) {
    test::TempDir dir;
    const auto path =
        test::writeHugeLineFile(dir / "artist.db", "1\tFirst\n", kHugeLine, "\tWrong", "2\tNext\n");
    // The unique_ptr owns the open file and the reader only borrows it. The reader is declared
    // later and so is destroyed first.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"),
                                                               &std::fclose);
    LineReader reader = catalogueLineReader(file.get(), path);
    std::string line;
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, "1\tFirst");
    ASSERT_TRUE(reader.readLine(line));
    // The line is cut to exactly the limit and still reported as read, so the caller gets its
    // beginning.
    EXPECT_EQ(line.size(), kCatalogueLineLimit);
    // The capacity shows what the string really reserved; a reader that took in the whole line
    // before cutting it would exceed this bound.
    EXPECT_LT(line.capacity(), 4 * kCatalogueLineLimit);
    ASSERT_TRUE(reader.readLine(line));
    // The following line arrives whole, which shows that the rest of the huge one was skipped up
    // to its line end.
    EXPECT_EQ(SplitTrackLine(line).track, "Next");
    EXPECT_FALSE(reader.readLine(line));
}

} // namespace
