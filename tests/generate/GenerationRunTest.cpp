// A pass as the window and the command line run it, with real render
// workers and real engines, but without a window.
#include "generate/GenerationRun.h"
#include "model/UserTexts.h"

#include "common/OutputFolder.h"
#include "generate/WorkerPool.h"

#include "speech/AudioFormatTable.h"
#include "speech/VoiceRegistry.h"

#include "RecordingMessageBox.h"
#include "SampleDriveFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = fileBytes(entry.path());
    return files;
}

// The token of the first voice of `engine`, or empty when it is not installed.
std::string voiceOf(const std::string& engine) {
    for (const auto& voice : VoiceRegistry::installed()->voices())
        if (voice.engine->name() == engine)
            return voice.tokenId;
    return {};
}

std::vector<std::string> numberedTracks(int count, const std::string& artist) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(std::to_string(i) + "\tTrack number " + std::to_string(i) + "\t" + artist +
                        "\tGreatest Hits\tRock");
    return lines;
}

class GenerationRunTest : public testing::Test {
protected:
    RunOptions options(int workers) const {
        RunOptions result;
        result.databaseFile = drive.databasePath().string();
        result.profileDir = drive.profileDir().string();
        result.categories.track = true;
        result.outputDir = drive.outputDir().string();
        result.workers = workers;
        result.workerProgram = QUORVANE_RENDER_WORKER;
        FormatFromCode(AudioFormatTable::row(10).code, result.render.format); // 16 kHz 16-bit mono
        result.render.hasOutputFormat = true;
        return result;
    }

    // Runs a whole pass; `everyStep` sees the run after each step.
    void runPass(GenerationRun& run, const std::function<void(GenerationRun&)>& everyStep = {}) {
        ASSERT_TRUE(run.open());
        while (run.step() == GenerationRun::State::Running)
            if (everyStep)
                everyStep(run);
        run.finish();
    }

    static std::string unchanged(const std::string& text) { return text; }

    SampleDrive drive;
    RecordingMessageBox messages;
};

struct EngineCase {
    const char* engine;
    // espeak-ng carries its pitch flutter and echo from one utterance into
    // the next, so its audio depends on what the same process spoke before;
    // only its lengths are compared.
    bool sameBytes;
};

class WorkerCountTest : public GenerationRunTest, public testing::WithParamInterface<EngineCase> {};

