/*
 * Presses Go in the prompt dialog against a throwaway drive and checks what comes out: the debug
 * listing, the WAV files, the message boxes and the progress window. The fixture writes a small
 * catalogue and points `device` at it; a test changes either one first, then calls open(), ticks
 * boxes and calls OnGo(). OnGo() returns when the pass is over, so results are read straight after
 * it, and whatever must happen during a pass is put on a timer beforehand. Debug Output gives the
 * names as text in pass order, while the audio tests read the finished files back through
 * inspectWave().
 */
#include "gui/CGenerateDlg.h"
#include "device/FolderIdentity.h"
#include "generate/PassLock.h"
#include "PromptDlgTestSupport.h"
#include "SampleDriveFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// A drive with the awkward names a real catalogue holds: the characters a
// file name cannot carry, markup characters, Windows-1252 bytes, a field
// left empty and an artist on several lines.
class GenerationTest : public PromptDlgTest {
protected:
    // Runs before the test body, so a test can still rewrite the database or change `device`
    // before open() builds on them.
    void SetUp() override {
        PromptDlgTest::SetUp();
        // The fields are title, artist, album and genre after the number. Row 3 has an empty
        // album, and the tests expect its two tabs to count as one separator: "Jazz" then comes
        // out as an album, not as a genre.
        drive.writeDatabaseLines({"1\tSong A\tArtist X\tAlbum Y\tRock",
                                  "2\tAC/DC Song\tAC/DC\tBack & Black\tRock",
                                  "3\tCaf\xE9 <Live>\tArtist X\t\tJazz"});
        // The two playlists differ in the case of their extension and both must be found.
        // notes.txt holds a title line too, but its extension keeps it out of the expected names.
        drive.addPlaylist("road.pbx", "Road Trip");
        drive.addPlaylist("LIST.PBX", "Night & Day");
        drive.addPlaylistFile("notes.txt", "playlist_title=Not a playlist\r\n");
        // Database, output folder and profile folder. The drive's root is not given here; tests
        // that depend on it assign device.root themselves.
        device = {drive.databasePath().string(), drive.outputDir().string() + "/",
                  drive.profileDir().string()};
    }

    // Ticks the named boxes and leaves the others as they are, so calls add up within one dialog.
    void check(std::initializer_list<const char*> ids) {
        for (const char* id : ids)
            control<QCheckBox>(id)->setChecked(true);
    }

    // Chooses the debug output file through the save dialog and turns Debug Output on.
    void useDebugFile(const std::filesystem::path& path) {
        // The answer has to be queued before the browse call, which asks for the file at once.
        files.choose(path);
        dialog->OnBrowseDebugFile();
        control<QCheckBox>("checkDebugOutput")->setChecked(true);
    }

    // The file system decides the order of a folder's entries, so the expected titles are built
    // from the same listing instead of being written down in a fixed order. Entries other than the
    // two readable playlists add nothing.
    std::vector<std::string> playlistTitlesInPassOrder() const {
        std::vector<std::string> titles;
        for (const auto& name : drive.profileEntriesInDirectoryOrder()) {
            if (name == "road.pbx")
                titles.push_back("Road Trip");
            if (name == "LIST.PBX")
                titles.push_back("Night & Day");
        }
        return titles;
    }

    // A database long enough for a pass to be interrupted: 40 tracks, 42 names.
    void writeFortyTracks() {
        // Tracks are numbered from 0 to 39. The two fixed names, "Empty Disc" and "Unnamed Disc",
        // bring the total to 42.
        std::vector<std::string> many;
        for (int i = 0; i < 40; ++i)
            many.push_back(std::to_string(i) + "\tTrack number " + std::to_string(i));
        drive.writeDatabaseLines(many);
    }

    // The last entry gets its line end as well, so the result can be compared with a whole debug
    // file or joined to another list.
    static std::string lines(const std::vector<std::string>& all) {
        std::string text;
        for (const auto& line : all)
            text += line + "\n";
        return text;
    }

    SampleDrive drive;
};

