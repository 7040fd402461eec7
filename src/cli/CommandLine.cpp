/*
 * Reads command lines: the program's own and, through the free functions and option classes, those
 * of its commands. CommandLine::parse() sorts the program's line into a Request and leaves its
 * findings in the object, so it has to run before settingsFile(), settingsNamed() or
 * platformNamed() is asked. Its mistakes are kept in m_error, while the helpers for commands throw
 * UsageError. A drive that cannot be found is no usage error: it is told through the MessageBox
 * and answered with an empty optional.
 */
#include "CommandLine.h"

#include "CliCommands.h"
#include "CloseMatch.h"
#include "model/SettingsKeys.h"
#include "model/ProgramInfo.h"
#include "model/UserChoices.h"
#include "model/UserTexts.h"
#include "common/MessageBox.h"
#include "model/SettingsLocation.h"
#include "device/DeviceLocator.h"
#include "common/TextFile.h"

#include <cstdlib>
#include <optional>

namespace quorvane {
namespace {

// Qt's window-system options, which QApplication takes off the line itself;
// Qt accepts them with one dash or two, and those with a value also as
// -name=value.
const QStringList kQtOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "title",         "name",
    "style",           "stylesheet",         "qmljsdebugger"};
// These take no value, so the word after one of them stays on the line.
const QStringList kQtOptionsAlone = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The bare name of an option: "-platform" and "--platform=offscreen" both give "platform". Without
// a '=', indexOf() answers -1 and left(-1) keeps the whole name.
QString optionName(const QString& argument) {
    QString name = argument.mid(argument.startsWith("--") ? 2 : 1);
    return name.left(name.indexOf('='));
}

// Needs the line as typed, because withoutQtOptions() drops the very option it looks for. The
// count starts at 1 to pass over the program's name.
bool platformNamedIn(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i].startsWith('-') && optionName(arguments[i]) == "platform")
            return true;
    return false;
}

// A variable set to an empty text counts as not set.
bool variableSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// The line without Qt's window-system options.
QStringList withoutQtOptions(const QStringList& arguments) {
    // Builds a new line and leaves the caller's whole: "quorvane -platform offscreen --config
    // a.ini" becomes "quorvane --config a.ini".
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i == 0 || !argument.startsWith('-') || argument == "--") {
            kept << argument;
            continue;
        }
        const QString name = optionName(argument);
        if (kQtOptionsAlone.contains(name))
            continue;
        if (kQtOptionsWithValue.contains(name)) {
            // With a '=' the value sits in the same word. Otherwise the next word is skipped as
            // well, or it would be taken for a stray argument. When the option is the last word,
            // the step past the end just finishes the loop.
            if (!argument.contains('='))
                ++i; // its value
            continue;
        }
        kept << argument;
    }
    return kept;
}

// Says nothing: a look that only asks where the drive is.
class Unsaid : public MessageBox {
public:
    // Answers OK at once, so a search that has something to report neither prints nor waits.
    MessageAnswer show(const std::string&, unsigned, const std::string&) override {
        return MessageAnswer::Ok;
    }
};

} // namespace

QCommandLineOption configOption() {
    return {"config",
            "Read the settings from FILE, and let Save Settings write them there, instead of "
            "quorvane.ini in the working folder.",
            "FILE"};
}

QCommandLineOption configHomeOption() {
    return {"settings-in-config-home",
            "Keep the settings in quorvane.ini in $XDG_CONFIG_HOME/quorvane/ (by default "
            "~/.config/quorvane/), as the menu entry does, instead of the working folder."};
}

// Each option picks a different place, so both together are refused rather than ranked. The answer
// also records whether --config named the file, which the path alone would not tell.
SettingsSource settingsSourceOf(const QCommandLineParser& parser, const QCommandLineOption& config,
                                const QCommandLineOption& configHome) {
    if (parser.isSet(config) && parser.isSet(configHome))
        throw UsageError{"--config and --settings-in-config-home contradict each other."};
    std::optional<std::filesystem::path> named;
    if (parser.isSet(config))
        named = parser.value(config).toStdString();
    return {SettingsLocation::commandSettingsFile(named, parser.isSet(configHome)),
            named.has_value()};
}

// The verb opens each help text, so a command can describe the same options in its own words; the
// note goes in just before the full stop of the playlist text.
CategoryOptions::CategoryOptions(const QString& verb, const QString& playlistNote)
    : playlist("playlist", verb + " the playlists' titles" + playlistNote + "."),
      track("track", verb + " the tracks' titles."),
      artist("artist", verb + " the artists' names."),
      album("album", verb + " the albums' titles."), genre("genre", verb + " the genres."),
      all("all", verb + " all five kinds of names. Without any of these five options, the boxes "
                        "ticked in quorvane.ini count.") {}

