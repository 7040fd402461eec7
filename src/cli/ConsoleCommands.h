#pragma once

#include <QStringList>

namespace quorvane {

class PerlEvaluator;

// The subcommands that do the window's work without one, for scripts:
//   generate   one generation pass, as Go makes it
//   say        speaks a text through the rules, as Sample does
//   voices     the names --voice accepts
//   formats    the texts and codes --format accepts
//   names      every name a pass would hand over, before and after the rules
// Defaults come from quorvane.ini in the working folder, as in the window,
// or from the file --config names.
// Messages the window shows in boxes go to standard error.
class ConsoleCommands {
public:
    static constexpr int kSucceeded = 0;
    static constexpr int kFailed = 1;
    static constexpr int kUsageError = 2;
    // 128 + SIGINT, as a shell reports a program that Ctrl+C ended.
    static constexpr int kInterrupted = 130;

    static bool isCommand(const QString& word);

    // `arguments` are the program's name, the command and its arguments.
    // Answers the exit status.
    static int run(const QStringList& arguments, PerlEvaluator& perl);
};

} // namespace quorvane
