/*
 * Checks the list of names a pass would speak, together with the state of the prompt each name has
 * in the output folder. A catalogue is opened first, then filled in slices from the playlists and
 * the database. Each row keeps the name as written, its text after the rules, its file name and a
 * count. New rules respell rows already read, also in slices, and the prompt states follow the new
 * text. The later tests add a saved record of how prompts were made, from which the catalogue
 * tells current, changed, edited and foreign files apart and finds the prompts no name needs any
 * more.
 */
#include "generate/NameCatalogue.h"

#include "device/FolderIdentity.h"
#include "generate/PassLock.h"
#include "generate/PromptFingerprint.h"
#include "model/UserTexts.h"

#include "RecordingMessageBox.h"
#include "SampleDriveFixture.h"

#include "common/Hash64.h"
#include "speech/AudioFormatTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <tuple>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// The flags are positional. The tests below rely on the second being tracks and the third artists.
constexpr CategoryFlags kAll{true, true, true, true, true};

// A row as the tests compare it.
using Seen = std::tuple<std::string, std::string, std::string, std::string, std::string, int>;

// Flattens the rows in catalogue order, so a comparison also checks the order. The fields are
// kind, name as written, name after the rules, file name, prompt column and count.
std::vector<Seen> rowsOf(const NameCatalogue& names) {
    std::vector<Seen> rows;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto row = names.row(i);
        rows.emplace_back(std::string(nameKindWord(row.kind)),
                          std::string(row.asWritten), std::string(row.afterRules),
                          std::string(row.fileName), promptColumnText(row), int(row.count));
    }
    return rows;
}

// Stands in for pronunciation rules. It changes ASCII letters only, by the fixed distance of 32
// ('a' 97 to 'A' 65), so the bytes of UTF-8 characters pass through untouched.
std::string shout(const std::string& text) {
    std::string loud = text;
    for (char& c : loud)
        c = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
    return loud;
}

class NameCatalogueTest : public ::testing::Test {
protected:
    // No render settings are given here, so these catalogues have nothing to compare a recorded
    // prompt with; judged() further down adds them.
    NameSources sources(CategoryFlags categories = kAll) const {
        return {drive.databasePath().string(), drive.profileDir(), categories,
                drive.outputDir().string(), std::nullopt};
    }

    SampleDrive drive;
    RecordingMessageBox messages;
};

TEST_F(NameCatalogueTest, ListsEachKindAndNameOnceWithItsCountFileAndPrompt) {
    // The first column is not listed as a name. The last line holds the byte E9 for an accented
    // letter, which the catalogue lists as the UTF-8 pair C3 A9. The same line ends after the
    // artist, so it adds no album and no genre.
    drive.writeDatabaseLines({
        "1\tSong\tAC/DC\tRecord\tPop",
        "2\tOther\tAC/DC\tRecord\tRock",
        "3\tSong\tSinger\tSinger\tPop",
        "4\tCaf\xE9\tSinger",
    });
    drive.addPlaylist("Road Trip.pbx", "Road Trip");
    drive.addOutputFile("Song.wav");
    // Differs from the expected "AC DC.wav" in letter case only. It still counts as that name's
    // prompt, and the prompt column then adds the name the file really has.
    drive.addOutputFile("ac dc.WAV");
    std::filesystem::create_directory(drive.outputDir() / "Pop.wav"); // not a prompt
    NameCatalogue names(sources(), {}, messages, passReportText);
    ASSERT_TRUE(names.open());
    // Slices of one name make the fill stop and resume after each name, which would show a state
    // lost between calls.
    while (!names.fillSome(1)) {
    }
    // Rows stand in order of first appearance, and a repeat only raises the count. Names are kept
    // apart by kind, so Singer has one row as an artist, counted twice, and another as an album.
    const std::vector<Seen> expected = {
        {"Empty Disc", "Empty Disc", "Empty Disc", "Empty Disc.wav", "missing", 1},
        {"Unnamed Disc", "Unnamed Disc", "Unnamed Disc", "Unnamed Disc.wav", "missing", 1},
        {"Playlist", "Road Trip", "Road Trip", "Road Trip.wav", "missing", 1},
        {"Track", "Song", "Song", "Song.wav", "elsewhere", 2},
        {"Artist", "AC/DC", "AC/DC", "AC DC.wav", "elsewhere as ac dc.WAV", 2},
        {"Album", "Record", "Record", "Record.wav", "missing", 2},
        {"Genre", "Pop", "Pop", "Pop.wav", "missing", 2},
        {"Track", "Other", "Other", "Other.wav", "missing", 1},
        {"Genre", "Rock", "Rock", "Rock.wav", "missing", 1},
        {"Artist", "Singer", "Singer", "Singer.wav", "missing", 2},
        {"Album", "Singer", "Singer", "Singer.wav", "missing", 1},
        {"Track", "Caf\xC3\xA9", "Caf\xC3\xA9", "Caf\xC3\xA9.wav", "missing", 1},
    };
    EXPECT_EQ(rowsOf(names), expected);
    // Every name read counts, repeats included: two opening names, one playlist, four names from
    // each of the first three lines and two from the last, 2 + 1 + 12 + 2 = 17. The counts in the
    // rows above add up to the same number.
    EXPECT_EQ(names.namesRead(), 17u);
    EXPECT_TRUE(messages.shown.empty());
}

