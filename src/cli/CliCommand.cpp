/*
 * Takes one command from its line to its exit status. run() wraps both the parsing and the
 * command's own work, so a UsageError thrown from either is reported in the same form; other
 * exceptions pass through to the caller.
 */
#include "CliCommand.h"

#include "CommandOptions.h"
#include "common/PrintableText.h"
#include "common/Translation.h"

namespace quorvane {

void CliCommand::print(std::FILE* out, const QString& text) {
    std::fputs(printableText(text.toLocal8Bit().toStdString(), LineEnds::Kept).c_str(), out);
}

QString CliCommand::usage() const {
    return QString::fromStdString(translated("CliCommand", "[options]"));
}

int CliCommand::run(const QStringList& line, PerlEvaluator& perl) {
    try {
        return parseAndExecute(line, perl);
    } catch (const UsageError& error) {
        // What the command has already printed goes out first, so the error follows it when both
        // streams share a terminal.
        std::fflush(stdout);
        print(stderr, "quorvane " + name() + ": " +
                          QString::fromStdString(
                              filledIn(translated("CliCommand", "%1\nTry 'quorvane %2 --help'."),
                                       {error.text.toStdString(), name().toStdString()})) +
                          "\n");
        return kUsageError;
    }
}

int CliCommand::parseAndExecute(const QStringList& line, PerlEvaluator& perl) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    const QList<QCommandLineOption> accepted = QList{helpOption()} + options();
    parser.addOptions(accepted);
    addArguments(parser);
    parseOrThrow(parser, line, accepted);
    // Help is answered before stray words are looked at, so asking for it works on a line that has
    // them.
    if (parser.isSet("help")) {
        // Qt's help names the program by its path; it is shown with its command.
        const QString text = parser.helpText();
        // Cuts Qt's text at its first newline and keeps that newline, so this usage line takes the
        // place of Qt's first line.
        print(stdout,
              QString::fromStdString(filledIn(translated("CliCommand", "Usage: quorvane %1 %2"),
                                              {name().toStdString(), usage().toStdString()})) +
                  text.mid(text.indexOf('\n')));
        return kSucceeded;
    }
    if (!takesArguments() && !parser.positionalArguments().isEmpty())
        throw UsageError{unexpectedArgumentText(parser.positionalArguments().first())};
    return execute(parser, perl);
}

} // namespace quorvane
