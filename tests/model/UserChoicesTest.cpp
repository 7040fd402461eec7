// The model both front ends share: each key of the settings file reaches the
// choice a pass reads, and a drive's own settings and rules are not the user's.
#include "model/SettingsKeys.h"
#include "model/UserChoices.h"

#include "RecordingMessageBox.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvane;
using quorvane::test::RecordingMessageBox;
using quorvane::test::TempDir;

namespace {

// The predicate reads the field of the finished RunOptions that the line should set, so a row
// covers the way from the file through to the pass.
struct KeyCase {
    const char* name;
    const char* line; // one line of the settings file
    std::function<bool(const RunOptions&)> reached;
};

// One key at a time, so a row that fills another choice's field shows.
const KeyCase kKeyCases[] = {
    {"Playlist", "Playlist=1", [](const RunOptions& o) { return o.categories.playlist; }},
    {"Artist", "Artist=1", [](const RunOptions& o) { return o.categories.artist; }},
    {"Album", "Album=1", [](const RunOptions& o) { return o.categories.album; }},
    {"Track", "Track=1", [](const RunOptions& o) { return o.categories.track; }},
    {"Genre", "Genre=1", [](const RunOptions& o) { return o.categories.genre; }},
    {"AlwaysReplace", "AlwaysReplace=1", [](const RunOptions& o) { return o.alwaysReplace; }},
    {"ReplaceChanged", "ReplaceChanged=1", [](const RunOptions& o) { return o.replaceChanged; }},
};

class UserChoicesKeyTest : public testing::TestWithParam<KeyCase> {};

// Each row writes a file with a single key and then asks all the predicates: its own must answer
// true and the others false. A key wired to two fields, or to the wrong one, fails here.
TEST_P(UserChoicesKeyTest, AStoredFlagReachesThePassAndNoOtherField) {
    TempDir work;
    const auto file =
        work.write("quorvane.ini", std::string("[Quorvane]\n") + GetParam().line + "\n");
    UserChoices choices;
    RecordingMessageBox messages;
    // The choices have no drive root here, so the file is read although it is not marked as named
    // by the user, and no message appears.
    choices.readSettingsFile(file, false, messages, "");
    const RunOptions pass = choices.runOptions({});
    EXPECT_TRUE(GetParam().reached(pass));
    for (const KeyCase& other : kKeyCases) {
        // Rows are told apart by name, so two rows with the same name would skip checking each
        // other.
        if (std::string(other.name) != GetParam().name) {
            EXPECT_FALSE(other.reached(pass)) << other.name << " was set too";
        }
    }
    // The name sources must carry the same categories as the pass, or names would be gathered for
    // one set and spoken for another. Playlist and genre are compared as samples.
    const NameSources sources = choices.nameSources();
    EXPECT_EQ(sources.categories.playlist, pass.categories.playlist);
    EXPECT_EQ(sources.categories.genre, pass.categories.genre);
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, UserChoicesKeyTest, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Saves one set of choices and loads it into a fresh object. The values are picked to differ from
// what a lost or swapped key would probably give, such as a negative rate and a rule file name
// with a space.
TEST(UserChoicesTest, EveryChoiceSurvivesASaveAndALoad) {
    TempDir work;
    UserChoices saved;
    // Alternating values show a swap of neighbouring categories, which five equal flags would
    // hide.
    saved.pass.categories = {true, false, true, false, true};
    saved.pass.alwaysReplace = true;
    saved.useRegExp = true;
    saved.ruleFile = "my rules.txt";
    // The comma and the parentheses check that the voice name comes back whole and is not cut at a
    // punctuation mark.
    saved.voice = "English (America), male rms";
    saved.rate = -7;
    saved.volume = 35;
    saved.format = "22kHz 16 Bit Mono";
    saved.trimAndLevel = true;
    saved.writeSettingsFile(work / "quorvane.ini");

    UserChoices loaded;
    RecordingMessageBox messages;
    loaded.readSettingsFile(work / "quorvane.ini", false, messages, "");
    // Turns the flags into a vector so that one comparison covers all five and a failure prints
    // both sets.
    const auto flags = [](const CategoryFlags& c) {
        return std::vector<bool>{c.playlist, c.track, c.artist, c.album, c.genre};
    };
    EXPECT_EQ(flags(loaded.pass.categories), flags(saved.pass.categories));
    EXPECT_TRUE(loaded.pass.alwaysReplace);
    EXPECT_TRUE(loaded.useRegExp);
    EXPECT_EQ(loaded.ruleFile, saved.ruleFile);
    EXPECT_EQ(loaded.voice, saved.voice);
    EXPECT_EQ(loaded.rate, -7);
    EXPECT_EQ(loaded.volume, 35);
    EXPECT_EQ(loaded.format, saved.format);
    EXPECT_TRUE(loaded.trimAndLevel);
}

// A file with only Rate must change only the rate. The volume set beforehand stays at 60 instead
// of falling back to a default, so a caller can fill in starting values before it reads the file.
TEST(UserChoicesTest, AKeyTheFileLacksKeepsItsValue) {
    TempDir work;
    const auto file = work.write("quorvane.ini", "[Quorvane]\nRate=3\n");
    UserChoices choices;
    choices.volume = 60; // what the voice starts with
    RecordingMessageBox messages;
    choices.readSettingsFile(file, false, messages, "");
    EXPECT_EQ(choices.rate, 3);
    EXPECT_EQ(choices.volume, 60);
    EXPECT_FALSE(choices.trimAndLevel) << "off unless the file turns it on";
}

// The same file is read twice: first as one merely found on the drive, then as one the user named.
// Only the second reading may set Track.
TEST(UserChoicesTest, TheDrivesOwnSettingsAreReadOnlyWhenNamed) {
    TempDir work;
    const auto file = work.write("drive/quorvane.ini", "[Quorvane]\nTrack=1\n");
    RecordingMessageBox messages;
    UserChoices unnamed;
    // The root ends in a slash, the form these tests use for driveRoot throughout.
    unnamed.driveRoot = (work / "drive").string() + "/";
    unnamed.readSettingsFile(file, false, messages, "Name it to use it.");
    EXPECT_FALSE(unnamed.pass.categories.track);
    // Exactly one message must be shown. ASSERT is needed because the next line reads element 0,
    // which would not exist in an empty list.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Name it to use it."), std::string::npos);

    UserChoices named;
    named.driveRoot = unnamed.driveRoot;
    // The true argument marks the file as named by the user, which lifts the refusal even though
    // the drive root is the same as before.
    named.readSettingsFile(file, true, messages, "");
    EXPECT_TRUE(named.pass.categories.track);
}

// A drive given by its files rather than its root is still a drive.
TEST(UserChoicesTest, TheFoldersOfTheDatabaseAndTheOutputAreTheDrives) {
    TempDir work;
    work.write("copy/artist.db", "");
    work.write("out/sub/rules.txt", "");
    // driveRoot stays empty, so the folders can come only from the database file and the output
    // folder.
    UserChoices choices;
    choices.pass.databaseFile = (work / "copy" / "artist.db").string();
    choices.pass.outputDir = (work / "out").string();
    // For the database the answer is the folder that holds it, not the file itself: copy/artist.db
    // gives copy.
    EXPECT_EQ(choices.driveFolderHolding(work / "copy" / "quorvane.ini"), (work / "copy").string());
    // The file lies one level deeper, but the answer is the output folder itself and not the
    // nearest parent, out/sub.
    EXPECT_EQ(choices.driveFolderHolding(work / "out" / "sub" / "rules.txt"),
              (work / "out").string());
    // A file beside both folders belongs to neither, which is told by an empty string.
    EXPECT_EQ(choices.driveFolderHolding(work / "quorvane.ini"), "");
}

// A rule file on the drive is dropped with one message, and the switch goes off with it, so the
// rules are not left on without a file. A rule file elsewhere is left alone.
TEST(UserChoicesTest, ARuleFileOnTheDriveIsForgottenAndTheRulesTurnedOff) {
    TempDir work;
    RecordingMessageBox messages;
    work.write("drive/rules.txt", "s/a/b/\n"); // a folder is known by its inode: it exists
    UserChoices choices;
    choices.driveRoot = (work / "drive").string() + "/";
    choices.useRegExp = true;
    choices.ruleFile = (work / "drive" / "rules.txt").string();
    EXPECT_TRUE(choices.passOverDriveRuleFile(messages, "Choose it."));
    EXPECT_FALSE(choices.useRegExp);
    EXPECT_EQ(choices.ruleFile, "");
    EXPECT_EQ(messages.shown.size(), 1u);

    // The first call cleared both fields, so they are set again before the second case.
    choices.useRegExp = true;
    choices.ruleFile = (work / "rules.txt").string();
    EXPECT_FALSE(choices.passOverDriveRuleFile(messages, "Choose it."));
    EXPECT_TRUE(choices.useRegExp);
    // The count is still 1 from the first call: a rule file outside the drive must not raise a
    // message.
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The same voice settings go in twice, and only the debug flag differs. With it set, the render
// settings in the result must no longer carry the output format, while the caller's own settings
// are passed in unchanged.
TEST(UserChoicesTest, ADebugOutputPassIsGivenNoVoice) {
    UserChoices choices;
    RenderSettings voice;
    voice.hasOutputFormat = true;
    EXPECT_TRUE(choices.runOptions(voice).render.hasOutputFormat);
    choices.pass.debugOutput = true;
    EXPECT_FALSE(choices.runOptions(voice).render.hasOutputFormat);
}

} // namespace