// The list holds exactly the distinct names a pass hands over, for every
// choice of categories.
TEST_F(NameCatalogueTest, ReadsWhatAPassReads) {
    // Uneven lines on purpose: one without a tab, one with empty fields and a field too many. What
    // they yield is not written out here, since the pass itself supplies the expectation.
    drive.writeDatabaseLines({"1\tA\tB\tC\tD", "2\tA\tE", "x", "3\t\t\tF\tG\tH"});
    drive.addPlaylist("One.pbx", "Title");
    drive.addPlaylistFile("none.pbx", "[playlist]\r\n");
    for (const CategoryFlags flags :
         {kAll, CategoryFlags{}, CategoryFlags{true, false, false, false, false},
          CategoryFlags{false, false, true, false, true}}) {
        std::map<std::pair<NameKind, std::string>, int> handedOver;
        // The pass reads the database through a stream of its own, opened anew for each set of
        // flags, so each round starts at the first line.
        auto database = TextFile::openForReading(drive.databasePath());
        GenerationPass pass(
            database.stream(), drive.databasePath(), drive.profileDir(), flags,
            [&](NameKind kind, const std::string& name) {
                ++handedOver[{kind, name}];
            },
            messages);
        while (pass.Step() == GenerationPass::StepResult::Continue) {
        }
        NameCatalogue names(sources(flags), {}, messages, passReportText);
        ASSERT_TRUE(names.open());
        // The slice is far larger than the list, so a single call reaches the end, which filled()
        // then confirms.
        names.fillSome(1000);
        ASSERT_TRUE(names.filled());
        // Counts are assigned here but added up for the pass. A name wrongly listed in two rows
        // would therefore show too low a count and fail the comparison.
        std::map<std::pair<NameKind, std::string>, int> listed;
        for (std::size_t i = 0; i < names.size(); ++i)
            listed[{names.row(i).kind, std::string(names.row(i).asWritten)}] =
                int(names.row(i).count);
        EXPECT_EQ(listed, handedOver);
    }
}

TEST_F(NameCatalogueTest, SpellsEachNameThroughTheRulesItIsGiven) {
    drive.writeDatabaseLines({"1\tsong\tsinger", "2\tSONG\tsinger"});
    NameCatalogue names(sources({false, true, true, false, false}), shout, messages, passReportText);
    ASSERT_TRUE(names.open());
    names.fillSome(100);
    // The two opening names are listed whatever the flags say and take rows 0 and 1. Then come
    // song, singer and SONG as rows 2 to 4, while the second singer only raises a count. Rows are
    // told apart by the name as written, so song and SONG stay separate although the rules make
    // them the same text.
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names.row(2).asWritten, "song");
    EXPECT_EQ(names.row(2).afterRules, "SONG");
    EXPECT_TRUE(names.row(2).changedByRules());
    EXPECT_EQ(names.row(4).asWritten, "SONG");
    EXPECT_FALSE(names.row(4).changedByRules());
}