// With the five name boxes ticked, the order is the two fixed names, the playlist titles, then
// track by track its title, artist, album and genre. The unreadable playlist costs one warning and
// the pass carries on.
TEST_F(GenerationTest, DebugOutputListsEveryNameInPassOrder) {
    drive.addUnreadablePlaylist("broken.pbx");
    open();
    check({"checkPlaylist", "checkTrack", "checkArtist", "checkAlbum", "checkGenre"});
    useDebugFile(work / "debug.txt");
    dialog->OnGo();

    std::vector<std::string> expected = {"Empty Disc", "Unnamed Disc"};
    for (const auto& title : playlistTitlesInPassOrder())
        expected.push_back(title);
    // "Rock" and "Artist X" stand here twice because the debug listing does not merge repeats. The
    // Windows-1252 byte E9 must arrive as the UTF-8 pair C3 A9. With two playlists the list comes
    // to 2 + 2 + 11 = 15 names.
    for (const char* name : {"Song A", "Artist X", "Album Y", "Rock", "AC/DC Song", "AC/DC",
                             "Back & Black", "Rock", "Caf\xC3\xA9 <Live>", "Artist X", "Jazz"})
        expected.push_back(name);
    EXPECT_EQ(readFile(work / "debug.txt"), lines(expected));
    // The pass ends with how many names went to which file.
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Error accessing broken.pbx",
                                        "Generation finished.\n" + std::to_string(expected.size()) +
                                            " names written to " +
                                            (work / "debug.txt").string()}));
    EXPECT_EQ(messages.shown[0].style, MB_ICONWARNING);
    EXPECT_EQ(messages.shown[1].style, MB_ICONINFORMATION);
    EXPECT_TRUE(std::filesystem::is_empty(drive.outputDir())) << "Debug Output makes no audio";
}

// One row of the category table: the box to tick and the names it adds from the database.
struct CategoryCase {
    // Becomes the suffix of the test's name, so GoogleTest needs it to be letters, digits or
    // underscores and different in each row.
    const char* name;
    const char* box; // the check box's object name
    // Names expected after the two fixed ones. Playlist titles are not listed, since their order
    // is known only once the folder exists.
    std::vector<std::string> names;
};

class GenerationCategoryTest : public GenerationTest,
                               public testing::WithParamInterface<CategoryCase> {};

// "Empty Disc" and "Unnamed Disc" are expected whichever box is ticked, even when the box selects
// no names at all.
TEST_P(GenerationCategoryTest, EachCategoryAloneGivesOnlyItsNames) {
    open();
    check({GetParam().box});
    useDebugFile(work / "debug.txt");
    dialog->OnGo();
    std::vector<std::string> expected = {"Empty Disc", "Unnamed Disc"};
    if (std::string_view(GetParam().box) == "checkPlaylist")
        for (const auto& title : playlistTitlesInPassOrder())
            expected.push_back(title);
    expected.insert(expected.end(), GetParam().names.begin(), GetParam().names.end());
    EXPECT_EQ(readFile(work / "debug.txt"), lines(expected));
    ASSERT_EQ(messages.shown.size(), 1u) << messages.shown[0].text;
    // rfind with position 0 can match only at the start, so this tests for a prefix. The same
    // idiom is used further down.
    EXPECT_EQ(messages.shown[0].text.rfind("Generation finished.\n", 0), 0u);
}

