// Passes that keep the record of what each prompt says, with real render
// workers and the flite voice rms: what Replace Changed makes again, what it
// leaves alone, and what the record claims after a pass that was cut short.
#include "generate/GenerationRun.h"
#include "model/UserTexts.h"

#include "common/Hash64.h"
#include "device/FolderIdentity.h"
#include "generate/PromptFingerprint.h"
#include "generate/PromptRecord.h"
#include "speech/AudioFormatTable.h"
#include "speech/VoiceRegistry.h"

#include "RecordingMessageBox.h"
#include "SampleDriveFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;
namespace fs = std::filesystem;

namespace {

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = fileBytes(entry.path());
    return files;
}

std::string rmsVoice() {
    for (const auto& voice : VoiceRegistry::installed()->voices())
        if (voice.engine->name() == "flite" && voice.tokenId.find("rms") != std::string::npos)
            return voice.tokenId;
    return {};
}

// "Track 3" is said "The third song" once the rule is added.
std::string withoutRule(const std::string& text) {
    return text;
}
std::string withRule(const std::string& text) {
    return text == "Track 3" ? std::string("The third song") : text;
}

class PromptRecordPassTest : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
        voice = rmsVoice();
        if (voice.empty())
            GTEST_SKIP() << "the flite voice rms is not installed";
        std::vector<std::string> lines;
        for (int i = 1; i <= 6; ++i)
            lines.push_back(std::to_string(i) + "\tTrack " + std::to_string(i) + "\tSinger");
        drive.writeDatabaseLines(lines);
    }

    RunOptions options(const fs::path& output) const {
        RunOptions result;
        result.databaseFile = drive.databasePath().string();
        result.profileDir = drive.profileDir().string();
        result.categories.track = true;
        result.outputDir = output.string();
        result.workers = 2;
        result.workerProgram = QUORVANE_RENDER_WORKER;
        FormatFromCode(AudioFormatTable::row(10).code, result.render.format);
        result.render.hasOutputFormat = true;
        result.render.voiceTokenId = voice;
        return result;
    }

    RunCounts pass(const RunOptions& asked, GenerationRun::Substitute substitute,
                   std::size_t cancelAfterWritten = 0) {
        GenerationRun run(asked, messages, std::move(substitute), passReportText);
        EXPECT_TRUE(run.open());
        while (run.step() == GenerationRun::State::Running)
            if (cancelAfterWritten > 0 && run.counts().filesWritten >= cancelAfterWritten &&
                !run.cancelled())
                run.cancel();
        run.finish();
        rendered = run.rendersSubmitted();
        return run.counts();
    }

    PromptRecord record(const fs::path& output) {
        const std::string identity = FolderIdentity::of(output);
        std::optional<RecordProblem> problem;
        PromptRecord loaded =
            PromptRecord::load(PromptRecord::fileFor(identity), identity, problem);
        EXPECT_FALSE(problem);
        return loaded;
    }

    TempDir cache;
    SampleDrive drive;
    RecordingMessageBox messages;
    std::string voice;
    std::size_t rendered = 0;
};

