#pragma once

#include "generate/CategoryFlags.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>

namespace quorvane {

class UserChoices;
class MessageBox;
struct DeviceLocation;
struct IntRange;

// The options and the line-reading every command shares (generate, say,
// names, ...); the program's own line, which opens the window, is
// CommandLine's.

// A mistake on a command's line: said with a pointer to the command's help.
struct UsageError {
    QString text;
};

// -h, --help: every command's and the program's own.
QCommandLineOption helpOption();

// The options every command and the window share for the settings file.
QCommandLineOption configOption();
QCommandLineOption configHomeOption();

// The settings file the options name, and whether the user named it.
struct SettingsSource {
    std::filesystem::path file;
    bool named = false;
};

// What `config` (configOption) and `configHome` (configHomeOption) say;
// UsageError when both are given.
SettingsSource settingsSourceOf(const QCommandLineParser& parser, const QCommandLineOption& config,
                                const QCommandLineOption& configHome);

// "--a and --b contradict each other.": two options that ask for opposite things.
QString contradictionText(const QCommandLineOption& one, const QCommandLineOption& other);
// UsageError (contradictionText) when both `one` and `other` are given.
void refuseTogether(const QCommandLineParser& parser, const QCommandLineOption& one,
                    const QCommandLineOption& other);

// "Unknown option '--al' (did you mean '--all'?)." for the first option on
// `arguments` that `parser` did not know, naming the nearest of `options`;
// empty when it knew them all.
QString unknownOptionText(const QCommandLineParser& parser, const QStringList& arguments,
                          const QList<QCommandLineOption>& options);

// "Unexpected argument 'WORD'.": a word where the line takes none.
QString unexpectedArgumentText(const QString& word);

// The exit statuses, shared by every help.
QString exitStatusText();

// --playlist, --track, --artist, --album, --genre and --all: which kinds of
// names a command takes. `verb` says what it does with them.
struct CategoryOptions {
    enum class Verb { Speak, List };
    explicit CategoryOptions(Verb verb);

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
// UsageError; an unknown option names the nearest of `options`.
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
