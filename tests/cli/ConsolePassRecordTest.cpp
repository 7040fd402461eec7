// What the record of the prompts says after passes that overlap or are cut
// short, driven as a user drives them: the built program on a copy of the
// sample drive, with a cache folder of its own, the flite voice rms. A
// prompt the record calls current must be, byte for byte, what a fresh
// pass makes; a pass killed anywhere leaves nothing that says otherwise,
// and Replace Changed then makes its prompts again.
#include "TabFields.h"
#include "ProgramOutcome.h"
#include "SampleDriveCopy.h"
#include "ScopedVariable.h"
#include "TempDir.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <sys/types.h>
#include <unistd.h>

using namespace quorvane::test;
namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = readFile(entry.path());
    return files;
}

// The processes whose parent is `parent`, from /proc.
std::set<pid_t> childrenOf(pid_t parent) {
    std::set<pid_t> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // "pid (comm) state ppid ...": the command may hold spaces and parentheses.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        long ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && state != 'Z')
            children.insert(static_cast<pid_t>(std::stol(name)));
    }
    return children;
}

// Alive: neither gone nor a zombie waiting for whoever took it over.
bool running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' &&
           line[close + 2] != 'X';
}

template <typename Condition> bool waitFor(Condition condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class ConsolePassRecordTest : public testing::Test {
protected:
    void SetUp() override {
        copySampleDrive(drive);
        // Tracks only, the voice rms, Volume 100: what `names` judges by.
        work.write("quorvane.ini", "[Quorvane]\nPlaylist=0\nArtist=0\nAlbum=0\nTrack=1\nGenre=0\n"
                                   "UseRegExp=0\nVolume=100\nVoice=English (America), male, rms\n");
        const ProgramOutcome voices = run({"voices"});
        if (voices.out.find("rms") == std::string::npos)
            GTEST_SKIP() << "the flite voice rms is not installed";
    }

    ProgramOutcome run(const QStringList& arguments) {
        return runWithoutDisplay(QUORVANE_PROGRAM, arguments, work.path());
    }
    QStringList pass(QStringList more) const {
        return QStringList{"generate", "--drive", QString::fromStdString(drive.string()),
                           "--voice", "rms", "--jobs", "2"} +
               more;
    }
    void startPass(QProcess& process, const QStringList& more) const {
        startWithoutDisplay(process, QUORVANE_PROGRAM, pass(more), work.path());
        ASSERT_TRUE(process.waitForStarted());
    }

    // What a pass with `volume` makes in a folder of its own.
    std::map<std::string, std::string> fresh(const char* volume) {
        const std::string folder = std::string("fresh") + volume;
        fs::create_directory(work / folder);
        const ProgramOutcome made =
            run(pass({"--volume", volume, "--output", QString::fromStdString(folder)}));
        EXPECT_EQ(made.status, 0) << made.err;
        return folderContents(work / folder);
    }

    // Each prompt `names` calls current, by its file name.
    std::set<std::string> currentPrompts() {
        const ProgramOutcome names =
            run({"names", "--drive", QString::fromStdString(drive.string())});
        EXPECT_EQ(names.status, 0) << names.err;
        std::set<std::string> current;
        std::istringstream lines(names.out);
        for (std::string line; std::getline(lines, line);) {
            const auto fields = fieldsOf(line);
            if (fields.size() == 6 && fields[4] == "current")
                current.insert(fields[3]);
        }
        return current;
    }

    // Every prompt called current holds what a fresh pass at Volume 100 makes.
    void expectCurrentAreTrue(const std::map<std::string, std::string>& fresh100,
                              const std::string& when) {
        const auto files = folderContents(drive / "TTS");
        for (const std::string& name : currentPrompts()) {
            ASSERT_TRUE(files.contains(name)) << when << ": " << name;
            EXPECT_TRUE(files.at(name) == fresh100.at(name))
                << when << ": " << name << " is called current but holds another sound";
        }
    }

    // The record's files in the cache folder, without the lock files that stay.
    std::set<std::string> cacheFiles() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(cache.path() / "quorvane"))
            if (entry.path().extension() != ".lock")
                names.insert(entry.path().filename().string());
        return names;
    }

    TempDir work;
    TempDir cache;
    fs::path drive = work.path() / "drive";
    ConfigHomeAt configHome{work.path() / "config"};
    ScopedVariable cacheHome{"XDG_CACHE_HOME", cache.path().string()};
};