TEST_F(PromptRecordPassTest, ARuleChangeRendersExactlyTheNamesItChangesAsAFreshPassWould) {
    pass(options(drive.outputDir()), withoutRule);
    const auto before = folderContents(drive.outputDir());
    ASSERT_EQ(before.size(), 8u); // two opening names and six tracks
    // Each prompt is recorded with the digest of the bytes its worker wrote.
    const PromptRecord made = record(drive.outputDir());
    ASSERT_EQ(made.size(), 8u);
    for (const RecordedPrompt* prompt : made.prompts())
        EXPECT_EQ(prompt->contentHash, Hash64::hexOf(before.at(prompt->fileName)))
            << prompt->fileName;

    RunOptions again = options(drive.outputDir());
    again.replaceChanged = true;
    const RunCounts counts = pass(again, withRule);
    EXPECT_EQ(rendered, 1u);
    EXPECT_EQ(counts.promptsIn(PromptState::Changed), 1u);
    EXPECT_EQ(counts.promptsIn(PromptState::Current), 7u);
    EXPECT_EQ(counts.promptsIn(PromptState::Missing), 0u);

    const fs::path fresh = drive.root() / "fresh";
    fs::create_directory(fresh);
    pass(options(fresh), withRule);
    const auto after = folderContents(drive.outputDir());
    EXPECT_TRUE(after == folderContents(fresh)) << "not what a fresh pass makes";
    for (const auto& [name, bytes] : after) {
        if (name != "Track 3.wav") {
            EXPECT_TRUE(bytes == before.at(name)) << name << " was made again";
        }
    }
    EXPECT_FALSE(after.at("Track 3.wav") == before.at("Track 3.wav"));

    // Nothing changed since: nothing is made.
    pass(again, withRule);
    EXPECT_EQ(rendered, 0u);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

// Anything of the voice, its rate, its volume or the format makes every
// prompt changed; a pass in Debug Output mode tells it without speaking.
TEST_F(PromptRecordPassTest, AVoiceRateVolumeOrFormatChangeMakesEveryPromptChanged) {
    pass(options(drive.outputDir()), withoutRule);
    struct Case {
        const char* what;
        std::function<void(RenderSettings&)> change;
    };
    const Case cases[] = {
        {"voice", [](RenderSettings& s) { s.voiceTokenId += "-other"; }},
        {"rate", [](RenderSettings& s) { s.rate = 3; }},
        {"volume", [](RenderSettings& s) { s.volume = 50; }},
        {"format",
         [](RenderSettings& s) { FormatFromCode(AudioFormatTable::row(4).code, s.format); }},
    };
    for (const Case& change : cases) {
        RunOptions asked = options(drive.outputDir());
        asked.replaceChanged = true;
        asked.debugOutput = true;
        asked.debugFile = (drive.root() / "debug.txt").string();
        change.change(asked.render);
        const RunCounts counts = pass(asked, withoutRule);
        EXPECT_EQ(counts.promptsIn(PromptState::Changed), 8u) << change.what;
        EXPECT_EQ(counts.promptsIn(PromptState::Current), 0u) << change.what;
        // Changed names are written as they would be spoken, like missing ones.
        const std::string lines = fileBytes(asked.debugFile);
        EXPECT_EQ(lines.find(" - EXISTS"), std::string::npos) << change.what << ": " << lines;
        EXPECT_NE(lines.find("Track 3"), std::string::npos) << change.what;
    }
    // The same settings again: nothing changed.
    RunOptions same = options(drive.outputDir());
    same.replaceChanged = true;
    same.debugOutput = true;
    same.debugFile = (drive.root() / "debug.txt").string();
    EXPECT_EQ(pass(same, withoutRule).promptsIn(PromptState::Current), 8u);
}

TEST_F(PromptRecordPassTest, EditedAndForeignPromptsAreReplacedOnlyByAlwaysReplace) {
    drive.addOutputFile("Track 1.wav"); // made elsewhere: there before the first pass
    pass(options(drive.outputDir()), withoutRule);
    {
        std::ofstream edited(drive.outputDir() / "Track 2.wav", std::ios::binary | std::ios::app);
        edited << "my own recording";
    }
    const auto before = folderContents(drive.outputDir());

    RunOptions changedVoice = options(drive.outputDir());
    changedVoice.replaceChanged = true;
    changedVoice.render.rate = 4; // every prompt this program made is changed
    const RunCounts counts = pass(changedVoice, withoutRule);
    EXPECT_EQ(counts.promptsIn(PromptState::Elsewhere), 1u);
    EXPECT_EQ(counts.promptsIn(PromptState::Edited), 1u);
    EXPECT_EQ(counts.promptsIn(PromptState::Changed), 6u);
    const auto after = folderContents(drive.outputDir());
    EXPECT_EQ(after.at("Track 1.wav"), before.at("Track 1.wav"));
    EXPECT_EQ(after.at("Track 2.wav"), before.at("Track 2.wav"));
    EXPECT_NE(after.at("Track 4.wav"), before.at("Track 4.wav"));

    // Neither box ticked: every existing file stays.
    RunOptions keep = options(drive.outputDir());
    keep.render.rate = -4;
    pass(keep, withoutRule);
    EXPECT_EQ(rendered, 0u);

    // The user's own recording keeps its one state pass after pass, as the
    // Names window and `quorvane names` judge it from the same record.
    const RunCounts again = pass(changedVoice, withoutRule);
    EXPECT_EQ(again.promptsIn(PromptState::Edited), 1u);
    EXPECT_EQ(again.promptsIn(PromptState::Elsewhere), 1u);
    EXPECT_EQ(again.promptsIn(PromptState::Current), 6u);
    EXPECT_NE(record(drive.outputDir()).find("Track 2.wav"), nullptr);

    RunOptions always = changedVoice;
    always.alwaysReplace = true;
    pass(always, withoutRule);
    const auto replaced = folderContents(drive.outputDir());
    EXPECT_NE(replaced.at("Track 1.wav"), before.at("Track 1.wav"));
    EXPECT_NE(replaced.at("Track 2.wav"), before.at("Track 2.wav"));
}

// Whatever ends a pass, the record names only prompts the device holds as
// recorded: none of a pass whose sync failed, and of a cancelled pass only
// what it finished.
TEST_F(PromptRecordPassTest, ACutPassLeavesARecordThatClaimsNothingMissingFromTheDevice) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 40; ++i)
        lines.push_back(std::to_string(i) + "\tA longer track title number " + std::to_string(i));
    drive.writeDatabaseLines(lines);
    RunOptions asked = options(drive.outputDir());
    asked.workers = 1;
    const RunCounts cancelled = pass(asked, withoutRule, 3);
    ASSERT_LT(cancelled.filesWritten, 42u) << "the pass ended before it was cut";
    PromptRecord kept = record(drive.outputDir());
    EXPECT_GE(kept.size(), 3u);
    const int folder = ::open(drive.outputDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    for (const RecordedPrompt* prompt : kept.prompts()) {
        const auto facts = PromptRecord::factsAt(folder, prompt->fileName);
        EXPECT_TRUE(facts && PromptRecord::unchanged(*prompt, *facts)) << prompt->fileName;
    }
    ::close(folder);

    // A sync that fails makes none of the pass's prompts current: they are
    // the program's own, made from what is not known.
    const fs::path other = drive.root() / "unsynced";
    fs::create_directory(other);
    RunOptions unsynced = options(other);
    unsynced.syncDrive = [](const OutputFolder&) { return EIO; };
    pass(unsynced, withoutRule);
    const PromptRecord unsyncedRecord = record(other);
    for (const RecordedPrompt* prompt : unsyncedRecord.prompts())
        EXPECT_FALSE(prompt->madeFromKnown()) << prompt->fileName;
}