// "None" ticks the rules box, which chooses no category, and so leaves the two fixed names alone.
// "Jazz" is listed under Album and missing from Genre because of the empty field in row 3.
INSTANTIATE_TEST_SUITE_P(
    Categories, GenerationCategoryTest,
    testing::Values(CategoryCase{"Playlist", "checkPlaylist", {}},
                    CategoryCase{
                        "Track", "checkTrack", {"Song A", "AC/DC Song", "Caf\xC3\xA9 <Live>"}},
                    CategoryCase{"Artist", "checkArtist", {"Artist X", "AC/DC", "Artist X"}},
                    CategoryCase{"Album", "checkAlbum", {"Album Y", "Back & Black", "Jazz"}},
                    CategoryCase{"Genre", "checkGenre", {"Rock", "Rock"}},
                    CategoryCase{"None", "checkRegexps", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenerationTest, ExistingFilesAreSkippedAndRulesRewriteWhatIsWritten) {
    // The slash of "AC/DC" becomes a space in the file name, so this file is the one that name
    // would make.
    drive.addOutputFile("AC DC.wav");
    work.write("rules.txt", "s/&/and/g\ns/Black/Blue/\n");
    open();
    files.choose(work / "rules.txt");
    dialog->OnBrowseRuleFile();
    // The rules apply in file order: "Back & Black" becomes "Back and Black" and then "Back and
    // Blue". Names that match no rule pass through unchanged.
    check({"checkArtist", "checkAlbum", "checkRegexps"});
    useDebugFile(work / "debug.txt");
    dialog->OnGo();
    EXPECT_EQ(readFile(work / "debug.txt"),
              lines({"Empty Disc", "Unnamed Disc", "Artist X", "Album Y", "AC/DC - EXISTS",
                     "Back and Blue", "Artist X", "Jazz"}));

    // With Always Replace the same name loses its EXISTS mark. The second listing holds nothing of
    // the first, which shows that a pass starts the debug file afresh.
    control<QCheckBox>("checkAlwaysReplace")->setChecked(true);
    dialog->OnGo();
    EXPECT_EQ(readFile(work / "debug.txt"),
              lines({"Empty Disc", "Unnamed Disc", "Artist X", "Album Y", "AC/DC", "Back and Blue",
                     "Artist X", "Jazz"}));
    // Both passes report 8 names, so one marked EXISTS still counts as written to the listing.
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>(2, "Generation finished.\n8 names written to " +
                                                 (work / "debug.txt").string()));
}

// The rate, channel count and bits of a WAV file, and whether its audio moves.
struct WaveInfo {
    // These stay zero when the file is too short or has no RIFF/WAVE header, so a comparison with
    // a real format then fails.
    int rate = 0, channels = 0, bits = 0;
    bool audible = false;
};

// Walks the chunks of the file instead of assuming fixed offsets, so extra chunks before the
// samples do no harm.
WaveInfo inspectWave(const std::filesystem::path& path) {
    const std::string bytes = readFile(path);
    WaveInfo info;
    // 44 bytes is the smallest usual header: 12 for RIFF and WAVE, 24 for a plain "fmt " chunk and
    // 8 for the head of "data".
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return info;
    // WAV numbers are little-endian. The casts keep bytes of 0x80 and above from turning negative
    // where char is signed: 11 2B reads as 0x2B11 = 11025.
    const auto u16 = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(bytes[at]) |
                                static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    const auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
    };
    // The first chunk follows the 12-byte RIFF header. The condition makes sure a whole chunk
    // head, 4 bytes of id and 4 of size, can be read.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = u32(at + 4);
        // Offsets count from the chunk's id, so its 8-byte head is included: channels lie 2 bytes
        // into the body, the rate 4 and the bits 14. This chunk must come before "data", whose
        // loop takes its step from info.bits.
        if (id == "fmt ") {
            info.channels = u16(at + 10);
            info.rate = static_cast<int>(u32(at + 12));
            info.bits = u16(at + 22);
        } else if (id == "data") {
            // The end is held to the file's real length, so a size field larger than the file does
            // not lead past the bytes read.
            const std::size_t end = std::min<std::size_t>(bytes.size(), at + 8 + size);
            int low = 255, high = 0;
            // Steps one sample at a time, 1 byte for 8 bits and 2 for 16. Channels are not told
            // apart; one range covers them both.
            for (std::size_t i = at + 8; i < end; i += static_cast<std::size_t>(info.bits / 8)) {
                // 8-bit samples are unsigned around 128. For signed 16-bit ones the high byte is
                // enough, and flipping its top bit puts it on the same scale: 0x0000 gives 128,
                // 0x8000 gives 0 and 0x7FFF gives 255.
                const int value = info.bits == 8 ? static_cast<unsigned char>(bytes[i])
                                                 : static_cast<unsigned char>(bytes[i + 1]) ^ 0x80;
                low = std::min(low, value);
                high = std::max(high, value);
            }
            // Silence stays near one value, while a swing from 110 to 140 gives 30 and counts as
            // sound. With no samples the difference is 0 - 255, so the result is false.
            info.audible = high - low > 20;
        }
        // RIFF pads a chunk of odd size with one byte that the size does not count: a size of 5
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return info;
}