TEST_P(WorkerCountTest, TwoWorkersMakeTheSameBytesAsOne) {
    const std::string voice = voiceOf(GetParam().engine);
    if (voice.empty())
        GTEST_SKIP() << GetParam().engine << " is not installed";
    drive.writeDatabaseLines({"1\tAC/DC\tSinger", "2\tCaf\xE9 <Live> & more\tSinger",
                              "3\tA <break time=\"300ms\"/> pause\tOther", "4\tOne more\tSinger"});
    std::map<std::string, std::string> made[2];
    for (int workers : {1, 2}) {
        std::filesystem::remove_all(drive.outputDir());
        std::filesystem::create_directory(drive.outputDir());
        RunOptions asked = options(workers);
        asked.categories.artist = true;
        asked.render.voiceTokenId = voice;
        GenerationRun run(asked, messages, unchanged, passReportText);
        runPass(run);
        EXPECT_EQ(run.counts().failed, 0u);
        EXPECT_FALSE(run.rendersInProcess());
        made[workers - 1] = folderContents(drive.outputDir());
    }
    EXPECT_EQ(made[0].size(), 8u); // two opening names, four tracks, two artists
    for (const auto& [name, bytes] : made[0]) {
        ASSERT_EQ(made[1].count(name), 1u) << name;
        const std::string& other = made[1][name];
        if (GetParam().sameBytes) {
            EXPECT_TRUE(other == bytes) << name << " differs between one and two workers";
        }
        EXPECT_EQ(other.substr(8, 28), bytes.substr(8, 28)) << name << ": another format";
        // espeak-ng's carried-over state can move a pause by a few hundred ms.
        EXPECT_NEAR(double(other.size()), double(bytes.size()), 0.15 * double(bytes.size()))
            << name;
    }
    EXPECT_EQ(made[0].size(), made[1].size());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

INSTANTIATE_TEST_SUITE_P(Engines, WorkerCountTest,
                         testing::Values(EngineCase{"flite", true}, EngineCase{"festival", true},
                                         EngineCase{"espeak-ng", false}),
                         [](const auto& info) {
                             std::string name = info.param.engine;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST_F(GenerationRunTest, EachFileAndTextIsRenderedOnceWhateverAlwaysReplaceSays) {
    drive.writeDatabaseLines(numberedTracks(12, "The Same Artist"));
    for (bool alwaysReplace : {false, true}) {
        std::filesystem::remove_all(drive.outputDir());
        std::filesystem::create_directory(drive.outputDir());
        RunOptions asked = options(2);
        asked.categories = {false, true, true, true, true};
        asked.alwaysReplace = alwaysReplace;
        GenerationRun run(asked, messages, unchanged, passReportText);
        runPass(run);
        // 2 opening names, 12 tracks, one artist, one album, one genre.
        EXPECT_EQ(run.rendersSubmitted(), 17u) << "Always Replace " << alwaysReplace;
        EXPECT_EQ(run.counts().filesWritten, 17u);
        EXPECT_EQ(run.counts().namesHandedOver, 2u + 12u * 4u);
        EXPECT_EQ(run.counts().skippedExisting, 0u) << "a name queued in this pass is not on disk";
        EXPECT_EQ(run.namesDone(), run.counts().namesHandedOver);
    }
}

TEST_F(GenerationRunTest, OfTwoNamesForOneFileTheLastHandedOverWins) {
    drive.writeDatabaseLines({"1\tAC/DC", "2\tAC:DC"});
    RunOptions asked = options(2);
    asked.alwaysReplace = true;
    GenerationRun run(asked, messages, unchanged, passReportText);
    runPass(run);
    EXPECT_EQ(run.rendersSubmitted(), 4u);
    const std::string made = fileBytes(drive.outputDir() / "AC DC.wav");

    drive.writeDatabaseLines({"2\tAC:DC"});
    std::filesystem::remove_all(drive.outputDir());
    std::filesystem::create_directory(drive.outputDir());
    GenerationRun alone(options(1), messages, unchanged, passReportText);
    runPass(alone);
    EXPECT_TRUE(made == fileBytes(drive.outputDir() / "AC DC.wav"))
        << "the file holds another rendering than the last name's";
}

TEST_F(GenerationRunTest, AKilledWorkerFailsOneNameAndThePassGoesOn) {
    drive.writeDatabaseLines(numberedTracks(30, "Someone"));
    GenerationRun run(options(2), messages, unchanged, passReportText);
    bool killed = false;
    std::vector<int> before;
    runPass(run, [&](GenerationRun& running) {
        if (!killed && running.counts().filesWritten >= 2) {
            before = running.workerProcessIds();
            ASSERT_EQ(before.size(), 2u);
            ::kill(before[0], SIGKILL);
            killed = true;
        }
    });
    ASSERT_TRUE(killed);
    const RunCounts& counts = run.counts();
    EXPECT_LE(counts.failed, 1u);
    EXPECT_EQ(counts.filesWritten + counts.failed, 32u);
    // A job the dead worker was rendering fails like any rendering: one box.
    EXPECT_EQ(messages.shown.size(), counts.failed);
    for (const auto& [name, bytes] : folderContents(drive.outputDir())) {
        EXPECT_NE(name[0], '.') << "temporary file left: " << name;
        EXPECT_EQ(bytes.compare(0, 4, "RIFF"), 0) << name;
    }
}

TEST_F(GenerationRunTest, CancelFinishesTheNamesBeingSpokenAndDropsTheRest) {
    drive.writeDatabaseLines(numberedTracks(60, "Someone"));
    GenerationRun run(options(2), messages, unchanged, passReportText);
    runPass(run, [](GenerationRun& running) {
        if (running.counts().namesHandedOver >= 4 && !running.cancelled())
            running.cancel();
    });
    EXPECT_TRUE(run.cancelled());
    const auto made = folderContents(drive.outputDir());
    EXPECT_GE(made.size(), 1u);
    EXPECT_LT(made.size(), 20u) << "the pass went on after Cancel";
    EXPECT_EQ(made.size(), run.counts().filesWritten);
    for (const auto& [name, bytes] : made)
        EXPECT_NE(name[0], '.') << "temporary file left: " << name;
}

TEST_F(GenerationRunTest, AFolderThatGoesAwayIsReportedOnceAndEndsThePass) {
    drive.writeDatabaseLines(numberedTracks(40, "Someone"));
    GenerationRun run(options(2), messages, unchanged, passReportText);
    // The pass writes into the folder it opened, wherever that is moved;
    // so it is moved away in one step and then deleted. The workers go on
    // creating files in it until they hear of it, so deleting may take a
    // few tries.
    const std::filesystem::path gone = drive.outputDir().string() + ".gone";
    runPass(run, [&](GenerationRun& running) {
        if (running.counts().filesWritten >= 2 && std::filesystem::exists(drive.outputDir()))
            std::filesystem::rename(drive.outputDir(), gone);
        std::error_code error;
        if (std::filesystem::exists(gone))
            std::filesystem::remove_all(gone, error);
    });
    std::filesystem::remove_all(gone);
    ASSERT_EQ(messages.shown.size(), 1u) << testing::PrintToString(messages.texts());
    EXPECT_EQ(messages.shown[0].text.rfind("Unable to write to " + drive.outputDir().string(), 0),
              0u)
        << messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].style, MB_ICONWARNING);
    EXPECT_LT(run.counts().namesHandedOver, 42u) << "the pass did not stop";
}

// A full disk, made with a small tmpfs in a mount namespace of this process
// alone, so nothing else on the machine sees it.
TEST_F(GenerationRunTest, AFullDiskIsReportedOnceAndEndsThePass) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr))
        GTEST_SKIP() << "no private mount namespace here";
    ASSERT_EQ(::mount("quorvane-test", drive.outputDir().c_str(), "tmpfs", 0, "size=96k"), 0);
    drive.writeDatabaseLines(numberedTracks(40, "Someone"));
    {
        GenerationRun run(options(2), messages, unchanged, passReportText);
        runPass(run);
        EXPECT_LT(run.counts().namesHandedOver, 42u) << "the pass did not stop";
        EXPECT_GE(run.counts().failed, 1u);
    }
    ASSERT_EQ(messages.shown.size(), 1u) << messages.shown[1].text;
    EXPECT_NE(messages.shown[0].text.find("not enough space"), std::string::npos)
        << messages.shown[0].text;
    for (const auto& [name, bytes] : folderContents(drive.outputDir())) {
        EXPECT_NE(name[0], '.') << "temporary file left: " << name;
        EXPECT_GT(bytes.size(), 44u) << name;
    }
    ::umount(drive.outputDir().c_str());
}