// An empty answer means that none of the options was given, which leaves the choice to the saved
// boxes. Otherwise each kind is set from the line alone: --track --genre gives those two and turns
// the other three off, whatever was saved. With --all, a narrower option beside it changes
// nothing.
std::optional<CategoryFlags> CategoryOptions::kindsOf(const QCommandLineParser& parser) const {
    const bool everyKind = parser.isSet(all);
    if (!everyKind && !parser.isSet(playlist) && !parser.isSet(track) && !parser.isSet(artist) &&
        !parser.isSet(album) && !parser.isSet(genre))
        return std::nullopt;
    CategoryFlags kinds;
    kinds.playlist = everyKind || parser.isSet(playlist);
    kinds.track = everyKind || parser.isSet(track);
    kinds.artist = everyKind || parser.isSet(artist);
    kinds.album = everyKind || parser.isSet(album);
    kinds.genre = everyKind || parser.isSet(genre);
    return kinds;
}

QCommandLineOption verboseOption() {
    return {"verbose", "Also say which settings file was read."};
}

// Tries to open the file before asking whether it exists, so the second question only has to tell
// a missing file from one that is there but cannot be read.
std::string settingsUsedText(const std::filesystem::path& file) {
    std::error_code error;
    if (TextFile::canOpenForReading(file))
        return "Settings read from " + file.string() + ".";
    if (!std::filesystem::exists(file, error))
        return "No settings file was read: " + file.string() + " does not exist.";
    return "No settings file was read: " + file.string() + " is not a file that can be read.";
}

// The path is looked up when the text is made, so the help shows the file that would count in the
// folder the user is in now.
QString commandSettingsText() {
    const std::filesystem::path file = SettingsLocation::commandSettingsFile(std::nullopt, false);
    std::error_code error;
    return "Options left out take their values from quorvane.ini in the working folder; where "
           "there is none, from " +
           QString::fromStdString((SettingsLocation::configHome() / "quorvane.ini").string()) +
           ", which Save Settings writes in the window the menu starts. From this folder "
           "that is " +
           QString::fromStdString(file.string()) +
           (std::filesystem::exists(file, error) ? "." : ", which does not exist.") +
           " --verbose says which file was read.\n";
}

// Returns only when the line was understood. An unknown option gets the program's own text, which
// can draw on the accepted names; for other mistakes, such as a missing value, Qt's wording is
// used. Only the first unknown option is reported.
void parseOrThrow(QCommandLineParser& parser, const QStringList& arguments,
                  const QList<QCommandLineOption>& options) {
    if (parser.parse(arguments))
        return;
    if (parser.unknownOptionNames().isEmpty())
        throw UsageError{parser.errorText()};
    const QString unknown = parser.unknownOptionNames().first();
    QStringList known{"help"};
    for (const QCommandLineOption& option : options)
        known << option.names().last();
    throw UsageError{unknownOptionText(unknown, arguments, known)};
}

DriveOptions::DriveOptions()
    : drive("drive",
            "The drive's root folder (or a copy of it): the database, the output folder and "
            "the active profile's playlists are found there. Default: the mounted volume "
            "labelled DUZOVI.",
            "DIR"),
      database("database", "The track database. Default: artist.db on the drive.", "FILE"),
      output("output", "The folder the prompts go to. Default: TTS on the drive.", "DIR") {}

// Starts from the folder --drive names or, without it, from the mounted device, then lets
// --database and --output replace single parts. An empty answer means that the reason has already
// been shown, so the caller need not add one.
std::optional<DeviceLocation> DriveOptions::locate(const QCommandLineParser& parser,
                                                   MessageBox& messages) const {
    DeviceLocation location;
    // Both files together make the drive unnecessary, and no search is made. One alone still needs
    // a drive to supply the other.
    const bool filesGiven = parser.isSet(database) && parser.isSet(output);
    if (parser.isSet(drive)) {
        std::string root = parser.value(drive).toStdString();
        std::error_code error;
        if (!std::filesystem::is_directory(root, error)) {
            messages.show("The drive folder " + root +
                              (std::filesystem::exists(root, error) ? " is not a folder."
                                                                    : " does not exist."),
                          MB_ICONWARNING);
            return std::nullopt;
        }
        // Gives both spellings the same root: "/mnt/dms" becomes "/mnt/dms/".
        if (!root.ends_with('/'))
            root += '/';
        location = DeviceLocator::LocationOf(root, messages);
    } else if (!filesGiven) {
        // The window's "Unable to find PhatNoise DMS" tells a terminal user
        // nothing about what to do next.
        const std::optional<DeviceLocation> found = findSystemDevice(messages);
        if (!found) {
            messages.show("No mounted volume is labelled DUZOVI: give the drive's folder with "
                          "--drive DIR, or the files with --database FILE and --output DIR.",
                          MB_ICONWARNING);
            return std::nullopt;
        }
        location = *found;
    }
    // Comes after the drive is settled, so that a named file replaces the one found there; done
    // earlier, it would be overwritten by the assignment of the whole location.
    if (parser.isSet(database))
        location.databaseFile = parser.value(database).toStdString();
    if (parser.isSet(output))
        location.outputDir = parser.value(output).toStdString();
    return location;
}

