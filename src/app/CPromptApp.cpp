#include "CPromptApp.h"

#include "CPromptDlg.h"
#include "CommandLine.h"
#include "DataFolder.h"
#include "QtFilePicker.h"
#include "QtMessageBox.h"
#include "substitute/PerlEvaluator.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

namespace quorvane {

int CPromptApp::InitInstance(int argc, char* argv[], PerlEvaluator& perl) {
    QApplication application(argc, argv);
    // Only now are Qt's own options (-platform, -style, ...) taken off the
    // line, so only now can the rest be judged.
    CommandLine commandLine;
    if (commandLine.parse(QCoreApplication::arguments()) == CommandLine::Request::UsageError) {
        std::fprintf(stderr, "%s\n", qPrintable(commandLine.errorText()));
        return 2;
    }
    // Message boxes carry the program's name: the executable's name.
    QApplication::setApplicationName(QFileInfo(QCoreApplication::applicationFilePath()).baseName());
    QtMessageBox messages;
    QtFilePicker files;
    // Without the interpreter every rule would fail; say why once, up front.
    if (!perl.isRunning())
        messages.show("Unable to start the Perl interpreter. Substitution rules will not work.",
                      MB_ICONWARNING);
    PromptServices services{messages, files, perl};
    services.dataFolder = installedDataFolder(QCoreApplication::applicationDirPath().toStdString());
    auto dialog = std::make_unique<CPromptDlg>(std::move(services));
    if (dialog->isInitialized())
        dialog->DoModal();
    dialog.reset();
    return 0;
}

} // namespace quorvane
