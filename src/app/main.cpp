#include "gui/CPromptApp.h"
#include "gui/DisplayReach.h"
#include "cli/CommandLine.h"
#include "cli/CliCommand.h"
#include "cli/CliCommands.h"
#include "common/DataFolder.h"
#include "cli/InstallationCheck.h"
#include "common/PrintableText.h"
#include "generate/WorkerPool.h"
#include "language/ProgramLanguage.h"
#include "speech/PronouncingDictionary.h"
#include "speech/VoiceRegistry.h"
#include "substitute/PerlEvaluator.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>

// The application object comes first and the Perl interpreter second; at
// exit they go in the reverse order, so the interpreter outlives every rule.
static quorvane::CPromptApp theApp;
static quorvane::PerlEvaluator thePerlEvaluator;

int main(int argc, char* argv[]) {
    using quorvane::CommandLine;
    // Every text from here on, a usage error too, is in the user's language.
    quorvane::ProgramLanguage::useUserLanguage(quorvane::ProgramLanguage::runningProgramFolder());
    // Help, version, the check and the commands answer without a window, so
    // they work where there is no display (a terminal over ssh, a package check).
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.size() > 1 && quorvane::CliCommands::isCommand(arguments[1])) {
        QCoreApplication application(argc, argv);
        return quorvane::CliCommands::run(arguments, thePerlEvaluator);
    }
    // The line is judged before any part of the window system exists, so a
    // mistake is said the same way with a display and without one.
    CommandLine commandLine;
    const CommandLine::Request request = commandLine.parse(arguments);
    if (request == CommandLine::Request::UsageError) {
        // The mistake quotes what was typed, control characters and all.
        std::fprintf(stderr, "quorvane: %s\n",
                     quorvane::printableText(commandLine.errorText().toLocal8Bit().toStdString(),
                                             quorvane::LineEnds::Kept)
                         .c_str());
        return quorvane::CliCommand::kUsageError;
    }
    if (request == CommandLine::Request::Window && !commandLine.windowCanShow()) {
        // Qt would abort with a core dump and a hint to reinstall.
        std::fprintf(stderr, "quorvane: %s\n", qPrintable(CommandLine::noDisplayText()));
        return quorvane::CliCommand::kFailed;
    }
    if (request == CommandLine::Request::Window && !commandLine.platformNamed()) {
        // A display named but not there: Qt would abort the same way.
        const std::string unreachable = quorvane::unreachableDisplays();
        if (!unreachable.empty()) {
            std::fprintf(stderr, "quorvane: %s\n",
                         quorvane::printableText(
                             CommandLine::unreachableDisplayText(
                                 QString::fromLocal8Bit(unreachable.c_str()))
                                 .toLocal8Bit()
                                 .toStdString(),
                             quorvane::LineEnds::Kept)
                             .c_str());
            return quorvane::CliCommand::kFailed;
        }
    }
    if (request == CommandLine::Request::Window)
        return theApp.InitInstance(argc, argv, thePerlEvaluator,
                                   {commandLine.settingsFile(), commandLine.settingsNamed()});

    QCoreApplication application(argc, argv);
    switch (request) {
    case CommandLine::Request::Help:
        std::fputs(qPrintable(commandLine.helpText()), stdout);
        return 0;
    case CommandLine::Request::Version:
        std::puts(qPrintable(CommandLine::versionText()));
        return 0;
    default:
        return quorvane::checkInstallation(
            quorvane::installedDataFolder(QCoreApplication::applicationDirPath().toStdString()),
            *quorvane::VoiceRegistry::installed(), quorvane::WorkerPool::defaultProgram(),
            quorvane::PronouncingDictionary::kCmuFolder, thePerlEvaluator, std::cout);
    }
}