// toInt() clears the flag for an empty text, a fraction or a number too large for int. A number is
// in range when clamp() gives it back unchanged: with a range of 0 to 100, 150 would come back as
// 100 and is refused, while 100 itself passes.
int integerIn(const QCommandLineParser& parser, const QCommandLineOption& option, IntRange range) {
    bool number = false;
    const QString text = parser.value(option);
    const int value = text.toInt(&number);
    if (!number || value != range.clamp(value))
        throw UsageError{QString("--%1 takes a whole number from %2 to %3, not '%4'.")
                             .arg(option.names().first())
                             .arg(range.low)
                             .arg(range.high)
                             .arg(text)};
    return value;
}

std::string mountedDriveRoot() {
    Unsaid quiet;
    return locateSystemDevice(quiet).root;
}

// The profile is looked for first, because the test below depends on the folder that search may
// fill in. The message is only information: nothing is returned that would stop the caller, and
// nothing is said here when playlists were not asked for.
void findPlaylists(UserChoices& choices, const DeviceLocation& location, MessageBox& messages) {
    choices.findProfileBesideDatabase(messages);
    if (choices.pass.categories.playlist && choices.pass.profileDir.empty())
        messages.show(playlistsSkippedText(location.root, false,
                                           "Name the drive with --drive DIR."),
                      MB_ICONINFORMATION);
}

// The switch has three states: --rules sets it to true, --no-rules to false, and with neither it
// stays unset, so that applyTo() can keep the saved setting.
RuleChoice ruleChoiceOf(const QCommandLineParser& parser, const QCommandLineOption& rules,
                        const QCommandLineOption& noRules) {
    if (parser.isSet(rules) && parser.isSet(noRules))
        throw UsageError{"--rules and --no-rules contradict each other."};
    RuleChoice choice;
    if (parser.isSet(rules)) {
        // Named on the command line, a relative name is the working folder's.
        std::error_code error;
        // Stored as an absolute path, so the name keeps its meaning wherever it is used later.
        choice.ruleFile =
            std::filesystem::absolute(parser.value(rules).toStdString(), error).string();
        // Naming a file also turns the rules on, even when the saved settings have them off.
        choice.useRules = true;
    }
    if (parser.isSet(noRules))
        choice.useRules = false;
    return choice;
}

// Lays the line's choice over the saved one. A saved file stays unless another was named, and a
// saved switch stays unless the line set it: --no-rules turns a saved true into false, while no
// option leaves it true.
void RuleChoice::applyTo(UserChoices& choices) const {
    if (named())
        choices.ruleFile = ruleFile;
    choices.useRegExp = useRules.value_or(choices.useRegExp);
}

CommandLine::CommandLine()
    : m_help({"h", "help"}, "Show this help and exit."),
      m_version({"v", "version"}, "Show the version and the licence, and exit."),
      m_check("check", "Check this installation: show where the example files are, how many "
                       "voices each speech engine offers, whether the pronouncing dictionary "
                       "(festlex-cmu) is installed and whether the Perl interpreter runs, then "
                       "exit (status 1 when something is missing)."),
      m_config(configOption()), m_configHome(configHomeOption()) {
    // The list of commands comes from the commands themselves, which are made the first time they
    // are asked for. The user's language therefore has to be in place before a CommandLine is
    // constructed.
    m_parser.setApplicationDescription(
        "Makes the spoken-name prompts of a PhatNoise DMS car music player's drive.\n"
        "Without options it opens the main window.\n\n"
        "Commands, for scripts and terminals (see 'quorvane COMMAND --help'):\n" +
        CliCommands::helpText() + "\n" + exitStatusText());
    m_parser.addOption(m_help);
    m_parser.addOption(m_version);
    m_parser.addOption(m_check);
    m_parser.addOption(m_config);
    m_parser.addOption(m_configHome);
}

// The numbers repeat the constants of CliCommand and have to change together with them.
QString CommandLine::exitStatusText() {
    return "Exit status: 0 when all went well; 1 when something failed (a name that could not be "
           "made, a file that could not be read or written); 2 for a mistake on the command "
           "line; 130 when Ctrl+C ended a pass (after its summary line).";
}

