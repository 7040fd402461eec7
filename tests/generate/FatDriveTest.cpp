// A real pass onto the player's own kind of drive: a FAT32 image, mounted in
// a mount namespace of this process alone, through the kernel's vfat where
// the kernel has it and through fusefat otherwise. Needs root; skipped with
// its reason where neither mount works.
#include "generate/GenerationRun.h"
#include "model/UserTexts.h"

#include "common/FatName.h"
#include "common/OutputFolder.h"
#include "speech/AudioFormatTable.h"

#include "RecordingMessageBox.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sched.h>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace quorvane;

namespace {

struct CommandResult {
    int status;
    std::string output;
};

std::string shellWord(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where two files first differ, and whether `bytes` holds a second WAV
// header (a file system that mishandles a rewrite at offset 0 leaves one).
std::string difference(const std::string& bytes, const std::string& expected) {
    std::size_t at = 0;
    while (at < bytes.size() && at < expected.size() && bytes[at] == expected[at])
        ++at;
    return "sizes " + std::to_string(bytes.size()) + " and " + std::to_string(expected.size()) +
           ", first difference at byte " + std::to_string(at) +
           (bytes.find("RIFF", 1) != std::string::npos ? ", a second RIFF header inside" : "");
}

// The fusefat server that serves `image`, found by its arguments; 0 if none.
pid_t fusefatServing(const std::filesystem::path& image) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string cmdline = fileBytes(entry.path() / "cmdline");
        std::vector<std::string> args;
        for (std::size_t start = 0, end; start < cmdline.size(); start = end + 1) {
            end = cmdline.find('\0', start);
            if (end == std::string::npos)
                end = cmdline.size();
            args.push_back(cmdline.substr(start, end - start));
        }
        if (!args.empty() && std::filesystem::path(args[0]).filename() == "fusefat" &&
            std::find(args.begin(), args.end(), image.string()) != args.end())
            return static_cast<pid_t>(std::stol(pid));
    }
    return 0;
}

// A process that has exited, whether or not its parent has reaped it.
bool hasExited(pid_t pid) {
    const std::string stat = fileBytes("/proc/" + std::to_string(pid) + "/stat");
    const auto state = stat.rfind(')');
    return stat.empty() || (state != std::string::npos && stat.compare(state, 3, ") Z") == 0);
}

std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = fileBytes(entry.path());
    return files;
}