// A set makes comparisons independent of directory order. Names starting with a dot are included,
// so leftover temporary files show up too.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Two fixed names, three titles and three artists make 8 names handed over. "Artist X" occurs
// twice and is spoken once, which leaves 7 files.
TEST_F(GenerationTest, WaveModeSpeaksEveryDistinctFileNameInTheChosenFormat) {
    open();
    check({"checkArtist", "checkTrack"});
    auto* formats = control<QComboBox>("comboFormat");
    formats->setCurrentIndex(5); // "11kHz 8 Bit Stereo"
    // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the
    // test sends it itself.
    emit formats->activated(5);
    dialog->OnGo();
    // The summary offers the output folder; its button opens it.
    ASSERT_EQ(messages.texts(),
              std::vector<std::string>{"Generation finished.\n"
                                       "Names handed over: 8\n"
                                       "Files written: 7\n"
                                       "Skipped because they existed: 0\n"
                                       "Spoken once for several names: 1\n"
                                       "Failed: 0\n"
                                       "All files are written to disk.\n\n"
                                       "OK: Open Output Folder."});
    EXPECT_EQ(messages.shown[0].style, MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONINFORMATION);
    EXPECT_EQ(openedFolders, std::vector<std::filesystem::path>{device.outputDir});
    // Characters a file name cannot carry turn into one space each. "<Live>" after a space
    // therefore gives two spaces before "Live" and one before ".wav".
    EXPECT_EQ(
        filesIn(drive.outputDir()),
        (std::set<std::string>{"Empty Disc.wav", "Unnamed Disc.wav", "Song A.wav", "Artist X.wav",
                               "AC DC Song.wav", "AC DC.wav", "Caf\xC3\xA9  Live .wav"}));
    for (const auto& name : filesIn(drive.outputDir())) {
        const WaveInfo wave = inspectWave(drive.outputDir() / name);
        EXPECT_EQ(wave.rate, 11025) << name;
        EXPECT_EQ(wave.channels, 2) << name;
        EXPECT_EQ(wave.bits, 8) << name;
        EXPECT_TRUE(wave.audible) << name;
    }

    // Without Always Replace a second pass leaves every file as it was.
    const auto before = std::filesystem::last_write_time(drive.outputDir() / "AC DC.wav");
    dialog->OnGo();
    EXPECT_EQ(std::filesystem::last_write_time(drive.outputDir() / "AC DC.wav"), before);
    messages.setNextAnswer(MessageAnswer::Cancel);
    dialog->OnGo();
    // The repeated "Artist X" now counts as skipped, not as spoken once for several names, because
    // its file is there already: 8 skipped and 0 merged.
    EXPECT_EQ(messages.texts().back(), "Generation finished.\nNames handed over: 8\n"
                                       "Files written: 0\nSkipped because they existed: 8\n"
                                       "Spoken once for several names: 0\nFailed: 0\n"
                                       "All files are written to disk.\n\n"
                                       "OK: Open Output Folder.");
    // The first two passes each opened the folder, and the third was answered with Cancel.
    EXPECT_EQ(openedFolders.size(), 2u) << "Cancel opens nothing";
}

// Another pass (a command, another window) holds the output folder: Go
// says which pass, and makes nothing.
TEST_F(GenerationTest, GoOnAFolderAnotherPassHoldsSaysWhichPassHoldsIt) {
    drive.writeDatabaseLines({"1\tOne"});
    // The lock is taken on the folder's identity and stays held until the end of the test. It
    // belongs to this very process, which is why the message is expected to carry getpid().
    const PassLock other = PassLock::take(FolderIdentity::of(drive.outputDir()));
    ASSERT_TRUE(other.taken());
    open();
    check({"checkTrack"});
    dialog->OnGo();
    ASSERT_EQ(messages.texts().size(), 1u) << testing::PrintToString(messages.texts());
    const std::string text = messages.texts()[0];
    EXPECT_EQ(text.rfind("Another pass is making the prompts in " + device.outputDir + " (", 0), 0u)
        << text;
    EXPECT_NE(text.find(", process " + std::to_string(::getpid()) + ", started "),
              std::string::npos)
        << text;
    EXPECT_EQ(messages.shown[0].style, MB_ICONWARNING);
    EXPECT_TRUE(std::filesystem::is_empty(drive.outputDir()));
}

// Two cases in one dialog: a folder that does not exist, which the pass must not create, and an
// empty field.
TEST_F(GenerationTest, AnOutputFolderThatIsNotThereStopsThePassBeforeItStarts) {
    device.outputDir = (work / "no-such-folder").string();
    drive.writeDatabaseLines({"1\tOne"});
    open();
    check({"checkTrack"});
    dialog->OnGo();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Output directory " + device.outputDir +
                                                         " is not an existing folder"});
    EXPECT_FALSE(std::filesystem::exists(work / "no-such-folder"));

    control<QLineEdit>("editOutput")->clear();
    dialog->OnGo();
    EXPECT_EQ(messages.texts().back(), "Must specify output directory");
    // An empty folder joined to "/" and a file name would point at the root of the file system, so
    // that is where a stray file would be.
    EXPECT_FALSE(std::filesystem::exists("/Empty Disc.wav"));
}

