#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace quorvane {

// The program's command line: the options it accepts, and what they ask for.
class CommandLine {
public:
    enum class Request { Window, Help, Version, Check, UsageError };

    CommandLine();

    // `arguments` start with the program's own name. Help, version and the
    // check win over a mistake elsewhere on the line, so that they work
    // before Qt has taken its own options (-platform and the like) out.
    Request parse(const QStringList& arguments);

    QString helpText() const { return m_parser.helpText(); }
    // What was wrong with the line that parse() called a usage error.
    QString errorText() const;
    // Name, version and licence.
    static QString versionText();

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    QCommandLineOption m_check;
};

} // namespace quorvane
