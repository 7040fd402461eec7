/*
 * Builds the services the main window depends on, from message boxes and file pickers to settings
 * and data folder, then hands them over and blocks until that window closes.
 */
#include "CPromptApp.h"

#include "CPromptDlg.h"
#include "common/DataFolder.h"
#include "QtFilePicker.h"
#include "QtMessageBox.h"
#include "model/UserTexts.h"
#include "substitute/PerlEvaluator.h"

#include <QApplication>
#include <QFileInfo>

namespace quorvane {

int CPromptApp::InitInstance(int argc, char* argv[], PerlEvaluator& perl, SettingsChoice settings) {
    // Comes before the message boxes and path lookups below, which need a live application object,
    // and as the first local it is destroyed last.
    QApplication application(argc, argv);
    // The executable's name; the boxes' titles say "Quorvane" (QtMessageBox).
    QApplication::setApplicationName(QFileInfo(QCoreApplication::applicationFilePath()).baseName());
    QtMessageBox messages;
    QtFilePicker files;
    // Without the interpreter every rule would fail; say why once, up front.
    if (!perl.isRunning())
        messages.show(perlFailureText(), MB_ICONWARNING);
    PromptServices services{messages, files, perl};
    services.settingsFile = std::move(settings.file);
    services.settingsNamed = settings.named;
    services.dataFolder = installedDataFolder(QCoreApplication::applicationDirPath().toStdString());
    RunMainWindow(std::move(services));
    // Zero even when no voice could be created and no window appeared.
    return 0;
}

void CPromptApp::RunMainWindow(PromptServices services) {
    // The constructor reports a missing voice itself, so a failure here just returns. DoModal runs
    // the event loop through exec().
    auto dialog = std::make_unique<CPromptDlg>(std::move(services));
    if (dialog->isInitialized())
        dialog->DoModal();
}

} // namespace quorvane