// A name the catalogue should never hold still makes one file in the output
// folder, and a control character cannot cut its name short.
// A name the file system refuses does not hide among the counts: the
// summary box lists each failed name, its file and the reason.
TEST_F(GenerationTest, TheSummaryListsEachFailedNameWithItsFileAndReason) {
    // 300 characters are more than the 255 bytes that common Linux file systems allow in one file
    // name, so creating this file fails.
    const std::string tooLong(300, 'x');
    drive.writeDatabaseLines({"1\tFine\tArtist", "2\t" + tooLong + "\tArtist"});
    open();
    check({"checkTrack"});
    dialog->OnGo();
    ASSERT_FALSE(messages.shown.empty());
    const auto& summary = messages.shown.back();
    EXPECT_NE(summary.text.find("Failed: 1"), std::string::npos) << summary.text;
    EXPECT_NE(summary.text.find("Show Details... lists each name that failed and why."),
              std::string::npos)
        << summary.text;
    // The details shorten both the name and its file name to 200 characters and add an ellipsis,
    // here as its three UTF-8 bytes.
    const std::string quoted = tooLong.substr(0, 200) + "\xE2\x80\xA6";
    EXPECT_EQ(summary.details.rfind("\"" + quoted + "\" (" + quoted + "): ", 0), 0u)
        << summary.details;
    EXPECT_NE(summary.details.find("too long"), std::string::npos) << summary.details;
    // One line end means one entry: the single failure is listed once. The check after it shows
    // that the other track was still made.
    EXPECT_EQ(std::count(summary.details.begin(), summary.details.end(), '\n'), 1);
    EXPECT_TRUE(std::filesystem::exists(drive.outputDir() / "Fine.wav"));
}

TEST_F(GenerationTest, ControlCharactersInANameBecomeSpacesInItsFileName) {
    // C1 controls in UTF-8 too (U+009B starts an escape sequence on a terminal).
    static constexpr char kLine[] = "1\tNul\0Inside\x01X\x7F\r\n2\tC1\xC2\x9B" "31m\xC2\x85z\r\n";
    // The length is passed because the text holds a NUL, at which a plain C string would end; the
    // 1 taken off is the literal's own terminator. The literal is split after \x9B since the
    // digits "31" would otherwise be read as part of that hex escape.
    drive.writeDatabase(std::string(kLine, sizeof kLine - 1));
    open();
    check({"checkTrack"});
    dialog->OnGo();
    // Each control character becomes one space, the two-byte C1 ones included: C2 9B and C2 85
    // give "C1 31m z", not two spaces apiece.
    EXPECT_EQ(filesIn(drive.outputDir()),
              (std::set<std::string>{"Empty Disc.wav", "Unnamed Disc.wav", "Nul Inside X .wav",
                                     "C1 31m z.wav"}));
}