// A pass at Volume 100, then one at Volume 50 killed at each point: before
// any prompt is rendered, while they are, before, during and after the
// record is saved.
TEST_F(ConsolePassRecordTest, APassKilledAnywhereLeavesNoPromptCalledCurrentThatIsNot) {
    const auto fresh100 = fresh("100");
    const auto fresh50 = fresh("50");
    ASSERT_EQ(fresh100.size(), 14u); // the twelve tracks and the two opening names
    ASSERT_NE(fresh100.at("Empty Disc.wav"), fresh50.at("Empty Disc.wav"));
    for (const char* point : {"journal-noted", "prompt-made:3", "drive-synced", "record-save",
                              "record-saved"}) {
        SCOPED_TRACE(point);
        fs::remove_all(drive / "TTS");
        fs::create_directory(drive / "TTS");
        fs::remove_all(cache.path() / "quorvane");
        const ProgramOutcome first = run(pass({"--volume", "100"}));
        ASSERT_EQ(first.status, 0) << first.err;
        {
            ScopedVariable killAt("QUORVANE_KILL_AT", point);
            const ProgramOutcome cut = run(pass({"--volume", "50", "--always-replace"}));
            ASSERT_EQ(cut.status, -1) << "not killed at " << point << ": " << cut.err;
        }
        if (std::string(point) == "record-save") {
            bool leftover = false;
            for (const std::string& name : cacheFiles())
                leftover = leftover || name.ends_with(".tmp");
            EXPECT_TRUE(leftover) << "the save was not cut halfway";
        }
        expectCurrentAreTrue(fresh100, point);

        // Replace Changed makes every prompt the cut pass may have touched
        // again, and leaves the cache as a finished pass does.
        const ProgramOutcome again = run(pass({"--volume", "100", "--replace-changed"}));
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_TRUE(folderContents(drive / "TTS") == fresh100) << "not what a fresh pass makes";
        EXPECT_EQ(currentPrompts().size(), 14u);
        for (const std::string& name : cacheFiles())
            EXPECT_TRUE(name.ends_with(".txt")) << name << " left in the cache folder";
    }
}

// Two passes at once on one folder: the second is refused with a message
// that names the first, which goes on unharmed; the Names list still reads.
TEST_F(ConsolePassRecordTest, ASecondPassOnAFolderIsRefusedAndNamesTheFirst) {
    const auto fresh50 = fresh("50");
    work.write("drive/TTS/My own.wav", "RIFF mine");
    work.write("drive/TTS/.keep.wav.backup", "backup");
    QProcess first;
    startPass(first, {"--volume", "50", "--always-replace"});
    const pid_t holder = static_cast<pid_t>(first.processId());
    // Held from the moment the lock file names it: stopped there, the pass
    // cannot end before the second one starts.
    const bool held = waitFor(
        [&] {
            if (!fs::exists(cache.path() / "quorvane"))
                return false;
            for (const auto& entry : fs::directory_iterator(cache.path() / "quorvane"))
                if (entry.path().extension() == ".lock" &&
                    readFile(entry.path()).find("process " + std::to_string(holder) + "\n") !=
                        std::string::npos)
                    return true;
            return false;
        },
        std::chrono::seconds(60));
    ::kill(holder, SIGSTOP);
    ASSERT_TRUE(held) << "the first pass never took the folder";

    const ProgramOutcome second = run(pass({"--volume", "100", "--always-replace"}));
    const ProgramOutcome names = run({"names", "--drive", QString::fromStdString(drive.string())});
    ::kill(holder, SIGCONT);
    EXPECT_NE(second.status, 0);
    EXPECT_NE(second.err.find("Another pass is making the prompts in " + (drive / "TTS").string()),
              std::string::npos)
        << second.err;
    EXPECT_NE(second.err.find("quorvane generate, process " + std::to_string(holder) + ", started "),
              std::string::npos)
        << second.err;
    EXPECT_EQ(names.status, 0) << names.err;

    ASSERT_TRUE(first.waitForFinished(90000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    auto files = folderContents(drive / "TTS");
    EXPECT_EQ(files.at("My own.wav"), "RIFF mine");
    EXPECT_EQ(files.at(".keep.wav.backup"), "backup");
    files.erase("My own.wav");
    files.erase(".keep.wav.backup");
    EXPECT_TRUE(files == fresh50) << "the first pass did not make what it makes alone";

    // The folder is free again once the first pass is over.
    const ProgramOutcome after = run(pass({"--volume", "50", "--replace-changed"}));
    EXPECT_EQ(after.status, 0) << after.err;
}

// Render workers end with the program, even in the middle of a job: a
// worker held stopped would otherwise wait for ever, and one rendering
// would go on writing into the folder.
TEST_F(ConsolePassRecordTest, RenderWorkersEndWithTheProgram) {
    // Every name said forty times over: each job takes a while.
    work.write("long.txt", "s/^(.+)$/\"$1, \" x 40/e\n");
    QProcess program;
    startPass(program, {"--always-replace", "--rules", "long.txt"});
    const pid_t main = static_cast<pid_t>(program.processId());
    // Both workers at a job: each has made the temporary file of its prompt.
    std::set<pid_t> workers;
    const bool started = waitFor(
        [&] {
            workers = childrenOf(main);
            const auto entries = fs::directory_iterator(drive / "TTS");
            return workers.size() == 2 &&
                   std::distance(fs::begin(entries), fs::end(entries)) >= 2;
        },
        std::chrono::seconds(60));
    for (const pid_t worker : workers)
        ::kill(worker, SIGSTOP);
    ::kill(main, SIGKILL);
    program.waitForFinished();
    ASSERT_TRUE(started) << "the workers never started";
    for (const pid_t worker : workers) {
        EXPECT_TRUE(waitFor([&] { return !running(worker); }, std::chrono::seconds(10)))
            << "worker " << worker << " outlived the program";
        ::kill(worker, SIGKILL); // whatever happened, no stopped process is left behind
    }
}

} // namespace
