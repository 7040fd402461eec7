/*
 * Steps a GenerationPass over a sample drive and compares the names it hands to its callback with
 * those expected. The fixture writes the database and the playlist files, and records names and
 * messages as they arrive. Names come in a fixed order: two opening names, then playlist titles,
 * then the fields of one database line per step. The tests also cover switched-off categories,
 * missing folders, failures in each phase and very long lines. A test opens the database itself
 * and declares it before the pass, so the stream is closed after the pass is gone.
 */
#include "generate/GenerationPass.h"

#include "common/FileError.h"

#include "device/CatalogueFiles.h"

#include "HugeLineFile.h"
#include "RecordingMessageBox.h"
#include "SampleDriveFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <memory>

using namespace quorvane;
using namespace quorvane::test;

namespace {

using Names = std::vector<std::string>;

// std::unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// One database line of the sample catalogue and the names it must give.
struct Line {
    // Holds the line in Windows-1252 and without its line end, while the names below are in UTF-8:
    // \xE9 here becomes \xC3\xA9 there.
    std::string bytes;
    // A category without a value must hand over nothing. Runs of TABs count as one separator, so
    // "4\tRock & Roll\tSinger\t\tPop" has four fields: Pop moves up to album and genre stays none.
    // A leading TAB is skipped too, which makes "No Id" the id and Singer the track.
    std::optional<std::string> track, artist, album, genre;
};

const std::nullopt_t none = std::nullopt;

// Awkward lines: replaced file-name characters, markup characters,
// Windows-1252 bytes, empty and missing fields, and one artist on many lines.
const std::vector<Line> kCatalogue = {
    {"1\tSong\tSinger\tRecord\tPop", "Song", "Singer", "Record", "Pop"},
    {"2\tWho Made Who?\tAC/DC\tLive: \"Donington\" <1991>\tHard|Rock", "Who Made Who?", "AC/DC",
     "Live: \"Donington\" <1991>", "Hard|Rock"},
    {"3\tCaf\xE9 del Mar\tBj\xF6rk\tDebut\t*\\*", "Caf\xC3\xA9 del Mar", "Bj\xC3\xB6rk", "Debut",
     "*\\*"},
    {"4\tRock & Roll\tSinger\t\tPop", "Rock & Roll", "Singer", "Pop", none},
    {"\tNo Id\tSinger\tRecord\tPop", "Singer", "Record", "Pop", none},
    {"6\tOnly Title", "Only Title", none, none, none},
    {"7", none, none, none, none},
    {"", none, none, none, none},
    {"9\tSong 9\tSinger\tRecord\tPop\tExtra", "Song 9", "Singer", "Record", "Pop"},
    {"10\tTabs\t\t\tSinger", "Tabs", "Singer", none, none},
    {"11\tSinger\tSinger\tSinger\tSinger", "Singer", "Singer", "Singer", "Singer"},
};

// Playlist files by name and the title each gives (none: no title line).
const std::map<std::string, std::optional<std::string>> kPlaylistTitles = {
    {"Road Trip.pbx", "Road Trip"},
    {"LIST.PBX", "All & <Everything>"},
    {"Mixed.Pbx", "Caf\xC3\xA9 / Bar"},
    {"empty title.pbx", ""},
    {"no title.pbx", none},
};
// Left out of kPlaylistTitles on purpose of the lookup: expectedPlaylistTitles then passes over
// it, and the tests expect a message for it instead.
constexpr const char* kUnreadablePlaylist = "broken.pbx";

class GenerationPassTest : public testing::Test {
protected:
    // The drive is filled before a test body runs, so a test that needs another database
    // overwrites it before calling openDatabase.
    GenerationPassTest() {
        std::vector<std::string> lines;
        for (const Line& line : kCatalogue)
            lines.push_back(line.bytes);
        drive.writeDatabaseLines(lines);
        drive.addPlaylist("Road Trip.pbx", "Road Trip");
        drive.addPlaylist("LIST.PBX", "All & <Everything>");
        // Written with the single byte \xE9, while kPlaylistTitles expects the UTF-8 pair
        // \xC3\xA9, so the title must be converted on the way.
        drive.addPlaylist("Mixed.Pbx", "Caf\xE9 / Bar");
        drive.addPlaylist("empty title.pbx", "");
        drive.addPlaylistFile("no title.pbx", "[playlist]\r\nsong=1\r\n");
        drive.addUnreadablePlaylist(kUnreadablePlaylist);
        // This file and the next contain a title line but do not end in .pbx. Their titles would
        // show up in handedOver if the pass went by content, or by .pbx anywhere in the name.
        drive.addPlaylistFile("readme.txt", "playlist_title=not a playlist\r\n");
        drive.addPlaylistFile("old.pbx.bak", "playlist_title=not a playlist\r\n");
    }