TEST_F(GenerationTest, CancelEndsThePassBetweenNamesLeavingOnlyCompleteFiles) {
    writeFortyTracks();
    open();
    check({"checkTrack"});
    // Queued before OnGo() and run when the pass first handles events, by which time the progress
    // window can be found as a child of the dialog.
    QTimer::singleShot(0, [this] {
        if (auto* progress = dialog->findChild<CGenerateDlg*>())
            progress->findChild<QPushButton*>("buttonCancel")->click();
    });
    // What the time-left line says, each change once.
    std::vector<std::string> stages;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* progress = dialog->findChild<CGenerateDlg*>()) {
            const std::string text =
                progress->findChild<QLabel*>("labelTimeLeft")->text().toStdString();
            if (stages.empty() || stages.back() != text)
                stages.push_back(text);
        }
    });
    // An interval of 0 fires whenever the event loop is otherwise idle, so that even short-lived
    // stages are seen.
    watcher.start(0);
    dialog->OnGo();
    watcher.stop();
    // The names being spoken are finished first, then the drive is written.
    const auto writing = std::find(stages.begin(), stages.end(), "Writing to the drive...");
    EXPECT_NE(writing, stages.end()) << testing::PrintToString(stages);
    // The search starts at the writing stage, so it fails if the window goes back to the speaking
    // stage after writing has begun.
    EXPECT_EQ(std::find(writing, stages.end(), "Finishing the names being spoken..."),
              stages.end())
        << testing::PrintToString(stages);
    EXPECT_EQ(stages.back(), "Cancelled.") << testing::PrintToString(stages);
    const auto made = filesIn(drive.outputDir());
    // Names already being spoken are completed, hence at least one file; fewer than 42 shows that
    // the cancel cut the pass short.
    EXPECT_GE(made.size(), 1u);
    EXPECT_LT(made.size(), 42u);
    for (const auto& name : made) {
        EXPECT_NE(name[0], '.') << "a temporary file was left behind: " << name;
        EXPECT_TRUE(inspectWave(drive.outputDir() / name).audible) << name;
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.texts()[0].rfind("Generation cancelled.\nNames handed over: ", 0), 0u)
        << messages.texts()[0];
    EXPECT_NE(messages.texts()[0].find("\nFiles written: " + std::to_string(made.size()) + "\n"),
              std::string::npos)
        << messages.texts()[0];
}

// What the progress window shows while a pass runs, as a screen reader reads it.
TEST_F(GenerationTest, TheProgressWindowShowsABarTheCountAndTheTimeLeft) {
    writeFortyTracks();
    // A rule that takes 30 ms a name makes the pass last past the half
    // second an estimate waits for, however fast the machine.
    work.write("slow.txt", "s/^(Track.*)$/select(undef, undef, undef, 0.03); $1/e\n");
    open();
    // The rule matches the 40 "Track number" titles, not the two fixed names, and puts the title
    // back unchanged. One after another they take 40 × 30 ms = 1.2 s.
    files.choose(work / "slow.txt");
    dialog->OnBrowseRuleFile();
    check({"checkTrack", "checkRegexps"});
    std::vector<std::string> counts, timesLeft;
    int barValue = -1;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* progress = dialog->findChild<CGenerateDlg*>();
        // Ticks that come before the window exists or is visible are ignored, so only what a user
        // could see is recorded.
        if (progress == nullptr || !progress->isVisible())
            return;
        auto* count = progress->findChild<QLabel*>("labelCount");
        auto* left = progress->findChild<QLabel*>("labelTimeLeft");
        auto* bar = progress->findChild<QProgressBar*>("progressBar");
        ASSERT_TRUE(count && left && bar);
        EXPECT_EQ(bar->accessibleName(), "Progress");
        EXPECT_EQ(count->accessibleName(), "Names done");
        EXPECT_EQ(left->accessibleName(), "Time left");
        counts.push_back(count->text().toStdString());
        timesLeft.push_back(left->text().toStdString());
        // Keeps the highest value seen. Starting from -1, it also fails the later check if the bar
        // was never sampled.
        barValue = std::max(barValue, bar->value());
    });
    watcher.start(50);
    dialog->OnGo();
    ASSERT_FALSE(counts.empty());
    EXPECT_NE(counts.back().find(" of 42 names"), std::string::npos) << counts.back();
    // How far in names, nothing of the database's bytes.
    for (const std::string& count : counts)
        EXPECT_TRUE(count.ends_with(" of 42 names")) << count;
    EXPECT_GT(barValue, 0);
    // One estimate among the samples is enough, because early ones are taken before there is
    // anything to estimate from.
    EXPECT_NE(std::find_if(timesLeft.begin(), timesLeft.end(),
                           [](const std::string& t) {
                               return t.rfind("About ", 0) == 0 || t.rfind("Less than", 0) == 0;
                           }),
              timesLeft.end());
}

TEST_F(GenerationTest, AQuitRequestEndsThePassAndThenTheProgram) {
    writeFortyTracks();
    open();
    check({"checkTrack"});
    useDebugFile(work / "debug.txt");
    // Only the pass may end the event loop here, not a window closing.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, [this] {
        // Queued from inside the running event loop just before OnGo(), so the quit arrives while
        // the pass handles events. The pass has to stop and also hand the request on, or exec()
        // below would keep running until the guard ends it with 1.
        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
        dialog->OnGo();
    });
    QTimer guard; // ends the loop should the request be lost; gone with the test
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the request to quit was lost";
    // The setting belongs to the whole application, so it is put back for the tests that follow.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    const std::string written = readFile(work / "debug.txt");
    EXPECT_LT(std::count(written.begin(), written.end(), '\n'), 42) << "the pass did not stop";
    EXPECT_TRUE(messages.shown.empty());
}

