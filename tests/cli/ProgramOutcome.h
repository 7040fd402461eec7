#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quorvane::test {

// What a program run to its end left: its exit status (-1 when it did not
// exit normally), its standard output and its standard error.
struct ProgramOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Starts `program` in `folder` with no display at all, so that a widget
// made on the way would end it.
inline void startWithoutDisplay(QProcess& process, const QString& program,
                                const QStringList& arguments, const std::filesystem::path& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(program, arguments);
}

// Runs `program` as startWithoutDisplay starts it, waiting for its end.
inline ProgramOutcome runWithoutDisplay(const QString& program, const QStringList& arguments,
                                        const std::filesystem::path& folder) {
    QProcess process;
    startWithoutDisplay(process, program, arguments, folder);
    if (!process.waitForFinished(90000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the program did not end";
    }
    ProgramOutcome outcome;
    outcome.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.out = process.readAllStandardOutput().toStdString();
    outcome.err = process.readAllStandardError().toStdString();
    return outcome;
}

} // namespace quorvane::test
