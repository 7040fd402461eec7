#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quorvane::test {

// What a program run to its end left: its exit status (-1 when it did not
// exit normally), its standard output and its standard error.
struct ProgramOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Changes a program's environment before it starts (its language, say).
using EnvironmentChange = std::function<void(QProcessEnvironment&)>;

// Starts `program` in `folder` with no display at all, so that a widget
// made on the way would end it.
inline void startWithoutDisplay(QProcess& process, const QString& program,
                                const QStringList& arguments, const std::filesystem::path& folder,
                                const EnvironmentChange& change = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    if (change)
        change(environment);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(program, arguments);
}

// Runs `program` as startWithoutDisplay starts it, waiting for its end.
inline ProgramOutcome runWithoutDisplay(const QString& program, const QStringList& arguments,
                                        const std::filesystem::path& folder,
                                        const EnvironmentChange& change = {}) {
    QProcess process;
    startWithoutDisplay(process, program, arguments, folder, change);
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

// Points XDG_CONFIG_HOME at `folder` while it lives: a command started in a
// folder without quorvane.ini reads the one there, so the tester's own saved
// settings must not count.
class ConfigHomeAt {
public:
    explicit ConfigHomeAt(const std::filesystem::path& folder) {
        if (const char* value = std::getenv("XDG_CONFIG_HOME"))
            m_before = value;
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~ConfigHomeAt() {
        if (m_before)
            ::setenv("XDG_CONFIG_HOME", m_before->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    ConfigHomeAt(const ConfigHomeAt&) = delete;
    ConfigHomeAt& operator=(const ConfigHomeAt&) = delete;

private:
    std::optional<std::string> m_before;
};

} // namespace quorvane::test
