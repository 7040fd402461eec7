#pragma once

#include "generate/GenerationPass.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>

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

    // The option texts of the exit status, shared by every help.
    static QString exitStatusText();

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

// The options every command and the window share for the settings file.
QCommandLineOption configOption();
QCommandLineOption configHomeOption();

class UserChoices;
class MessageBox;
struct DeviceLocation;

// A mistake on a command's line: said with a pointer to the command's help.
struct UsageError {
    QString text;
};

// The settings file the options name, and whether the user named it.
struct SettingsSource {
    std::filesystem::path file;
    bool named = false;
};

// What `config` (configOption) and `configHome` (configHomeOption) say;
// UsageError when both are given.
SettingsSource settingsSourceOf(const QCommandLineParser& parser, const QCommandLineOption& config,
                                const QCommandLineOption& configHome);

// --playlist, --track, --artist, --album, --genre and --all: which kinds of
// names a command takes. `verb` says what it does with them ("Speak",
// "List"); `playlistNote` follows the playlists' option's text.
struct CategoryOptions {
    CategoryOptions(const QString& verb, const QString& playlistNote);

    QCommandLineOption playlist, track, artist, album, genre, all;

    QList<QCommandLineOption> list() const { return {playlist, track, artist, album, genre, all}; }
    // The kinds the options name; none when no option names one, and the
    // settings keep theirs.
    std::optional<CategoryFlags> kindsOf(const QCommandLineParser& parser) const;
};

// --verbose: a command also says which settings file it read.
QCommandLineOption verboseOption();
// Which settings file was read, or that `file` was not there.
std::string settingsUsedText(const std::filesystem::path& file);
// For a command's help: where options left out are taken from, and which
// file that is from the working folder now.
QString commandSettingsText();

// Reads `arguments` (the command's line) into `parser`. A mistake is a
// UsageError; an unknown option names the nearest of `options` and --help.
void parseOrThrow(QCommandLineParser& parser, const QStringList& arguments,
                  const QList<QCommandLineOption>& options);

// --drive, --database and --output: where a command finds the drive's files.
struct DriveOptions {
    DriveOptions();

    QCommandLineOption drive, database, output;

    QList<QCommandLineOption> list() const { return {drive, database, output}; }
    // The drive's files as the options and the mounted drive give them;
    // none, after saying why, when the drive asked for is not there.
    std::optional<DeviceLocation> locate(const QCommandLineParser& parser,
                                         MessageBox& messages) const;
};

struct IntRange;
// The whole number `option` gives, within `range`; UsageError otherwise.
int integerIn(const QCommandLineParser& parser, const QCommandLineOption& option, IntRange range);

// The root folder of the mounted drive, empty when there is none. Said to no
// one: a command that names its files itself still must not take the
// drive's settings and rules for the user's.
std::string mountedDriveRoot();

// Where the playlists of `choices` are read from, the same for every command:
// the located drive's active profile, else the one beside a database named
// with --database. When playlists are chosen and none can be read, says so.
void findPlaylists(UserChoices& choices, const DeviceLocation& location, MessageBox& messages);

// What --rules FILE (the rules on, with FILE) and --no-rules (the rules off)
// ask for; neither leaves the settings' choice.
struct RuleChoice {
    std::optional<bool> useRules;
    std::string ruleFile; // absolute; with useRules only

    // True when --rules named the file.
    bool named() const { return useRules.value_or(false); }
    void applyTo(UserChoices& choices) const;
};
// UsageError when both are given.
RuleChoice ruleChoiceOf(const QCommandLineParser& parser, const QCommandLineOption& rules,
                        const QCommandLineOption& noRules);

} // namespace quorvane
