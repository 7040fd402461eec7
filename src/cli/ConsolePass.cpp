/*
 * Drives one pass on the terminal from opening to exit status. The run is stepped in a loop while
 * a SIGINT handler and that loop share one flag, so Ctrl+C becomes a cancel between two steps. The
 * loop ends when the run says it is no longer running, then the run is finished and its summary
 * printed.
 */
#include "ConsolePass.h"

#include "CliCommand.h"
#include "ConsoleMessageBox.h"
#include "ConsoleProgress.h"
#include "model/GuessedWordCount.h"
#include "model/UserTexts.h"
#include "common/PrintableText.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace quorvane {
namespace {

// The type the language lets a signal handler write while the loop reads it.
volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) {
    interrupted = 1;
    // A second Ctrl+C ends the program at once.
    std::signal(SIGINT, SIG_DFL);
}

} // namespace

int ConsolePass::run(RunOptions runOptions, ConsoleMessageBox& messages,
            GenerationRun::Substitute substitute, const std::string& settingsUsed) {
    ConsoleProgress progress(stderr, ::isatty(STDERR_FILENO) == 1);
    messages.setBeforeMessage([&progress] { progress.clear(); });
    // One line for each name that failed, naming its file, instead of the
    // window's three boxes.
    runOptions.failureBoxes = false;
    progress.setFailureMessages(&messages);
    // Has to come before runOptions is moved into the run. The same object wraps the substitution
    // and later goes to the summary.
    GuessedWordCount words = GuessedWordCount::forPass(runOptions);
    GenerationRun run(std::move(runOptions), messages, words.counting(std::move(substitute)),
                      passReportText);
    if (!run.open()) {
        if (const auto& holder = run.folderHeldBy())
            messages.show(folderHeldText(run.options().outputDir, *holder), MB_ICONWARNING);
        return CliCommand::kFailed;
    }
    // Cleared before the handler is installed, so a Ctrl+C from an earlier pass cannot cancel this
    // one.
    interrupted = 0;
    struct sigaction previous = {};
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous);
    progress.show(run, true);
    run.setObserver(&progress);
    while (run.step() == GenerationRun::State::Running) {
        // Testing cancelled() keeps the flag, which stays set, from asking for a second cancel on
        // later steps.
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
    // Tested before the counts: an interrupted pass answers kInterrupted even when no name failed.
    if (interrupted)
        return CliCommand::kInterrupted;
    const bool allDone = run.counts().failed == 0 && !run.passFailed() && !run.cancelled();
    return allDone ? CliCommand::kSucceeded : CliCommand::kFailed;
}

} // namespace quorvane