    // The test keeps the stream, so it can ask for its position after the pass has run.
    File openDatabase() const { return File(std::fopen(drive.databasePath().c_str(), "r")); }

    std::unique_ptr<GenerationPass> makePass(std::FILE* database, CategoryFlags flags,
                                             std::filesystem::path profileDir) {
        return std::make_unique<GenerationPass>(
            database, drive.databasePath(), std::move(profileDir), flags,
            [this](const std::string& name) {
                // Recorded before the throw, so a name whose generation fails still appears in
                // handedOver. The expected lists in the failure tests depend on this order.
                handedOver.push_back(name);
                if (name == failingName)
                    throw std::runtime_error("generation failed");
            },
            messages);
    }

    // Steps until the pass says Finished (with a bound, so a pass that never
    // ends fails instead of hanging) and gives the number of steps.
    static int runToEnd(GenerationPass& pass) {
        // The step that answers Finished is counted as well, so a pass that ends at once gives 1.
        for (int steps = 1; steps < 10000; ++steps) {
            if (pass.Step() == GenerationPass::StepResult::Finished)
                return steps;
        }
        ADD_FAILURE() << "the pass did not finish";
        return -1;
    }

    // What the playlist phase must hand over: the titles in directory order.
    Names expectedPlaylistTitles() const {
        Names titles;
        // Directory order is up to the file system, so the expected order is read from the same
        // folder and not written down.
        for (const std::string& entry : drive.profileEntriesInDirectoryOrder()) {
            const auto found = kPlaylistTitles.find(entry);
            // The second test asks whether there is a title, not whether it has text. "empty
            // title.pbx" therefore adds an empty name, while "no title.pbx" adds nothing.
            if (found != kPlaylistTitles.end() && found->second)
                titles.push_back(*found->second);
        }
        return titles;
    }

    static Names expectedDatabaseNames(CategoryFlags flags) {
        Names names;
        for (const Line& line : kCatalogue) {
            for (const auto& [wanted, name] :
                 {std::pair{flags.track, line.track}, std::pair{flags.artist, line.artist},
                  std::pair{flags.album, line.album}, std::pair{flags.genre, line.genre}})
                if (wanted && name)
                    names.push_back(*name);
        }
        return names;
    }

    // Takes the first list by value, so the shared opening list is not changed by appending to it.
    static Names concat(Names a, const Names& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    SampleDrive drive;
    RecordingMessageBox messages;
    Names handedOver;
    // No sample name equals this, so the callback does not throw until a test sets another value.
    std::string failingName = "\x01never";
    // Expected ahead of the other names whatever the flags are, even with the categories off.
    const Names opening = {"Empty Disc", "Unnamed Disc"};
};

struct FlagsCase {
    const char* name;
    CategoryFlags flags;
};

// Adds the parameter to the fixture through WithParamInterface, since GenerationPassTest already
// derives from testing::Test and TEST_F uses it without parameters.
class GenerationPassFlags : public GenerationPassTest,
                            public testing::WithParamInterface<FlagsCase> {};

TEST_P(GenerationPassFlags, HandsOverTheEnabledNamesInOrder) {
    const CategoryFlags flags = GetParam().flags;
    File database = openDatabase();
    auto pass = makePass(database.get(), flags, drive.profileDir());
    runToEnd(*pass);

    Names expected = opening;
    if (flags.playlist)
        expected = concat(expected, expectedPlaylistTitles());
    expected = concat(expected, expectedDatabaseNames(flags));
    EXPECT_EQ(handedOver, expected);

    // Just the unreadable file is worth a message. The file without a title line is passed over
    // silently, and with playlists off the folder's broken entry must not be noticed.
    if (flags.playlist) {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, std::string("Error accessing ") + kUnreadablePlaylist);
        EXPECT_EQ(messages.shown[0].style, MB_ICONWARNING);
    } else {
        EXPECT_TRUE(messages.shown.empty());
    }