// While a pass holds a folder, another pass on it (by any path) is refused
// without a word of its own and says who holds it; Debug Output, which
// writes nothing there, is not. Once the first pass is finished the folder
// is free.
TEST_F(PromptRecordPassTest, APassHoldsItsFolderUntilItIsFinished) {
    GenerationRun first(options(drive.outputDir()), messages, withoutRule, passReportText);
    ASSERT_TRUE(first.open());
    first.step();
    RunOptions viaLink = options(drive.root() / "link");
    fs::create_directory_symlink(drive.outputDir(), drive.root() / "link");
    GenerationRun second(viaLink, messages, withoutRule, passReportText);
    EXPECT_FALSE(second.open());
    ASSERT_TRUE(second.folderHeldBy());
    EXPECT_EQ(second.folderHeldBy()->processId, ::getpid());
    EXPECT_FALSE(second.folderHeldBy()->program.empty());
    EXPECT_GT(second.folderHeldBy()->startedAt, 0);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;

    RunOptions debug = options(drive.outputDir());
    debug.debugOutput = true;
    debug.debugFile = (drive.root() / "debug.txt").string();
    GenerationRun reading(debug, messages, withoutRule, passReportText);
    EXPECT_TRUE(reading.open());

    while (first.step() == GenerationRun::State::Running) {
    }
    first.finish();
    GenerationRun third(options(drive.outputDir()), messages, withoutRule, passReportText);
    EXPECT_TRUE(third.open());
    EXPECT_FALSE(third.folderHeldBy());
}

TEST_F(PromptRecordPassTest, ADamagedRecordIsIgnoredWithOneMessageAndWrittenAnew) {
    pass(options(drive.outputDir()), withoutRule);
    const fs::path file = PromptRecord::fileFor(FolderIdentity::of(drive.outputDir()));
    std::string bytes = fileBytes(file);
    ASSERT_GT(bytes.size(), 100u);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);

    RunOptions again = options(drive.outputDir());
    again.replaceChanged = true;
    const RunCounts counts = pass(again, withoutRule);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("is ignored"), std::string::npos)
        << messages.shown[0].text;
    EXPECT_EQ(counts.promptsIn(PromptState::Elsewhere), 8u);
    EXPECT_EQ(rendered, 0u);
    // The new record knows only what this pass made: nothing.
    EXPECT_EQ(record(drive.outputDir()).size(), 0u);
}

} // namespace