class FatDrive : public testing::Test {
protected:
    // The output goes to a file, not a pipe: fusefat stays behind as the
    // mount's server and would hold a pipe open.
    CommandResult run(const std::string& command) const {
        const std::string log = (work / "command.log").string();
        const int status = std::system((command + " >" + shellWord(log) + " 2>&1").c_str());
        return {status, fileBytes(log)};
    }

    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a FAT image needs root";
        // Mounts made from here on are seen by this process alone.
        if (::unshare(CLONE_NEWNS) != 0)
            GTEST_SKIP() << "no mount namespace of its own: " << std::strerror(errno);
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            GTEST_SKIP() << "cannot make the mounts private: " << std::strerror(errno);
        const auto made = run("truncate -s 64M " + shellWord(image) +
                              " && mkfs.vfat -F 32 -n DUZOVI " + shellWord(image));
        if (made.status != 0)
            GTEST_SKIP() << "cannot make a FAT32 image (dosfstools): " << made.output;
        std::filesystem::create_directory(mountPoint);
        const auto kernel =
            run("mount -t vfat -o loop " + shellWord(image) + " " + shellWord(mountPoint));
        if (kernel.status == 0) {
            unmountCommand = "umount " + shellWord(mountPoint);
        } else {
            const auto fuse =
                run("fusefat -o rw+ " + shellWord(image) + " " + shellWord(mountPoint));
            if (fuse.status != 0)
                GTEST_SKIP() << "no kernel vfat (" << kernel.output << ") and no fusefat ("
                             << fuse.output << ")";
            unmountCommand = "fusermount -u " + shellWord(mountPoint);
            fuseServer = fusefatServing(image);
            EXPECT_NE(fuseServer, 0) << "no fusefat process serves " << image;
        }
        std::filesystem::create_directory(mountPoint / "TTS");
    }

    void TearDown() override { unmount(); }

    bool unmount() {
        if (unmountCommand.empty())
            return true;
        const auto done = run(unmountCommand);
        EXPECT_EQ(done.status, 0) << done.output;
        if (done.status != 0)
            run("umount -l " + shellWord(mountPoint));
        unmountCommand.clear();
        return done.status == 0 && serverHasFinished();
    }

    // fusermount returns once the kernel lets go of the mount; fusefat then
    // still writes back its FAT and clears the dirty bit. The image is only
    // whole once the server has exited.
    bool serverHasFinished() {
        if (fuseServer == 0)
            return true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!hasExited(fuseServer)) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "fusefat (pid " << fuseServer << ") still runs a minute after unmounting";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        fuseServer = 0;
        return true;
    }

    RunOptions options(const std::filesystem::path& output) const {
        RunOptions result;
        result.databaseFile = (work / "artist.db").string();
        result.profileDir = (work / "no-profile").string();
        result.categories.track = true;
        result.categories.artist = true;
        result.outputDir = output.string();
        result.workers = 2;
        result.workerProgram = QUORVANE_RENDER_WORKER;
        FormatFromCode(AudioFormatTable::row(10).code, result.render.format); // 16 kHz 16-bit mono
        result.render.hasOutputFormat = true;
        return result;
    }

    // A whole pass to its summary; answers whether the sync came before it.
    bool runPass(RunOptions asked, const GenerationRun::Substitute& substitute, RunCounts& counts) {
        bool syncedBeforeEnd = false;
        asked.syncDrive = [&](const OutputFolder& folder) {
            syncedBeforeEnd = messages.shown.empty();
            return folder.sync();
        };
        messages.shown.clear();
        GenerationRun pass(asked, messages, substitute, passReportText);
        EXPECT_TRUE(pass.open());
        while (pass.step() == GenerationRun::State::Running) {
        }
        pass.finish();
        counts = pass.counts();
        EXPECT_TRUE(messages.shown.empty()) << testing::PrintToString(messages.texts());
        EXPECT_TRUE(pass.allOnTheDrive());
        lastOnRemovableVolume = pass.onRemovableVolume();
        return syncedBeforeEnd;
    }

    // Mounted anew the way SetUp mounted it, as a cartridge plugged in again.
    void remount() {
        const bool kernel = unmountCommand.rfind("umount", 0) == 0;
        ASSERT_TRUE(unmount());
        const std::string command =
            kernel ? "mount -t vfat -o loop " + shellWord(image) + " " + shellWord(mountPoint)
                   : "fusefat -o rw+ " + shellWord(image) + " " + shellWord(mountPoint);
        const auto mounted = run(command);
        ASSERT_EQ(mounted.status, 0) << mounted.output;
        unmountCommand =
            kernel ? "umount " + shellWord(mountPoint) : "fusermount -u " + shellWord(mountPoint);
        if (!kernel)
            fuseServer = fusefatServing(image);
    }

    void writeDatabase(const std::vector<std::string>& lines) const {
        std::string bytes;
        for (const auto& line : lines)
            bytes += line + "\r\n";
        work.write("artist.db", bytes);
    }

    test::TempDir work;
    std::filesystem::path image = work / "duzovi.img";
    std::filesystem::path mountPoint = work / "drive";
    std::string unmountCommand;
    pid_t fuseServer = 0;
    test::RecordingMessageBox messages;
    bool lastOnRemovableVolume = false;
};