// The steps build on one another in a single dialog, each clearing the way to the next failure.
// One message per Go makes four in total.
TEST_F(GenerationTest, FailuresBeforeThePassStopItWithTheirMessage) {
    open();
    check({"checkTrack"});

    control<QCheckBox>("checkDebugOutput")->setChecked(true);
    dialog->OnGo();
    EXPECT_EQ(messages.texts().back(), "Must specify debug output file");
    EXPECT_EQ(messages.shown.back().style, MB_OK);

    control<QLineEdit>("editDebugFile")->setText("no-such-folder/debug.txt");
    dialog->OnGo();
    EXPECT_EQ(messages.texts().back(),
              "Unable to open debug output file no-such-folder/debug.txt: No such file or directory");
    EXPECT_EQ(messages.shown.back().style, MB_ICONWARNING);

    // With Debug Output still on, the bad debug path would stop the pass before the database is
    // looked at.
    control<QCheckBox>("checkDebugOutput")->setChecked(false);
    control<QLineEdit>("editDatabase")
        ->setText(QString::fromStdString((work / "gone.db").string()));
    dialog->OnGo();
    EXPECT_EQ(messages.texts().back(), "Unable to open " + (work / "gone.db").string());
    EXPECT_EQ(messages.shown.back().style, MB_ICONWARNING);

    control<QLineEdit>("editDatabase")->clear();
    dialog->OnGo();
    EXPECT_EQ(messages.texts().back(), "Unable to open ");
    EXPECT_EQ(messages.texts().size(), 4u);
    EXPECT_TRUE(std::filesystem::is_empty(drive.outputDir()));
}

TEST_F(GenerationTest, DebugOutputOffLeavesAChosenDebugFileUntouched) {
    work.write("debug.txt", "kept\n");
    open();
    useDebugFile(work / "debug.txt");
    // The path stays in its field; just the box is cleared. The output folder set next does not
    // exist, so Go has nowhere to put audio either.
    control<QCheckBox>("checkDebugOutput")->setChecked(false);
    control<QLineEdit>("editOutput")->setText(QString::fromStdString((work / "nowhere").string()));
    dialog->OnGo();
    EXPECT_EQ(readFile(work / "debug.txt"), "kept\n");
}

TEST_F(GenerationTest, LostDebugLinesAreReportedOnceAtTheEndOfThePass) {
    open();
    check({"checkTrack", "checkArtist"});
    // /dev/full opens normally on Linux but refuses written data with "no space left". Eight names
    // are lost, yet one message is expected, and it replaces the usual summary.
    useDebugFile("/dev/full");
    dialog->OnGo();
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Error writing full: No space left on device"});
}

TEST_F(GenerationTest, ABrokenPassIsReportedOnceAtItsEnd) {
    open();
    check({"checkTrack"});
    // This file opens, but reading from its start fails because nothing is mapped at address 0. It
    // gives a read error in the middle of a pass, not a failure to open.
    control<QLineEdit>("editDatabase")->setText("/proc/self/mem");
    useDebugFile("/dev/full");
    dialog->OnGo();
    ASSERT_EQ(messages.shown.size(), 1u);
    // Both failures share one box, the database first and the debug file second.
    EXPECT_EQ(messages.shown[0].text, "Error reading /proc/self/mem: Input/output error\n"
                                      "Error writing full: No space left on device");
    EXPECT_EQ(messages.shown[0].style, MB_ICONWARNING);
}

// Paths typed or chosen with "..." are as good as a found drive's: the
// profile index beside the database gives the playlist titles.
TEST_F(GenerationTest, ChosenPathsBesideAProfileIndexGiveThePlaylistTitles) {
    device = {}; // no drive found
    open();
    files.choose(drive.databasePath());
    control<QPushButton>("buttonDatabaseFile")->click();
    files.choose(drive.outputDir());
    control<QPushButton>("buttonOutputDir")->click();
    EXPECT_EQ(control<QLineEdit>("editDatabase")->text().toStdString(),
              drive.databasePath().string());
    EXPECT_EQ(control<QLineEdit>("editOutput")->text().toStdString(), drive.outputDir().string());
    // Checked before useDebugFile(), which goes through a file dialog as well.
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[0].filter, "Track Databases (artist.db *.db);;All Files (*)");
    check({"checkPlaylist"});
    useDebugFile(work / "debug.txt");
    dialog->OnGo();
    EXPECT_EQ(readFile(work / "debug.txt"),
              lines({"Empty Disc", "Unnamed Disc"}) + lines(playlistTitlesInPassOrder()));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0].find("skipped"), std::string::npos) << messages.texts()[0];
}