// A name is only ever spoken: markup in it cannot make an engine open a
// file or start a program, and the rest of the name is still heard.
TEST_F(GenerationRunTest, MarkupInANameCannotOpenFilesOrRunCommands) {
    const std::string voice = voiceOf("espeak-ng");
    if (voice.empty())
        GTEST_SKIP() << "espeak-ng is not installed";
    const std::filesystem::path marker = drive.root() / "marker";
    const std::string name = "<audio src=\"" + drive.root().string() + "/$(touch " +
                             marker.string() + ")\"/>Hello there";
    drive.writeDatabaseLines({"1\t" + name, "2\t<audio src=\"/etc/hostname\"/>Hello there"});
    RunOptions asked = options(2);
    asked.render.voiceTokenId = voice;
    GenerationRun run(asked, messages, unchanged, passReportText);
    runPass(run);
    EXPECT_FALSE(std::filesystem::exists(marker)) << "a name ran a command";
    EXPECT_EQ(run.counts().failed, 0u);
    const auto made = folderContents(drive.outputDir());
    for (const auto& [file, bytes] : made) {
        EXPECT_NE(file[0], '.') << file;
        EXPECT_GT(bytes.size(), 44u + 4000u) << file << " is silent";
    }
    EXPECT_EQ(made.size(), 4u);
}

// Only names of the program's own temporary form go: the user's hidden
// files that look temporary stay, and so do the ".<name>.XXXXXX" files an
// older version left, since no name tells them from a user's.
TEST_F(GenerationRunTest, HalfWrittenPromptsOfAKilledPassGoWhenTheNextPassStarts) {
    const std::vector<std::string> users = {".keep.wav.notes", ".keep.wav.backup", ".a.wav.README",
                                            ".Track number 1.wav.Ab12Zx"};
    for (const std::string& name : users)
        drive.addOutputFile(name);
    drive.addOutputFile(".Track number 1.wav.quorvane-Ab12Zx.tmp");
    GenerationRun run(options(1), messages, unchanged, passReportText);
    runPass(run);
    EXPECT_FALSE(
        std::filesystem::exists(drive.outputDir() / ".Track number 1.wav.quorvane-Ab12Zx.tmp"));
    for (const std::string& name : users)
        EXPECT_TRUE(std::filesystem::exists(drive.outputDir() / name)) << name;
}

