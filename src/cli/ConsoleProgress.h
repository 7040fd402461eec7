#pragma once

#include "common/MessageBox.h"
#include "generate/GenerationRun.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace quorvane {

// The progress of a pass as one line that rewrites itself on a terminal:
// "12 of 42 names, database 3.1 of 10.0 KB read, About 5 s left". Shows nothing when disabled
// (standard error is a file or a pipe, where the line would only be noise). It listens to the run;
// messages clear it through the message box (see ConsoleMessageBox::setBeforeMessage), which also
// carries the rules' own.
class ConsoleProgress : public RunObserver {
public:
    ConsoleProgress(std::FILE* out, bool enabled) : m_out(out), m_enabled(enabled) {}

    // Redraws the line, at most every tenth of a second unless `now`.
    void show(const GenerationRun& run, bool now = false);
    // Erases the line, so that a message starts at the left margin.
    void clear();

    // Where each name that failed is said, in one line (the run then shows
    // no boxes for it: RunOptions::failureBoxes).
    void setFailureMessages(MessageBox* messages) { m_failures = messages; }

    void countsChanged(const GenerationRun& run) override { show(run, run.writingToDrive()); }
    void nameFailed(const std::string& name, const std::filesystem::path& file,
                    const std::string& reason) override;
    // The last figures stay a moment, then the line makes room for the summary.
    void finished(const GenerationRun& run) override {
        show(run, true);
        clear();
    }

    // The line's text, as the progress window shows its labels.
    static std::string lineFor(const GenerationRun& run);

private:
    std::FILE* m_out;
    bool m_enabled;
    bool m_shown = false;
    MessageBox* m_failures = nullptr;
    std::chrono::steady_clock::time_point m_lastShown;
};

} // namespace quorvane