// Playlist ticked without a known profile: the summary says why no playlist
// title was made.
TEST_F(GenerationTest, TheSummarySaysWhyPlaylistTitlesWereSkipped) {
    // Both sources of the active profile are taken away: the folder in `device` and the index
    // beside the database.
    device.profileDir.clear(); // the paths as typed by hand: no drive found
    std::filesystem::remove(drive.root() / "Profiles" / "Profiles.ini");
    open();
    check({"checkPlaylist"});
    useDebugFile(work / "debug.txt");
    dialog->OnGo();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0],
              "Generation finished.\n2 names written to " + (work / "debug.txt").string() +
                  "\nPlaylist titles were skipped: "
              "they are read from the active profile of a drive labelled DUZOVI, and no such "
              "drive was found or named, nor is there a Profiles/Profiles.ini in the database's "
              "folder.");

    // Emptied so that the counts below cover the second pass alone.
    messages.shown.clear();
    // Found, but its index names no profile. (Its output folder is on it: one
    // that led elsewhere would be refused.)
    device.root = drive.root().string() + "/";
    // The dialog is opened anew to take up the changed device. The index file was deleted above,
    // and a drive whose index is gone gets the same "names no active profile" message.
    reopen();
    check({"checkPlaylist"});
    dialog->OnGo();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("Playlist titles were skipped: " + device.root +
                                       "Profiles/Profiles.ini names no active "
                                       "profile.\n\nOK: Open Output Folder."),
              std::string::npos)
        << messages.texts()[0];
}

// The drive's TTS is a link to the user's own music: Go writes nothing
// there and says why. Once the user types into the Output Directory field
// the folder is theirs, link and all.
TEST_F(GenerationTest, ADrivesOutputFolderLeadingOffTheDriveIsRefusedUntilTheUserTypesIt) {
    // The track is named after the file already in the music folder, and Always Replace is ticked
    // below, so a pass that followed the link would overwrite that file.
    drive.writeDatabaseLines({"1\tRock"});
    const std::filesystem::path music = work / "music";
    work.write("music/Rock.wav", "mine");
    // The real folder has to go first, as a link cannot be created over an existing entry.
    std::filesystem::remove_all(drive.outputDir());
    std::filesystem::create_directory_symlink(music, drive.outputDir());
    device.root = drive.root().string() + "/";
    open();
    check({"checkTrack", "checkAlwaysReplace"});
    dialog->OnGo();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0].rfind("Nothing was written: the drive's output folder " +
                                            device.outputDir + " leads outside the drive " +
                                            device.root + " (to " + music.string() + ")",
                                        0),
              0u)
        << messages.texts()[0];
    EXPECT_NE(messages.texts()[0].find("type or choose the folder in the Output Directory field"),
              std::string::npos);
    EXPECT_EQ(filesIn(music), std::set<std::string>{"Rock.wav"});
    EXPECT_EQ(readFile(music / "Rock.wav"), "mine");

    auto* output = control<QLineEdit>("editOutput");
    // Key events matter here: Qt reports them as edits by the user, which setText() does not do.
    // Selecting the old text first makes the typing replace it.
    output->selectAll();
    QTest::keyClicks(output, QString::fromStdString(drive.outputDir().string()));
    dialog->OnGo();
    EXPECT_EQ(messages.texts().size(), 2u);
    // The folder is the same as before, now typed by the user. Always Replace is still on, so
    // "Rock" is written over the old file and counts along with the two fixed names.
    EXPECT_NE(messages.texts().back().find("Files written: 3"), std::string::npos)
        << messages.texts().back();
    EXPECT_EQ(filesIn(music),
              (std::set<std::string>{"Empty Disc.wav", "Rock.wav", "Unnamed Disc.wav"}));
}

} // namespace