TEST_F(GenerationRunTest, WithoutTheWorkerProgramPromptsAreMadeInProcess) {
    drive.writeDatabaseLines({"1\tSolo"});
    RunOptions asked = options(2);
    asked.workerProgram = drive.root() / "no-such-program";
    GenerationRun run(asked, messages, unchanged, passReportText);
    runPass(run);
    EXPECT_TRUE(run.rendersInProcess());
    EXPECT_EQ(run.counts().filesWritten, 3u);
    EXPECT_EQ(folderContents(drive.outputDir()).size(), 3u);
}

// A box the user leaves open: the whole program waits in it, and the
// workers' results wait unread meanwhile.
class BoxLeftOpen : public RecordingMessageBox {
public:
    explicit BoxLeftOpen(std::chrono::milliseconds open) : m_open(open) {}
    MessageAnswer show(const std::string& text, unsigned style,
                       const std::string& caption = {}) override {
        std::this_thread::sleep_for(m_open);
        return RecordingMessageBox::show(text, style, caption);
    }

private:
    std::chrono::milliseconds m_open;
};

// Open longer than the hang limit (made short here) while two prompts are
// with the workers: they finished in the meantime and count as written.
TEST_F(GenerationRunTest, ABoxLeftOpenPastTheHangLimitFailsNoFinishedPrompt) {
    drive.writeDatabaseLines(numberedTracks(3, "Someone"));
    drive.addUnreadablePlaylist("broken.pbx");
    RunOptions asked = options(2);
    asked.categories.playlist = true;
    asked.renderHangLimit = std::chrono::seconds(2);
    BoxLeftOpen box(std::chrono::seconds(5));
    GenerationRun run(asked, box, unchanged, passReportText);
    ASSERT_TRUE(run.open());
    while (run.step() == GenerationRun::State::Running) {
    }
    run.finish();
    EXPECT_EQ(box.texts(), std::vector<std::string>{"Error accessing broken.pbx"});
    EXPECT_EQ(run.counts().failed, 0u) << run.counts().firstFailure;
    EXPECT_EQ(run.counts().filesWritten, 5u);
    EXPECT_EQ(folderContents(drive.outputDir()).size(), 5u);
}

// A worker that takes every job and never answers: each job is ended at the
// limit, says why, and the pass still comes to its end.
TEST_F(GenerationRunTest, AJobPastTheHangLimitIsEndedAndSaysSo) {
    const std::filesystem::path silent = drive.root() / "silent-worker";
    {
        std::ofstream script(silent);
        script << "#!/bin/sh\nexec cat <&3 >/dev/null\n";
    }
    std::filesystem::permissions(silent, std::filesystem::perms::owner_all);
    drive.writeDatabaseLines({"1\tSolo"});
    RunOptions asked = options(1);
    asked.workerProgram = silent;
    asked.renderHangLimit = std::chrono::milliseconds(300);
    GenerationRun run(asked, messages, unchanged, passReportText);
    runPass(run);
    EXPECT_FALSE(run.rendersInProcess());
    EXPECT_EQ(run.counts().failed, 3u);
    EXPECT_EQ(run.counts().firstFailure, "took longer than 300 ms; ended");
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].text,
              "Speak error for \"Empty Disc\"\r\ntook longer than 300 ms; ended");
    // Each failed name is kept with its file and reason, for the window's details.
    std::vector<std::string> failed;
    for (const NameFailure& failure : run.failures())
        failed.push_back(failure.name + " | " + failure.file + " | " + failure.reason);
    EXPECT_EQ(failed, (std::vector<std::string>{
                          "Empty Disc | Empty Disc.wav | took longer than 300 ms; ended",
                          "Unnamed Disc | Unnamed Disc.wav | took longer than 300 ms; ended",
                          "Solo | Solo.wav | took longer than 300 ms; ended"}));
}

TEST(HangReason, NamesTheLimitInItsUnit) {
    EXPECT_EQ(hangReason(WorkerPool::kLongestRendering), "took longer than 2 minutes; ended");
    EXPECT_EQ(hangReason(std::chrono::seconds(1)), "took longer than 1 second; ended");
    EXPECT_EQ(hangReason(std::chrono::milliseconds(1500)), "took longer than 1500 ms; ended");
}