// The order of the tests is their precedence. Help, version and check win over mistakes elsewhere
// on the line; then come a mistaken command, an unknown option, Qt's other errors, stray words and
// contradicting options. The window is what remains when none of these applies.
CommandLine::Request CommandLine::parse(const QStringList& arguments) {
    m_error.clear();
    // Taken from the full line, before the next step removes --platform from it.
    m_platformNamed = platformNamedIn(arguments);
    const QStringList line = withoutQtOptions(arguments);
    // The result is kept for later instead of ending here, because the parser still knows the
    // options it recognised: "quorvane --help --bogus" shows the help.
    const bool parsed = m_parser.parse(line);
    if (m_parser.isSet(m_help))
        return Request::Help;
    if (m_parser.isSet(m_version))
        return Request::Version;
    if (m_parser.isSet(m_check))
        return Request::Check;
    // A mistaken command comes first: the options after it were meant for it.
    const QStringList words = m_parser.positionalArguments();
    // Only the word right after the program's name is judged as a command: "quorvane genrate
    // --voice x" is told about "genrate", not about --voice. Without a similar command to suggest,
    // the word is called an unexpected argument.
    if (line.size() > 1 && !line[1].startsWith('-')) {
        const QString hint = didYouMean(line[1], CliCommands::names());
        m_error = hint.isEmpty() ? "Unexpected argument '" + line[1] + "'."
                                 : "Unknown command '" + line[1] + "'" + hint + ".";
        return Request::UsageError;
    }
    if (!m_parser.unknownOptionNames().isEmpty()) {
        const QString unknown = m_parser.unknownOptionNames().first();
        QStringList known;
        // The last of an option's names is its long one, so suggestions are made from "help" and
        // not from "h".
        for (const QCommandLineOption& option :
             {m_help, m_version, m_check, m_config, m_configHome})
            known << option.names().last();
        m_error = unknownOptionText(unknown, arguments, known);
        return Request::UsageError;
    }
    // Unknown options are already dealt with, so this is a mistake such as --config without its
    // file.
    if (!parsed) {
        m_error = m_parser.errorText();
        return Request::UsageError;
    }
    // Reached when the line begins with an option and a stray word follows, as in "quorvane
    // --config a.ini extra".
    if (!words.isEmpty()) {
        m_error = "Unexpected argument '" + words.first() + "'.";
        return Request::UsageError;
    }
    if (m_parser.isSet(m_config) && m_parser.isSet(m_configHome)) {
        m_error = "--config and --settings-in-config-home contradict each other.";
        return Request::UsageError;
    }
    return Request::Window;
}

QString CommandLine::helpText() const {
    return m_parser.helpText();
}

// The pointer to the help is added here, so m_error holds the mistake alone.
QString CommandLine::errorText() const {
    return m_error + "\nTry 'quorvane --help'.";
}

// The name is handed on only when --config was given; an empty optional, unlike an empty path,
// lets the other places be considered. For a line that parse() accepted as a window, at most one
// of the two options is set.
std::filesystem::path CommandLine::settingsFile() const {
    std::optional<std::filesystem::path> named;
    if (settingsNamed())
        named = m_parser.value(m_config).toStdString();
    return SettingsLocation::settingsFile(named, m_parser.isSet(m_configHome));
}

bool CommandLine::settingsNamed() const {
    return m_parser.isSet(m_config);
}

// Asks only whether a display or platform is named, not whether a display answers; main() tests
// that separately.
bool CommandLine::windowCanShow() const {
    return platformNamed() || variableSet("DISPLAY") || variableSet("WAYLAND_DISPLAY");
}

// The option and the environment variable count alike. A platform chosen either way may need no
// display, so the display checks give way to it.
bool CommandLine::platformNamed() const {
    return m_platformNamed || variableSet("QT_QPA_PLATFORM");
}

namespace {
const char* const kCommandsNeedNoDisplay =
    "The commands work without one: see 'quorvane --help'.";
}

QString CommandLine::noDisplayText() {
    // The first text is made a QString because two plain character pointers cannot be added.
    return QString("The window needs a graphical session, and none was found (DISPLAY and "
                   "WAYLAND_DISPLAY are not set).\n") +
           kCommandsNeedNoDisplay;
}

// The name is filled in before the closing sentence is appended, so arg() works on the first text
// alone.
QString CommandLine::unreachableDisplayText(const QString& named) {
    return QString("The window needs a graphical session, and the display named could not be "
                   "reached (%1): no display server answers there.\n")
               .arg(named) +
           kCommandsNeedNoDisplay;
}

QString CommandLine::versionText() {
    // The form of arg() with two values fills both places in one pass, so nothing inside the first
    // value can be taken for a place of the second.
    return QString("Quorvane %1\n%2").arg(QUORVANE_VERSION, kLicenceStatement);
}

} // namespace quorvane
