#pragma once

#include "generate/GenerationRun.h"

#include <string>

namespace quorvane {

class ConsoleMessageBox;

// One generation pass driven from a terminal as the progress window drives
// it, one step at a time: the progress line on standard error, a line for
// each failed name, Ctrl+C as Cancel, and the summary on standard output.
class ConsolePass {
public:
    // `settingsUsed` follows the summary (--verbose). Answers the exit status.
    static int run(RunOptions options, ConsoleMessageBox& messages,
                   GenerationRun::Substitute substitute, const std::string& settingsUsed);
};

} // namespace quorvane
