#include "ConsolePass.h"

#include "CliCommand.h"
#include "ConsoleMessageBox.h"
#include "ConsoleProgress.h"
#include "model/GuessedWordCount.h"
#include "model/UserTexts.h"
#include "common/PrintableText.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quorvane {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) {
    interrupted = 1;
    // A second Ctrl+C ends the program at once.
    std::signal(SIGINT, SIG_DFL);
}

// The debug output file can be written: checked before the pass, so that a
// terminal hears the system's reason.
bool debugFileWritable(const std::string& path, MessageBox& messages) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor >= 0) {
        ::close(descriptor);
        return true;
    }
    messages.show("Unable to open debug output file " + path + ": " + std::strerror(errno),
                  MB_ICONWARNING);
    return false;
}

} // namespace

int ConsolePass::run(RunOptions runOptions, ConsoleMessageBox& messages,
            GenerationRun::Substitute substitute, const std::string& settingsUsed) {
    if (runOptions.debugOutput && !runOptions.debugFile.empty() &&
        !debugFileWritable(runOptions.debugFile, messages))
        return CliCommand::kFailed;
    ConsoleProgress progress(stderr, ::isatty(STDERR_FILENO) == 1);
    messages.setBeforeMessage([&progress] { progress.clear(); });
    // One line for each name that failed, naming its file, instead of the
    // window's three boxes.
    runOptions.failureBoxes = false;
    progress.setFailureMessages(&messages);
    GuessedWordCount words = GuessedWordCount::forPass(runOptions);
    GenerationRun run(std::move(runOptions), messages, words.counting(std::move(substitute)));
    if (!run.open()) {
        if (const auto& holder = run.folderHeldBy())
            messages.show(folderHeldText(run.options().outputDir, *holder), MB_ICONWARNING);
        return CliCommand::kFailed;
    }
    interrupted = 0;
    struct sigaction previous = {};
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous);
    progress.show(run, true);
    run.setObserver(&progress);
    while (run.step() == GenerationRun::State::Running) {
        if (interrupted && !run.cancelled())
            run.cancel();
    }
    run.setObserver(nullptr);
    sigaction(SIGINT, &previous, nullptr);
    run.finish();
    std::string summary = passSummaryText(run, SummaryLayout::Line, &words);
    if (!settingsUsed.empty())
        summary += " " + settingsUsed;
    std::printf("%s\n", printableText(summary, LineEnds::Kept).c_str());
    std::fflush(stdout);
    if (interrupted)
        return CliCommand::kInterrupted;
    const bool allDone = run.counts().failed == 0 && !run.passFailed() && !run.cancelled();
    return allDone ? CliCommand::kSucceeded : CliCommand::kFailed;
}

} // namespace quorvane