    // A step after the end changes nothing.
    EXPECT_EQ(pass->Step(), GenerationPass::StepResult::Finished);
    // Compared again because an extra step could otherwise hand over a name twice while still
    // answering Finished.
    EXPECT_EQ(handedOver, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Categories, GenerationPassFlags,
    testing::Values(FlagsCase{"all", {true, true, true, true, true}},
                    FlagsCase{"playlist", {.playlist = true}}, FlagsCase{"track", {.track = true}},
                    FlagsCase{"artist", {.artist = true}}, FlagsCase{"album", {.album = true}},
                    FlagsCase{"genre", {.genre = true}},
                    FlagsCase{"artist_and_genre", {.artist = true, .genre = true}}),
    [](const auto& info) { return std::string(info.param.name); });

// The playlist titles still come from the helper, because their order depends on the directory.
TEST_F(GenerationPassTest, AllCategoriesGiveTheWholeSequence) {
    // The same sequence as the table above, written out once in full so a
    // fault in the helpers cannot hide one in the pass.
    File database = openDatabase();
    auto pass = makePass(database.get(), {true, true, true, true, true}, drive.profileDir());
    runToEnd(*pass);
    // clang-format off
    const Names databaseNames = {
        "Song", "Singer", "Record", "Pop",
        "Who Made Who?", "AC/DC", "Live: \"Donington\" <1991>", "Hard|Rock",
        "Caf\xC3\xA9 del Mar", "Bj\xC3\xB6rk", "Debut", "*\\*",
        "Rock & Roll", "Singer", "Pop",
        "Singer", "Record", "Pop",
        "Only Title",
        "Song 9", "Singer", "Record", "Pop",
        "Tabs", "Singer",
        "Singer", "Singer", "Singer", "Singer"};
    // clang-format on
    EXPECT_EQ(handedOver, concat(concat(opening, expectedPlaylistTitles()), databaseNames));
}

TEST_F(GenerationPassTest, OneDatabaseLinePerStep) {
    File database = openDatabase();
    auto pass =
        makePass(database.get(), {.track = true, .artist = true, .album = true, .genre = true},
                 drive.profileDir());
    pass->Step();
    pass->Step();
    EXPECT_EQ(handedOver, opening);
    // The third step reads the first database line and hands over its four names together.
    EXPECT_EQ(pass->Step(), GenerationPass::StepResult::Continue);
    EXPECT_EQ(handedOver, concat(opening, {"Song", "Singer", "Record", "Pop"}));
    // Opening two steps, one per line, one that meets the end.
    EXPECT_EQ(3 + runToEnd(*pass), 2 + static_cast<int>(kCatalogue.size()) + 1);
}

TEST_F(GenerationPassTest, AllCategoriesOffNeverReadsTheDatabase) {
    File database = openDatabase();
    auto pass = makePass(database.get(), {}, drive.profileDir());
    // Two opening steps and the one that answers Finished.
    EXPECT_EQ(runToEnd(*pass), 3);
    EXPECT_EQ(handedOver, opening);
    // A position of 0 shows that nothing was read from the stream, which the names alone could not
    // prove.
    EXPECT_EQ(std::ftell(database.get()), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GenerationPassTest, PlaylistOnlyNeverReadsTheDatabase) {
    File database = openDatabase();
    auto pass = makePass(database.get(), {.playlist = true}, drive.profileDir());
    runToEnd(*pass);
    EXPECT_EQ(std::ftell(database.get()), 0);
}

// An empty path could be taken for the working folder, so a playlist is placed there as bait:
// "Stray" would turn up in handedOver.
TEST_F(GenerationPassTest, EmptyProfileFolderSkipsThePlaylists) {
    // Without an active profile nothing is searched, not even the working folder.
    TempDir elsewhere;
    elsewhere.write("stray.pbx", "playlist_title=Stray\n");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.path());
    File database = openDatabase();
    auto pass = makePass(database.get(), {.playlist = true}, {});
    runToEnd(*pass);
    // The working folder belongs to the whole process, so it is put back before the temporary
    // folder is removed and other tests run.
    std::filesystem::current_path(previous);
    EXPECT_EQ(handedOver, opening);
    EXPECT_TRUE(messages.shown.empty());
}

// Tracks are switched on too, to show that the pass goes on to the database after a folder that
// does not exist.
TEST_F(GenerationPassTest, MissingProfileFolderSkipsThePlaylistsSilently) {
    File database = openDatabase();
    auto pass = makePass(database.get(), {.playlist = true, .track = true},
                         drive.root() / "Profiles" / "Gone");
    runToEnd(*pass);
    EXPECT_EQ(handedOver, concat(opening, expectedDatabaseNames({.track = true})));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GenerationPassTest, FolderWithoutPlaylistsGivesNoTitles) {
    TempDir profile;
    profile.write("readme.txt", "playlist_title=no\n");
    File database = openDatabase();
    auto pass = makePass(database.get(), {.playlist = true}, profile.path());
    // A search that finds no playlist adds no step to the two opening ones and the last.
    EXPECT_EQ(runToEnd(*pass), 3);
    EXPECT_EQ(handedOver, opening);
}

TEST_F(GenerationPassTest, FailureWhileGeneratingATitleIsReportedAndThePassGoesOn) {
    failingName = "Road Trip";
    File database = openDatabase();
    auto pass = makePass(database.get(), {.playlist = true, .track = true}, drive.profileDir());
    runToEnd(*pass);
    // One message is for Road Trip.pbx, whose title made the callback throw, and one for the
    // unreadable playlist. Directory order decides which comes first, so the text is searched for
    // and not indexed.
    EXPECT_EQ(messages.texts().size(), 2u);
    EXPECT_NE(std::find(messages.texts().begin(), messages.texts().end(),
                        "Error accessing Road Trip.pbx"),
              messages.texts().end());
    // Road Trip stays in the expected list, since the callback records a name before it throws.
    EXPECT_EQ(handedOver, concat(concat(opening, expectedPlaylistTitles()),
                                 expectedDatabaseNames({.track = true})));
}

TEST_F(GenerationPassTest, DatabaseReadFailurePropagatesWithThePath) {
    // A folder opens for reading, and every read from it fails with EISDIR.
    const auto folder = drive.root() / "folder.db";
    std::filesystem::create_directory(folder);
    File database(std::fopen(folder.c_str(), "r"));
    ASSERT_NE(database, nullptr);
    auto pass = makePass(database.get(), {.artist = true}, drive.profileDir());
    // The two opening steps do not touch the database, so the failure has to come from the third.
    pass->Step();
    pass->Step();
    // A plain try block, because the fields of the error are checked and not just its type.
    try {
        pass->Step();
        FAIL() << "the read failure was not passed on";
    } catch (const FileError& error) {
        // The stream is open on folder.db, yet the error must name the path given to makePass: the
        // pass cannot learn a path from the stream.
        EXPECT_EQ(error.path(), drive.databasePath());
        EXPECT_EQ(error.errorNumber(), EISDIR);
        EXPECT_EQ(error.reason(), "Is a directory");
    }
    EXPECT_EQ(handedOver, opening);
}

TEST_F(GenerationPassTest, FailureWhileGeneratingADatabaseNamePropagates) {
    failingName = "AC/DC";
    File database = openDatabase();
    auto pass = makePass(database.get(), {.artist = true, .album = true}, drive.profileDir());
    EXPECT_THROW(runToEnd(*pass), std::runtime_error);
    EXPECT_EQ(handedOver, concat(opening, {"Singer", "Record", "AC/DC"}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GenerationPassTest, LongDatabaseLineIsReadWhole) {
    const std::string title(20000, 'x');
    // The short second line shows that reading resumes at the right place after the long one, and
    // that a last line without a newline counts.
    drive.writeDatabase("1\t" + title + "\tA\n2\tB");
    File database = openDatabase();
    auto pass = makePass(database.get(), {.track = true}, drive.profileDir());
    runToEnd(*pass);
    EXPECT_EQ(handedOver, concat(opening, {title, "B"}));
}

// A line of many megabytes (a hole in a sparse file, read as zeros) goes by
// over many steps, each reading a bounded part of it, so the window between
// steps repaints and takes Cancel; the bytes read show how far it is.
TEST_F(GenerationPassTest, AHugeLineIsReadInBoundedSteps) {
    constexpr std::size_t kHugeLine = 64u << 20;
    // 2 MiB plus kCatalogueLineLimit, the most a step may add to databaseBytesRead.
    constexpr std::uint64_t kMostBytesPerStep = (2u << 20) + kCatalogueLineLimit;
    // "Wrong" follows the hole, so it would be handed over if the pass looked for a TAB beyond the
    // limit. "Next" proves that the line after the huge one is found again.
    writeHugeLineFile(drive.databasePath(), "1\tFirst\n", kHugeLine, "\tWrong", "2\tNext\n");
    File database = openDatabase();
    auto pass = makePass(database.get(), {.track = true}, drive.profileDir());
    int stepsInHugeLine = 0;
    std::uint64_t before = 0;
    while (pass->Step() == GenerationPass::StepResult::Continue) {
        const std::uint64_t read = pass->databaseBytesRead();
        EXPECT_LE(read - before, kMostBytesPerStep) << "one step read too much";
        before = read;
        // First stays the latest name from the step that hands it over until Next arrives, so this
        // counts the steps spent in between, including that first one.
        if (handedOver.back() == "First")
            ++stepsInHugeLine;
        ASSERT_LT(stepsInHugeLine, 10000) << "the huge line never ends";
    }
    // At 2 MiB a step the 64 MiB would take 32 steps. Asking for 16 leaves room for steps that
    // read somewhat more.
    EXPECT_GE(stepsInHugeLine, 16);
    // The huge line has no TAB within the limit: no title, nothing handed over.
    EXPECT_EQ(handedOver, concat(opening, {"First", "Next"}));
    // Skipped bytes count as read, so the progress figure ends at exactly the file's size.
    EXPECT_EQ(pass->databaseBytesRead(), std::filesystem::file_size(drive.databasePath()));
}

} // namespace
