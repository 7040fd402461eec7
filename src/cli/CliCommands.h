#pragma once

#include <QString>
#include <QStringList>

namespace quorvane {

class PerlEvaluator;

// The subcommands that do the window's work without one, for scripts. Each
// is a CliCommand; the list in CliCommands.cpp is the one place that names
// them all, and the program's help, "did you mean" and the dispatch follow it.
// Defaults come from quorvane.ini in the working folder, as in the window,
// or from the file --config names. Messages the window shows in boxes go to
// standard error.
class CliCommands {
public:
    static bool isCommand(const QString& word);
    // The commands' names, for "did you mean".
    static QStringList names();
    // A line for each command, its name and summary, for the program's help.
    static QString helpText();

    // `arguments` are the program's name, the command and its arguments.
    // Answers the exit status.
    static int run(const QStringList& arguments, PerlEvaluator& perl);
};

} // namespace quorvane
