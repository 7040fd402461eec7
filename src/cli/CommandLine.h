#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace quorvane {

// The program's command line when it is not a command (generate, say, ...):
// the options it accepts, and what they ask for. It is judged before any
// part of Qt's window system exists, so a mistake is said on a terminal
// without a display as with one.
class CommandLine {
public:
    enum class Request { Window, Help, Version, Check, UsageError };

    CommandLine();

    // `arguments` start with the program's own name. Qt's own window-system
    // options (-platform, -style, ...) are let through for the window. Help,
    // version and the check win over a mistake elsewhere on the line.
    Request parse(const QStringList& arguments);

    QString helpText() const;
    // What was wrong with the line that parse() called a usage error.
    QString errorText() const;
    // Name, version and licence.
    static QString versionText();
    // The settings file of this run: --config, --settings-in-config-home,
    // else quorvane.ini in the working folder.
    std::filesystem::path settingsFile() const;
    // True when the settings file was named with --config.
    bool settingsNamed() const;
    // The window can be shown: a display or a Wayland session is there, or
    // a Qt platform is named (QT_QPA_PLATFORM or -platform, as the tests'
    // offscreen one). Asked before Qt is started, since Qt aborts without one.
    bool windowCanShow() const;
    // A Qt platform is named (QT_QPA_PLATFORM or -platform): Qt is left to
    // judge the display itself.
    bool platformNamed() const;
    // Why the window cannot be shown, and that the commands need no display.
    static QString noDisplayText();
    // The displays `named` ("DISPLAY=:99") do not answer, and the commands
    // need none.
    static QString unreachableDisplayText(const QString& named);

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    QCommandLineOption m_check;
    QCommandLineOption m_config;
    QCommandLineOption m_configHome;
    QString m_error;
    bool m_platformNamed = false;
};

} // namespace quorvane