// New rules reach the rows already read through respellSome, and the rows
// read afterwards at once, even when they change in the middle of a fill.
TEST_F(NameCatalogueTest, NewRulesRespellEveryRow) {
    std::vector<std::string> lines;
    for (int i = 0; i < 50; ++i)
        lines.push_back(std::to_string(i) + "\tname " + std::to_string(i));
    drive.writeDatabaseLines(lines);
    NameCatalogue names(sources({false, true, false, false, false}), {}, messages, passReportText);
    ASSERT_TRUE(names.open());
    // Leaves three groups of rows: 20 read without rules, 10 read under shout, and the remaining
    // 22 read only after the last change of rules.
    names.fillSome(20);
    names.setSubstitute(shout);
    names.fillSome(10);
    // The rows read under shout are up to date, but the first 20 still carry their old spelling.
    EXPECT_FALSE(names.respelled());
    // The rules change again before the respelling for shout has begun, so respellSome has to
    // bring rows of two older spellings up to date.
    names.setSubstitute([](const std::string& text) { return text + "!"; });
    while (!names.respellSome(7)) {
    }
    names.fillSome(1000);
    // The 50 tracks and the two opening names. Each row must be its written name plus "!". A
    // result such as "NAME 3!" would mean that new rules had been applied to already respelled
    // text instead of the name as written.
    ASSERT_EQ(names.size(), 52u);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names.row(i).afterRules, std::string(names.row(i).asWritten) + "!") << i;
}

TEST_F(NameCatalogueTest, FillsInSlicesWithACount) {
    drive.writeDatabaseLines({"1\tA", "2\tB", "3\tC"});
    NameCatalogue names(sources({false, true, false, false, false}), {}, messages, passReportText);
    ASSERT_TRUE(names.open());
    // Known as soon as the catalogue is open, before any name is read: three tracks and the two
    // opening names. A progress display can therefore start with its total.
    EXPECT_EQ(names.namesExpected(), 5u);
    EXPECT_FALSE(names.fillSome(3));
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names.namesRead(), 3u);
    // By now 3 + 2 = 5 names have been asked for, which is all there are, yet the call returns
    // false. The end is only reported by the next call, so callers must loop on the result and not
    // on the count.
    EXPECT_FALSE(names.fillSome(2));
    EXPECT_TRUE(names.fillSome(1));
    EXPECT_EQ(names.size(), 5u);
}

TEST_F(NameCatalogueTest, ADatabaseThatCannotBeOpenedIsSaidAndListsNothing) {
    std::filesystem::remove(drive.databasePath());
    // A directory in the file's place cannot be read by any user, root included, which removing
    // read permission would not ensure.
    std::filesystem::create_directory(drive.databasePath());
    NameCatalogue names(sources(), {}, messages, passReportText);
    EXPECT_FALSE(names.open());
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Unable to open " + drive.databasePath().string()});
    EXPECT_EQ(names.size(), 0u);
}

TEST_F(NameCatalogueTest, AnUnreadablePlaylistIsSaidAsAPassSaysItAndTheRestIsListed) {
    drive.writeDatabaseLines({"1\tA"});
    drive.addUnreadablePlaylist("broken.pbx");
    NameCatalogue names(sources(), {}, messages, passReportText);
    ASSERT_TRUE(names.open());
    names.fillSome(100);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Error accessing broken.pbx"});
    // The two opening names and the track A; the broken playlist adds no row.
    EXPECT_EQ(names.size(), 3u);
}

} // namespace

namespace {

// Adds a prompt record to the sample drive. recordAs() only changes the record in memory, so a
// test has to call saveRecord() before it opens a catalogue that should see the entries.
class PromptStateTest : public NameCatalogueTest {
protected:
    // Records the output file `name` as made from `text` with `render`; an
    // edited one is recorded with another size than it has.
    std::filesystem::path recordAs(const std::string& name, const std::string& text,
                                   bool edited = false) {
        const auto file = drive.addOutputFile(name);
        const auto written = std::filesystem::last_write_time(file);
        // The file clock's epoch is not fixed by the standard, so the time is converted to the
        // system clock and kept as nanoseconds from there. It is read from the file just written,
        // so that the entry matches it.
        const auto mtime = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::file_clock::to_sys(written).time_since_epoch())
                               .count();
        // Size 4 and the hash of "RIFF" describe the file as addOutputFile() leaves it. Size 5
        // contradicts the file, which is enough to make it count as edited. The empty last field
        // leaves out the settings text.
        record.put({name, promptFingerprint(text, render), edited ? 5u : 4u, mtime, text,
                    render.voiceTokenId, Hash64::hexOf("RIFF"), ""});
        return file;
    }
    void saveRecord() { record.save(PromptRecord::fileFor(FolderIdentity::of(drive.outputDir()))); }
    NameSources judged() const {
        NameSources result = sources();
        result.render = render;
        return result;
    }

