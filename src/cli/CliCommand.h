#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace quorvane {

class PerlEvaluator;

// One subcommand of the program (`quorvane generate`, `quorvane say`, ...):
// its name, the line the program's help gives it, its options and what it
// does. The help, the usage errors and the reading of its line are the same
// for every command, so they live here and each command says only what is
// its own.
class CliCommand {
public:
    static constexpr int kSucceeded = 0;
    static constexpr int kFailed = 1;
    static constexpr int kUsageError = 2;
    // 128 + SIGINT, as a shell reports a program that Ctrl+C ended.
    static constexpr int kInterrupted = 130;

    virtual ~CliCommand() = default;

    // The word that starts the command.
    virtual QString name() const = 0;
    // What it does, in the few words the program's help gives it.
    virtual QString summary() const = 0;

    // `line` is the command's line, its first word naming the program and the
    // command. Prints the help when asked; a mistake on the line is said on
    // standard error with a pointer to the help. Answers the exit status.
    int run(const QStringList& line, PerlEvaluator& perl);

    // `text` on `out`, its control characters escaped.
    static void print(std::FILE* out, const QString& text);

protected:
    // The command's help, above its options.
    virtual QString description() const = 0;
    // What follows the command's name in its usage line.
    virtual QString usage() const;
    virtual QList<QCommandLineOption> options() const = 0;
    // Names the words the command takes besides its options; without it,
    // a word is a mistake.
    virtual void addArguments(QCommandLineParser&) const {}
    virtual bool takesArguments() const { return false; }
    // Does the command's work with its line read. Throws UsageError for a
    // mistake on the line. Answers the exit status.
    virtual int execute(const QCommandLineParser& parser, PerlEvaluator& perl) = 0;

private:
    int parseAndExecute(const QStringList& line, PerlEvaluator& perl);
};

} // namespace quorvane