// ASCII names only: fusefat cannot make other long names.
TEST_F(FatDrive, APassOntoFatMakesWhatItMakesElsewhere) {
    const std::map<std::string, std::string> spoken = {
        {"ABBA", "first spelling"}, {"Abba", "second spelling"}, {"abba", "third spelling"}};
    const auto substitute = [&](const std::string& name) {
        const auto found = spoken.find(name);
        return found == spoken.end() ? name : found->second;
    };
    writeDatabase({"1\tABBA\tPop Group", "2\tWaterloo\tABBA", "3\tAbba\tpop group",
                   "4\tAC/DC\tBand", "5\tabba\tPOP GROUP", "6\tOne more\tBand"});
    const std::filesystem::path fat = mountPoint / "TTS";
    const std::filesystem::path elsewhere = work / "TTS";
    std::filesystem::create_directory(elsewhere);

    RunOptions asked = options(fat);
    asked.alwaysReplace = true;
    RunCounts onFat;
    EXPECT_TRUE(runPass(asked, substitute, onFat)) << "the summary came before the sync";
    // The image is the drive (labelled DUZOVI) where its label can be read
    // from the device: a loop device, which the system does not mark
    // removable. fusefat mounts no device.
    if (fuseServer == 0) {
        EXPECT_TRUE(lastOnRemovableVolume) << "the drive was not taken for the drive";
    }
    asked.outputDir = elsewhere.string();
    RunCounts onOther;
    runPass(asked, substitute, onOther);
    EXPECT_FALSE(lastOnRemovableVolume) << "a folder on the machine's disk is not removable";

    const auto made = folderContents(fat);
    // Empty Disc, Unnamed Disc, ABBA, Waterloo, AC DC, Pop Group, Band, One more.
    EXPECT_EQ(made.size(), 8u) << testing::PrintToString(made.size());
    for (const auto& [name, bytes] : made) {
        EXPECT_NE(name[0], '.') << "hidden file left: " << name;
        const auto other = folderContents(elsewhere);
        ASSERT_EQ(other.count(name), 1u) << name << " is not made elsewhere";
        EXPECT_TRUE(bytes == other.at(name))
            << name << " has other bytes on FAT: " << difference(bytes, other.at(name));
    }
    EXPECT_EQ(made.size(), folderContents(elsewhere).size());
    EXPECT_EQ(onFat.filesWritten, onOther.filesWritten);

    // The ABBA file holds the last spelling's speech.
    const std::filesystem::path alone = work / "alone";
    std::filesystem::create_directory(alone);
    writeDatabase({"1\tabba"});
    RunOptions single = options(alone);
    single.categories.artist = false;
    RunCounts ignored;
    runPass(single, substitute, ignored);
    ASSERT_EQ(made.count("ABBA.wav"), 1u);
    EXPECT_TRUE(made.at("ABBA.wav") == fileBytes(alone / "abba.wav"))
        << "ABBA.wav does not hold the last spelling's speech: "
        << difference(made.at("ABBA.wav"), fileBytes(alone / "abba.wav"));

    // Without Always Replace a second pass writes nothing.
    writeDatabase({"1\tABBA\tPop Group", "2\tWaterloo\tABBA", "3\tAbba\tpop group",
                   "4\tAC/DC\tBand", "5\tabba\tPOP GROUP", "6\tOne more\tBand"});
    asked.outputDir = fat.string();
    asked.alwaysReplace = false;
    RunCounts again;
    EXPECT_TRUE(runPass(asked, substitute, again));
    EXPECT_EQ(again.filesWritten, 0u);
    EXPECT_EQ(again.skippedExisting, 2u + 12u);
    EXPECT_EQ(folderContents(fat), made);

    // What the pass left is a sound FAT file system.
    ASSERT_TRUE(unmount());
    const auto checked = run("fsck.vfat -n " + shellWord(image));
    EXPECT_EQ(checked.status, 0) << checked.output;
}

} // namespace

// FAT keeps times to two seconds and reads them back so after a remount:
// the prompts a pass wrote are still current then, and only a changed one
// is made again.
TEST_F(FatDrive, PromptsStayCurrentWhenTheDriveIsMountedAgain) {
    writeDatabase({"1\tOne\tBand", "2\tTwo\tBand"});
    RunOptions asked = options(mountPoint / "TTS");
    RunCounts counts;
    runPass(
        asked, [](const std::string& text) { return text; }, counts);
    ASSERT_EQ(counts.filesWritten, 5u);
    remount();
    asked.replaceChanged = true;
    runPass(
        asked, [](const std::string& text) { return text == "Two" ? "Number two" : text; }, counts);
    EXPECT_EQ(counts.promptsIn(PromptState::Changed), 1u);
    EXPECT_EQ(counts.promptsIn(PromptState::Current), 4u);
    EXPECT_EQ(counts.filesWritten, 1u);
}