    RenderSettings render{"flite rms", 0, 100, false, {}};
    // Members of the base class are constructed first, so the drive and its output folder exist
    // when the identity is taken.
    PromptRecord record{FolderIdentity::of(drive.outputDir())};
};

TEST_F(PromptStateTest, EachPromptShowsItsStateAndAChangedOneWhatItWasMadeFrom) {
    drive.writeDatabaseLines({"1\tSong\tSinger\tAlbum"});
    // Each file sets up one state. Song was made from the text it has now, Singer from another
    // text, the unnamed disc has a size that contradicts its entry, and Empty Disc has a file but
    // no entry. Album has no file at all.
    recordAs("Song.wav", "Song");
    recordAs("Singer.wav", "The Singer");
    recordAs("unnamed disc.wav", "Unnamed Disc", true);
    drive.addOutputFile("Empty Disc.wav");
    saveRecord();
    NameCatalogue names(judged(), {}, messages, passReportText);
    ASSERT_TRUE(names.open());
    while (!names.fillSome(8)) {
    }
    std::map<std::string, std::string> states;
    for (std::size_t i = 0; i < names.size(); ++i)
        states[std::string(names.row(i).asWritten)] = promptColumnText(names.row(i));
    const std::map<std::string, std::string> expected = {
        {"Empty Disc", "elsewhere"},
        {"Unnamed Disc", "edited as unnamed disc.wav"},
        {"Song", "current"},
        {"Singer", "changed"},
        {"Album", "missing"}};
    EXPECT_EQ(states, expected);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto row = names.row(i);
        if (row.state == PromptState::Changed) {
            // A changed row has to carry its entry, because the explanation below is built from
            // the text and voice stored there.
            ASSERT_NE(row.recorded, nullptr);
            // Recorded without its settings, as an older version did.
            EXPECT_EQ(changedPromptText(*row.recorded, row.afterRules, render,
                                        [](const std::string&) { return std::string("rms"); }),
                      "Made from \"The Singer\" with the voice rms.\nNow different: the text "
                      "(\"Singer\").");
        }
    }
    // The rules now say what the prompt says: current.
    names.setSubstitute([](const std::string& text) {
        // No file is touched. Only the text after the rules changes, to the one the prompt was
        // made from, and respelling has to judge the state again as well.
        return text == "Singer" ? std::string("The Singer") : text;
    });
    while (!names.respellSome(8)) {
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names.row(i).asWritten == "Singer") {
            EXPECT_EQ(names.row(i).state, PromptState::Current);
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

// A changed prompt's tooltip names the voice as the Voice list does and says
// each setting that differs now; the record's settings make that possible.
TEST(ChangedPromptText, SaysWhatDiffersNow) {
    RenderSettings made{"HKEY\\Voices\\flite\\rms", 0, 100, true, {}};
    FormatFromCode(22, made.format);
    // The last field holds the settings as text. With it the message can name the old rate, volume
    // and format; without it, as in the test above, it names only the voice.
    RecordedPrompt prompt{"Bjork.wav", promptFingerprint("Bjork", made), 1, 1, "Bjork",
                          made.voiceTokenId, "", recordedSettingsText(made)};
    const VoiceNameOf voiceName = [](const std::string& id) {
        return id.ends_with("rms") ? std::string("English (America), male, rms")
                                   : std::string("English (America), female, slt");
    };
    // Each case changes the settings, the text or nothing, and gives the ending expected after
    // "Now different:". When text and settings are both the same, the program itself is the only
    // difference left to name.
    const struct {
        const char* what;
        std::function<void(RenderSettings&)> change;
        std::string text;
        const char* differs;
    } cases[] = {
        {"nothing but the program", [](RenderSettings&) {}, "Bjork",
         "how this version of the program speaks."},
        {"text", [](RenderSettings&) {}, "Bjerk", "the text (\"Bjerk\")."},
        {"voice", [](RenderSettings& s) { s.voiceTokenId = "HKEY\\flite\\slt"; }, "Bjork",
         "the voice (English (America), female, slt)."},
        {"rate and volume",
         [](RenderSettings& s) {
             // Two settings changed at once, to check that the differences are joined with "and"
             // in one sentence.
             s.rate = 3;
             s.volume = 50;
         },
         "Bjork", "rate 3 instead of rate 0 and volume 50 instead of volume 100."},
        {"format", [](RenderSettings& s) { FormatFromCode(6, s.format); }, "Bjork",
         "8kHz 16 Bit Mono instead of 22kHz 16 Bit Mono."},
        {"trimming", [](RenderSettings& s) { s.trimAndLevel = true; }, "Bjork",
         "silence trimmed and loudness levelled instead of not trimmed or levelled."},
    };
    for (const auto& c : cases) {
        // Starts from a fresh copy, so the change of one case does not carry over into the next.
        RenderSettings now = made;
        c.change(now);
        const std::string text = changedPromptText(prompt, c.text, now, voiceName);
        // The first sentence is the same for every case because it comes from the record, not from
        // the settings now in force.
        EXPECT_EQ(text, "Made from \"Bjork\" with the voice English (America), male, rms, rate 0, "
                        "volume 100, 22kHz 16 Bit Mono and not trimmed or levelled.\nNow "
                        "different: " +
                            std::string(c.differs))
            << c.what;
    }
}

// Only a prompt this program made, unchanged since, that no name makes any
// more is an orphan; removing orphans leaves every other file.
TEST_F(PromptStateTest, OnlyPromptsTheProgramMadeAreOfferedAsOrphans) {
    drive.writeDatabaseLines({"1\tSong"});
    // Only Gone.wav should be offered. Song.wav still has its name, Replaced.wav contradicts its
    // recorded size, and Foreign.wav was never recorded.
    recordAs("Song.wav", "Song");
    recordAs("Gone.wav", "Gone");
    recordAs("Replaced.wav", "Replaced", true);
    drive.addOutputFile("Foreign.wav");
    // A user's file in the place of a prompt the program made, of the same
    // size and time: only its content tells it from the prompt.
    const auto mine = recordAs("Mine.wav", "Mine");
    const auto madeAt = std::filesystem::last_write_time(mine);
    // The temporary stream is closed at the end of this statement, so the time set next is not
    // overwritten by a late flush. "MINE" has the four bytes of "RIFF", which keeps the size equal
    // too.
    std::ofstream(mine, std::ios::binary | std::ios::trunc) << "MINE";
    std::filesystem::last_write_time(mine, madeAt);
    saveRecord();
    NameCatalogue names(judged(), {}, messages, passReportText);
    ASSERT_TRUE(names.open());
    while (!names.fillSome(8)) {
    }
    // With a kind of names left out, its prompts would look unused: none is offered.
    NameSources withoutGenres = judged();
    withoutGenres.categories.genre = false;
    NameCatalogue some(withoutGenres, {}, messages, passReportText);
    ASSERT_TRUE(some.open());
    while (!some.fillSome(8)) {
    }
    // An empty list alone could mean that there are no orphans; this flag tells that apart from
    // not being able to know.
    EXPECT_FALSE(some.orphansKnown());
    EXPECT_TRUE(some.orphans().empty());

    const auto orphans = names.orphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0]->fileName, "Gone.wav");
    {
        // Not while a pass holds the folder.
        const PassLock pass = PassLock::take(FolderIdentity::of(drive.outputDir()));
        ASSERT_TRUE(pass.taken());
        const OrphanRemoval refused = names.removeOrphans();
        ASSERT_TRUE(refused.heldBy);
        EXPECT_EQ(refused.heldBy->processId, ::getpid());
        EXPECT_EQ(refused.removed, 0u);
        EXPECT_TRUE(std::filesystem::exists(drive.outputDir() / "Gone.wav"));
    }
    const OrphanRemoval removal = names.removeOrphans();
    EXPECT_EQ(removal.removed, 1u);
    EXPECT_TRUE(removal.failures.empty());
    EXPECT_FALSE(std::filesystem::exists(drive.outputDir() / "Gone.wav"));
    for (const char* kept : {"Song.wav", "Replaced.wav", "Foreign.wav", "Mine.wav"})
        EXPECT_TRUE(std::filesystem::exists(drive.outputDir() / kept)) << kept;
    // The catalogue drops the removed file from its own list, with no need to open or fill it
    // again.
    EXPECT_TRUE(names.orphans().empty());
    // The record no longer names the file removed.
    std::optional<RecordProblem> problem;
    const std::string identity = FolderIdentity::of(drive.outputDir());
    // Loaded from disk because the fixture's own record still holds Gone.wav; only the saved file
    // shows what the removal wrote.
    const PromptRecord saved =
        PromptRecord::load(PromptRecord::fileFor(identity), identity, problem);
    EXPECT_EQ(saved.find("Gone.wav"), nullptr);
    EXPECT_NE(saved.find("Song.wav"), nullptr);
}

} // namespace
