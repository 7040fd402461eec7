#include "CliCommand.h"

#include "CommandLine.h"
#include "common/PrintableText.h"

namespace quorvane {

void CliCommand::print(std::FILE* out, const QString& text) {
    std::fputs(printableText(text.toLocal8Bit().toStdString(), LineEnds::Kept).c_str(), out);
}

int CliCommand::run(const QStringList& line, PerlEvaluator& perl) {
    try {
        return parseAndExecute(line, perl);
    } catch (const UsageError& error) {
        std::fflush(stdout);
        print(stderr, "quorvane " + name() + ": " + error.text + "\nTry 'quorvane " + name() +
                          " --help'.\n");
        return kUsageError;
    }
}

int CliCommand::parseAndExecute(const QStringList& line, PerlEvaluator& perl) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    parser.addOption(QCommandLineOption({"h", "help"}, "Show this help and exit."));
    const QList<QCommandLineOption> accepted = options();
    parser.addOptions(accepted);
    addArguments(parser);
    parseOrThrow(parser, line, accepted);
    if (parser.isSet("help")) {
        // Qt's help names the program by its path; it is shown with its command.
        const QString text = parser.helpText();
        print(stdout, "Usage: quorvane " + name() + " " + usage() + text.mid(text.indexOf('\n')));
        return kSucceeded;
    }
    if (!takesArguments() && !parser.positionalArguments().isEmpty())
        throw UsageError{"Unexpected argument '" + parser.positionalArguments().first() + "'."};
    return execute(parser, perl);
}

} // namespace quorvane