struct RefusedFolderCase {
    const char* name;
    std::function<std::string(const SampleDrive&)> folder;
    std::string message;
    unsigned style;
};

class RefusedFolderTest : public GenerationRunTest,
                          public testing::WithParamInterface<RefusedFolderCase> {};

TEST_P(RefusedFolderTest, APassWithoutAUsableOutputFolderDoesNotStart) {
    RunOptions asked = options(1);
    asked.outputDir = GetParam().folder(drive);
    GenerationRun run(asked, messages, unchanged, passReportText);
    EXPECT_FALSE(run.open());
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string expected =
        GetParam().message.empty()
            ? "Output directory " + asked.outputDir + " is not an existing folder"
            : GetParam().message;
    EXPECT_EQ(messages.shown[0].text, expected);
    EXPECT_EQ(messages.shown[0].style, GetParam().style);
    EXPECT_FALSE(std::filesystem::exists("/Empty Disc.wav"));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RefusedFolderTest,
    testing::Values(
        RefusedFolderCase{"empty", [](const SampleDrive&) { return std::string(); },
                          "Must specify output directory", MB_OK},
        RefusedFolderCase{"missing",
                          [](const SampleDrive& d) { return (d.root() / "gone").string(); }, "",
                          MB_ICONWARNING},
        RefusedFolderCase{"a_file", [](const SampleDrive& d) { return d.databasePath().string(); },
                          "", MB_ICONWARNING}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenerationRunTest, DebugOutputNeedsNoOutputFolder) {
    TempDir debug;
    RunOptions asked = options(1);
    asked.outputDir.clear();
    asked.debugOutput = true;
    asked.debugFile = (debug / "debug.txt").string();
    GenerationRun run(asked, messages, unchanged, passReportText);
    runPass(run);
    EXPECT_EQ(fileBytes(debug / "debug.txt"), "Empty Disc\nUnnamed Disc\n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GenerationRunTest, ProgressCountsTowardsAnEstimateMadeBeforeThePass) {
    drive.writeDatabaseLines(numberedTracks(10, "Someone"));
    drive.addPlaylist("a.pbx", "List A");
    RunOptions asked = options(2);
    asked.categories = {true, true, true, false, false};
    GenerationRun run(asked, messages, unchanged, passReportText);
    ASSERT_TRUE(run.open());
    EXPECT_EQ(run.counts().namesExpected, 2u + 1u + 10u * 2u);
    std::size_t lastDone = 0;
    while (run.step() == GenerationRun::State::Running) {
        EXPECT_GE(run.namesDone(), lastDone);
        lastDone = run.namesDone();
        if (auto left = run.secondsLeft()) {
            EXPECT_GE(*left, 0.0);
        }
    }
    EXPECT_EQ(run.namesDone(), 23u);
    run.finish();
    EXPECT_EQ(run.counts().filesWritten, 14u);
    EXPECT_EQ(run.counts().failed, 0u);
    EXPECT_TRUE(run.allOnTheDrive());
}

// Hears what a run reports, as the progress window and the progress line do.
class RecordingObserver : public RunObserver {
public:
    void nameHandedOver(const std::string& name) override { names.push_back(name); }
    void countsChanged(const GenerationRun&) override { ++countChanges; }
    void message(const std::string& text, unsigned) override { messages.push_back(text); }
    void finished(const GenerationRun& run) override {
        ++finishes;
        doneAtFinish = run.namesDone();
    }

    std::vector<std::string> names;
    std::vector<std::string> messages;
    int countChanges = 0;
    int finishes = 0;
    std::size_t doneAtFinish = 0;
};

// The run makes every name itself and tells its listener each one, the
// counts after each step and its end once, whoever drives the steps.
TEST_F(GenerationRunTest, TheObserverHearsEveryNameTheCountsAndTheEndOnce) {
    drive.writeDatabaseLines({"1\tSong\tSinger\tRecord\tRock"});
    std::ofstream(drive.outputDir() / "Singer.wav") << "RIFF";
    RunOptions asked = options(2);
    asked.categories = {false, true, true, false, false};
    GenerationRun run(asked, messages, unchanged, passReportText);
    RecordingObserver heard;
    run.setObserver(&heard);
    runPass(run);
    EXPECT_EQ(heard.names,
              (std::vector<std::string>{"Empty Disc", "Unnamed Disc", "Song", "Singer"}));
    EXPECT_EQ(run.counts().filesWritten, 3u) << "the names were made without any relay";
    EXPECT_EQ(run.counts().skippedExisting, 1u);
    EXPECT_GE(heard.countChanges, 3);
    EXPECT_EQ(heard.finishes, 1);
    EXPECT_EQ(heard.doneAtFinish, 4u);
    run.step(); // a step after the end tells nothing more
    EXPECT_EQ(heard.finishes, 1);
    EXPECT_TRUE(heard.messages.empty());
}

// How the pass ends, for the tests of its final sync.
enum class Ending { Finished, Cancelled, FolderGone };

struct SyncCase {
    const char* name;
    Ending ending;
};

class PassEndingTest : public GenerationRunTest, public testing::WithParamInterface<SyncCase> {};

// A user pulls the cartridge out once the summary says the pass is over:
// by then everything written must be on the device, however the pass ended.
TEST_P(PassEndingTest, TheDriveIsSyncedBeforeThePassReportsItsEnd) {
    drive.writeDatabaseLines(numberedTracks(40, "Someone"));
    struct stat folderAtStart {};
    ASSERT_EQ(::stat(drive.outputDir().c_str(), &folderAtStart), 0);
    RunOptions asked = options(2);
    GenerationRun* running = nullptr;
    int syncs = 0;
    bool sawWritingToDrive = false;
    std::size_t boxesBeforeSync = 0;
    asked.syncDrive = [&](const OutputFolder& folder) {
        ++syncs;
        struct stat synced {};
        EXPECT_EQ(::fstat(folder.descriptor(), &synced), 0);
        EXPECT_EQ(synced.st_ino, folderAtStart.st_ino) << "another folder was synced";
        sawWritingToDrive = running->writingToDrive();
        boxesBeforeSync = messages.shown.size();
        return folder.sync();
    };
    GenerationRun run(asked, messages, unchanged, passReportText);
    running = &run;
    const std::filesystem::path gone = drive.outputDir().string() + ".gone";
    ASSERT_TRUE(run.open());
    while (run.step() == GenerationRun::State::Running) {
        if (run.counts().filesWritten < 2)
            continue;
        if (GetParam().ending == Ending::Cancelled && !run.cancelled())
            run.cancel();
        if (GetParam().ending == Ending::FolderGone) {
            std::error_code error;
            if (std::filesystem::exists(drive.outputDir()))
                std::filesystem::rename(drive.outputDir(), gone);
            std::filesystem::remove_all(gone, error);
        }
    }
    run.finish();
    std::filesystem::remove_all(gone);
    EXPECT_EQ(syncs, 1);
    EXPECT_TRUE(sawWritingToDrive) << "the window could not say \"Writing to the drive...\"";
    EXPECT_EQ(boxesBeforeSync, messages.shown.size())
        << "a box came after the sync: " << messages.shown.back().text;
    EXPECT_TRUE(run.allOnTheDrive());
}

INSTANTIATE_TEST_SUITE_P(Endings, PassEndingTest,
                         testing::Values(SyncCase{"Finished", Ending::Finished},
                                         SyncCase{"Cancelled", Ending::Cancelled},
                                         SyncCase{"FolderGone", Ending::FolderGone}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenerationRunTest, AFailedSyncIsToldAndTheDriveIsNotCalledRemovable) {
    drive.writeDatabaseLines(numberedTracks(2, "Someone"));
    RunOptions asked = options(1);
    asked.syncDrive = [](const OutputFolder&) { return EIO; };
    GenerationRun run(asked, messages, unchanged, passReportText);
    ASSERT_TRUE(run.open());
    while (run.step() == GenerationRun::State::Running) {
    }
    run.finish();
    EXPECT_TRUE(run.passFailed());
    ASSERT_EQ(messages.shown.size(), 1u) << testing::PrintToString(messages.texts());
    EXPECT_EQ(messages.shown[0].text.rfind("Unable to write to " + drive.outputDir().string(), 0),
              0u)
        << messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].style, MB_ICONWARNING);
    EXPECT_FALSE(run.allOnTheDrive());
    EXPECT_FALSE(run.onRemovableVolume());
}

// On the player's FAT drive "ABBA", "Abba" and "abba" are one file. A pass
// must give what handing the names over one at a time gives there, with any
// number of workers and on any file system: one file, spoken as the last
// spelling with Always Replace on, as the first with it off.
TEST_F(GenerationRunTest, NamesDifferingOnlyInCaseAreOneFile) {
    const std::map<std::string, std::string> spoken = {
        {"ABBA", "first spelling"}, {"Abba", "second spelling"}, {"abba", "third spelling"}};
    const auto substitute = [&](const std::string& name) {
        const auto found = spoken.find(name);
        return found == spoken.end() ? name : found->second;
    };
    // What each text sounds like on its own.
    std::map<std::string, std::string> alone;
    for (const auto& [name, text] : spoken) {
        std::filesystem::remove_all(drive.outputDir());
        std::filesystem::create_directory(drive.outputDir());
        drive.writeDatabaseLines({"1\t" + name});
        GenerationRun run(options(1), messages, substitute, passReportText);
        runPass(run);
        alone[name] = fileBytes(drive.outputDir() / (name + ".wav"));
    }
    ASSERT_NE(alone["ABBA"], alone["abba"]);

    drive.writeDatabaseLines({"1\tABBA", "2\tAbba", "3\tabba"});
    for (bool alwaysReplace : {true, false}) {
        std::filesystem::remove_all(drive.outputDir());
        std::filesystem::create_directory(drive.outputDir());
        RunOptions asked = options(2);
        asked.alwaysReplace = alwaysReplace;
        GenerationRun run(asked, messages, substitute, passReportText);
        runPass(run);
        const auto made = folderContents(drive.outputDir());
        // The file keeps the spelling that made it first.
        EXPECT_EQ(made.size(), 3u)
            << "Always Replace " << alwaysReplace << ": " << testing::PrintToString(made.size());
        ASSERT_EQ(made.count("ABBA.wav"), 1u);
        EXPECT_TRUE(made.at("ABBA.wav") == alone[alwaysReplace ? "abba" : "ABBA"])
            << "Always Replace " << alwaysReplace << ": another spelling was spoken";
        EXPECT_EQ(run.counts().filesWritten, alwaysReplace ? 5u : 3u);
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

// A file that an earlier pass made keeps its spelling: a later spelling
// replaces it rather than making a second file beside it.
TEST_F(GenerationRunTest, AnEarlierFileOfAnotherCaseIsTheSameFile) {
    drive.addOutputFile("ABBA.wav");
    drive.writeDatabaseLines({"1\tabba"});
    for (bool alwaysReplace : {false, true}) {
        RunOptions asked = options(1);
        asked.alwaysReplace = alwaysReplace;
        GenerationRun run(asked, messages, unchanged, passReportText);
        runPass(run);
        EXPECT_EQ(run.counts().skippedExisting, alwaysReplace ? 0u : 1u);
        const auto made = folderContents(drive.outputDir());
        EXPECT_EQ(made.count("abba.wav"), 0u) << "Always Replace " << alwaysReplace;
        EXPECT_EQ(made.at("ABBA.wav").size() > 4, alwaysReplace);
    }
}

// A name whose file name the drive cannot hold is refused before anything
// is spent on it: the rules never see it, no memory keeps it, and the
// boxes quote only its beginning.
TEST_F(GenerationRunTest, ANameTooLongForTheDriveCostsNothing) {
    const std::string huge(65000, '(');
    drive.writeDatabaseLines({"1\t" + huge, "2\tShort"});
    std::vector<std::size_t> ruleInputs;
    GenerationRun run(options(2), messages, [&](const std::string& text) {
        ruleInputs.push_back(text.size());
        return text;
    }, passReportText);
    runPass(run);
    EXPECT_EQ(ruleInputs, (std::vector<std::size_t>{10, 12, 5})) << "the rules saw the long name";
    EXPECT_EQ(run.rendersSubmitted(), 3u);
    EXPECT_EQ(run.counts().failed, 1u);
    EXPECT_EQ(run.counts().filesWritten, 3u);
    EXPECT_EQ(run.counts().firstFailure, "The filename or extension is too long.");
    ASSERT_EQ(messages.shown.size(), 2u) << testing::PrintToString(messages.texts());
    EXPECT_EQ(messages.shown[1].text,
              "Speak error for \"" + huge.substr(0, 200) + "\xE2\x80\xA6\"\r\n");
    for (const auto& shown : messages.shown)
        EXPECT_LT(shown.text.size(), 1000u);
}

// TTS swapped for a link mid-pass: the pass goes on in the folder it
// opened, and its clean-up leaves the link's target alone.
TEST_F(GenerationRunTest, AFolderSwappedForALinkMidPassIsNotFollowed) {
    drive.writeDatabaseLines(numberedTracks(20, "Someone"));
    const std::filesystem::path first = drive.outputDir().string() + ".first";
    const std::filesystem::path elsewhere = drive.root() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    const std::string planted = "someone else's";
    { std::ofstream(elsewhere / ".Mine.wav.quorvane-AbC123.tmp", std::ios::binary) << planted; }
    GenerationRun run(options(2), messages, unchanged, passReportText);
    runPass(run, [&](GenerationRun& running) {
        if (running.counts().filesWritten >= 2 && !std::filesystem::exists(first)) {
            std::filesystem::rename(drive.outputDir(), first);
            std::filesystem::create_directory_symlink(elsewhere, drive.outputDir());
        }
    });
    ASSERT_TRUE(std::filesystem::exists(first)) << "the pass ended before the swap";
    EXPECT_EQ(folderContents(first).size(), 22u);
    EXPECT_EQ(run.counts().filesWritten, 22u);
    const auto there = folderContents(elsewhere);
    EXPECT_EQ(there,
              (std::map<std::string, std::string>{{".Mine.wav.quorvane-AbC123.tmp", planted}}));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

TEST_F(GenerationRunTest, TheSummaryNamesTheFolderALinkLedTo) {
    const std::filesystem::path real = drive.root() / "real";
    std::filesystem::rename(drive.outputDir(), real);
    std::filesystem::create_directory_symlink(real, drive.outputDir());
    GenerationRun run(options(1), messages, unchanged, passReportText);
    runPass(run);
    EXPECT_EQ(run.folderWrittenTo(), std::filesystem::canonical(real));
    EXPECT_EQ(folderContents(real).size(), 2u);
}

// Two jobs whose files differ only in letter case are one file on FAT:
// the later one waits for the earlier, so the last handed over is the one
// left, even when it is quicker to speak.
TEST_F(GenerationRunTest, WorkersNeverRenderTwoSpellingsOfOneFileAtOnce) {
    const OutputFolder folder(drive.outputDir());
    RunOptions asked = options(2);
    WorkerPool pool(QUORVANE_RENDER_WORKER, asked.render, 2, folder.descriptor());
    ASSERT_EQ(pool.running(), 2u);
    std::string slow;
    for (int i = 0; i < 40; ++i)
        slow += "a long sentence to speak ";
    pool.submit(RenderJob{1, "abba.wav", slow});
    pool.submit(RenderJob{2, "ABBA.wav", "Hi"});
    std::vector<std::uint64_t> finished;
    for (int tries = 0; finished.size() < 2 && tries < 3000; ++tries)
        for (const RenderResult& result : pool.collect(20)) {
            EXPECT_EQ(result.result, S_OK);
            finished.push_back(result.id);
        }
    EXPECT_EQ(finished, (std::vector<std::uint64_t>{1, 2}));
}

// A job too large for a worker's frame ends each worker it is handed to.
// After the second it fails, instead of starting workers for ever, and the
// job after it is made.
TEST_F(GenerationRunTest, AJobThatEndsItsWorkersIsFailedAfterTwo) {
    const OutputFolder folder(drive.outputDir());
    WorkerPool pool(QUORVANE_RENDER_WORKER, options(1).render, 1, folder.descriptor());
    ASSERT_EQ(pool.running(), 1u);
    std::string huge;
    while (huge.size() <= FrameReader::kMaxFrame)
        huge += "ab ";
    pool.submit(RenderJob{1, "Huge.wav", std::move(huge)});
    pool.submit(RenderJob{2, "After.wav", "After"});
    std::map<std::uint64_t, RenderResult> finished;
    for (int tries = 0; finished.size() < 2 && tries < 3000; ++tries)
        for (RenderResult& result : pool.collect(20))
            finished[result.id] = std::move(result);
    ASSERT_EQ(finished.size(), 2u) << "the pool is still starting workers for the large job";
    EXPECT_EQ(finished[1].result, E_FAIL);
    EXPECT_EQ(finished[1].reason, "ended the render worker twice; not tried again");
    EXPECT_EQ(finished[2].result, S_OK);
    EXPECT_TRUE(std::filesystem::exists(drive.outputDir() / "After.wav"));
    EXPECT_FALSE(std::filesystem::exists(drive.outputDir() / "Huge.wav"));
    EXPECT_EQ(pool.running(), 1u);
}

} // namespace
