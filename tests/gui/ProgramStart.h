#pragma once

#include "cli/CommandLine.h"
#include "gui/CPromptApp.h"
#include "gui/CPromptDlg.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace quorvane::test {

// `services` with the settings file the program's command line `arguments`
// (after the program's name) choose, as main() hands them to the window.
inline PromptServices startedWith(PromptServices services, const QStringList& arguments) {
    CommandLine commandLine;
    const CommandLine::Request request = commandLine.parse(QStringList{"quorvane"} + arguments);
    EXPECT_EQ(request, CommandLine::Request::Window) << arguments.join(' ').toStdString();
    services.settingsFile = commandLine.settingsFile();
    services.settingsNamed = commandLine.settingsNamed();
    return services;
}

// `from` with its boxes shown by `messages` instead.
inline PromptServices withMessages(MessageBox& messages, const PromptServices& from) {
    return PromptServices{.messages = messages,
                          .files = from.files,
                          .perl = from.perl,
                          .locateDevice = from.locateDevice,
                          .findDevice = from.findDevice,
                          .mountTable = from.mountTable,
                          .voice = from.voice,
                          .renderWorkers = from.renderWorkers,
                          .renderWorkerProgram = from.renderWorkerProgram,
                          .settingsFile = from.settingsFile,
                          .settingsNamed = from.settingsNamed,
                          .openFolder = from.openFolder,
                          .openFile = from.openFile,
                          .dataFolder = from.dataFolder};
}

// Runs the main window as the program runs it (constructed, initialised from
// its settings file and run modally with exec()), and `drive` on it from
// inside its modal loop. The window is closed when `drive` returns, whatever
// it found; false when the window never ran.
inline bool runAsTheProgramDoes(PromptServices services,
                                const std::function<void(CPromptDlg&)>& drive) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<CPromptDlg*>(QApplication::activeModalWidget());
        if (window == nullptr)
            return;
        ran = true;
        drive(*window);
        window->OnCancel();
    });
    CPromptApp::RunMainWindow(std::move(services));
    return ran;
}

inline bool waitFor(const std::function<bool()>& done, int milliseconds = 20000) {
    for (int waited = 0; !done() && waited < milliseconds; waited += 10)
        QTest::qWait(10);
    return done();
}

} // namespace quorvane::test
