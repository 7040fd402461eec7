/*
 * Turns a parsed command line into values a command can act on: the settings file, the kinds of
 * names, the drive's files, the rule choice, checked numbers. A command adds these options to its
 * parser, runs parseOrThrow, and then hands the same parser to the readers, whose isSet and value
 * calls depend on that parse having run. A mistake on the line leaves as a thrown UsageError,
 * whereas a drive that is not there is told to the MessageBox and comes back as an empty optional.
 * Nothing is remembered between calls: the state lies in the parser and in the objects passed in.
 */
#include "CommandOptions.h"

#include "CloseMatch.h"
#include "model/SettingsKeys.h"
#include "model/SettingsLocation.h"
#include "model/UserChoices.h"
#include "model/UserTexts.h"
#include "common/MessageBox.h"
#include "common/TextFile.h"
#include "common/SilentMessageBox.h"
#include "common/Translation.h"
#include "device/DeviceLocator.h"

namespace quorvane {
namespace {

// Translated texts are std::string and Qt's are QString; fromStdString reads the bytes as UTF-8,
// and utf8() below is the way back, so accented names survive both directions.
QString fromText(const std::string& text) {
    return QString::fromStdString(text);
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// The option word of `arguments` that names `unknown`, dashes and all.
QString typedOption(const QString& unknown, const QStringList& arguments) {
    // mid(1) steps over the program's name, which could otherwise be taken for a word of the line.
    for (const QString& word : arguments.mid(1)) {
        // After a bare "--" the parser takes the rest as plain arguments, so no option can be
        // found there.
        if (word == "--")
            break;
        if (!word.startsWith('-'))
            continue;
        const QString dashes = word.startsWith("--") ? "--" : "-";
        // The parser reports an unknown option without dashes or value, so both are cut off before
        // comparing: "--al=5" gives the dashes "--" and the name "al". The dashes are kept apart
        // so that the message shows the ones the user typed.
        const QString name = word.mid(dashes.size()).section('=', 0, 0);
        if (name == unknown)
            return dashes + name;
    }
    // Not found as a word of its own (one letter of "-xyz"): as it is named.
    return (unknown.size() == 1 ? "-" : "--") + unknown;
}

// Takes the last name, so an option with a short and a long name must list the long one last:
// {"h", "help"} gives "--help".
QString dashed(const QCommandLineOption& option) {
    return "--" + option.names().last();
}

} // namespace

QCommandLineOption helpOption() {
    return {{"h", "help"}, fromText(translated("CommandOptions", "Show this help and exit."))};
}

// The closing "FILE" is the value's name, and it is what makes the option take a value; without it
// --config would be a mere switch.
QCommandLineOption configOption() {
    return {"config",
            fromText(translated("CommandOptions",
                                "Read the settings from FILE, and let Save Settings write them "
                                "there, instead of quorvane.ini in the working folder.")),
            "FILE"};
}

QCommandLineOption configHomeOption() {
    return {"settings-in-config-home",
            fromText(translated("CommandOptions",
                                "Keep the settings in quorvane.ini in $XDG_CONFIG_HOME/quorvane/ "
                                "(by default ~/.config/quorvane/), as the menu entry does, instead "
                                "of the working folder."))};
}

SettingsSource settingsSourceOf(const QCommandLineParser& parser, const QCommandLineOption& config,
                                const QCommandLineOption& configHome) {
    // Checked before anything is read, so from here on at most one of the two options is set.
    refuseTogether(parser, config, configHome);
    std::optional<std::filesystem::path> named;
    // `named` stays empty unless --config was given. That keeps "not named" apart from a name that
    // happens to be empty, and the result's second field is taken from it.
    if (parser.isSet(config))
        named = parser.value(config).toStdString();
    return {SettingsLocation::commandSettingsFile(named, parser.isSet(configHome)),
            named.has_value()};
}

QString contradictionText(const QCommandLineOption& one, const QCommandLineOption& other) {
    return fromText(filledIn(translated("CommandOptions", "%1 and %2 contradict each other."),
                             {utf8(dashed(one)), utf8(dashed(other))}));
}

void refuseTogether(const QCommandLineParser& parser, const QCommandLineOption& one,
                    const QCommandLineOption& other) {
    // isSet asks whether the option is on the line, not what its value is, so even equal or empty
    // values count as given.
    if (parser.isSet(one) && parser.isSet(other))
        throw UsageError{contradictionText(one, other)};
}

QString unknownOptionText(const QCommandLineParser& parser, const QStringList& arguments,
                          const QList<QCommandLineOption>& options) {
    // A line can fail without an unknown option, for instance when --config has no value. The
    // empty text tells parseOrThrow to fall back on the parser's own message.
    if (parser.unknownOptionNames().isEmpty())
        return {};
    // When several options are unknown, the first is named and the others wait until the line is
    // tried again.
    const QString unknown = parser.unknownOptionNames().first();
    QStringList known;
    for (const QCommandLineOption& option : options)
        known << option.names().last();
    // The two texts serve different ends: `typed` carries the user's dashes and is shown, while
    // the bare `unknown` is compared with the bare long names in `known`. The suggestion therefore
    // gets its "--" back when it is put in the message.
    const QString typed = typedOption(unknown, arguments);
    const QString match = closeMatch(unknown, known);
    if (match.isEmpty())
        return fromText(
            filledIn(translated("CommandOptions", "Unknown option '%1'."), {utf8(typed)}));
    return fromText(
        filledIn(translated("CommandOptions", "Unknown option '%1' (did you mean '%2'?)."),
                 {utf8(typed), utf8("--" + match)}));
}

QString unexpectedArgumentText(const QString& word) {
    return fromText(
        filledIn(translated("CommandOptions", "Unexpected argument '%1'."), {utf8(word)}));
}

QString exitStatusText() {
    return fromText(translated(
        "CommandOptions",
        "Exit status: 0 when all went well; 1 when something failed (a name that could not be "
        "made, a file that could not be read or written); 2 for a mistake on the command line; "
        "130 when Ctrl+C ended a pass (after its summary line)."));
}

namespace {

QCommandLineOption kindOption(const char* name, const std::string& text) {
    return {name, fromText(text)};
}

} // namespace

// The verb changes the help texts alone; the option names and what kindsOf() reads are the same
// for both. Each verb has whole sentences of its own, so a translation need not fit a verb into a
// gap.
CategoryOptions::CategoryOptions(Verb verb)
    : playlist(kindOption(
          "playlist", verb == Verb::Speak
                          ? translated("CommandOptions",
                                       "Speak the playlists' titles (needs the drive's profile).")
                          : translated("CommandOptions", "List the playlists' titles."))),
      track(kindOption("track", verb == Verb::Speak
                                    ? translated("CommandOptions", "Speak the tracks' titles.")
                                    : translated("CommandOptions", "List the tracks' titles."))),
      artist(kindOption("artist", verb == Verb::Speak
                                      ? translated("CommandOptions", "Speak the artists' names.")
                                      : translated("CommandOptions", "List the artists' names."))),
      album(kindOption("album", verb == Verb::Speak
                                    ? translated("CommandOptions", "Speak the albums' titles.")
                                    : translated("CommandOptions", "List the albums' titles."))),
      genre(kindOption("genre", verb == Verb::Speak
                                    ? translated("CommandOptions", "Speak the genres.")
                                    : translated("CommandOptions", "List the genres."))),
      all(kindOption("all",
                     verb == Verb::Speak
                         ? translated("CommandOptions",
                                      "Speak all five kinds of names. Without any of these five "
                                      "options, the boxes ticked in quorvane.ini count.")
                         : translated("CommandOptions",
                                      "List all five kinds of names. Without any of these five "
                                      "options, the boxes ticked in quorvane.ini count."))) {}

// Keeps "no option given" apart from a choice: with none of the six the result is empty, not five
// times false, which would ask for no names at all. "--track" gives track alone, and "--track
// --all" gives all five, since --all is or-ed into each kind.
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
    return {"verbose",
            fromText(translated("CommandOptions", "Also say which settings file was read."))};
}

// Judges the file as it is at the time of the call, not from a record of an earlier read, so the
// answer fits the run if it is asked near the time the settings are read.
std::string settingsUsedText(const std::filesystem::path& file) {
    std::error_code error;
    // Opening is tried first because it settles the good case; existence then only decides which
    // of the two failures is told. The error_code overload of exists keeps a file system error
    // from becoming an exception.
    if (TextFile::canOpenForReading(file))
        return filledIn(translated("CommandOptions", "Settings read from %1."), {file.string()});
    if (!std::filesystem::exists(file, error))
        return filledIn(
            translated("CommandOptions", "No settings file was read: %1 does not exist."),
            {file.string()});
    return filledIn(translated("CommandOptions",
                               "No settings file was read: %1 is not a file that can be read."),
                    {file.string()});
}

QString commandSettingsText() {
    // Asked as if neither --config nor --settings-in-config-home were given, because the help
    // describes what happens when they are left out.
    const std::filesystem::path file = SettingsLocation::commandSettingsFile(std::nullopt, false);
    const std::string homeFile = (SettingsLocation::configHome() / "quorvane.ini").string();
    std::error_code error;
    // Both texts take the same two values in the same order, %1 the file in the settings home and
    // %2 the one chosen from this folder, so a single filledIn call serves either. A change to the
    // placeholders must be made in both.
    const std::string text =
        std::filesystem::exists(file, error)
            ? translated("CommandOptions",
                         "Options left out take their values from quorvane.ini in the working "
                         "folder; where there is none, from %1, which Save Settings writes in the "
                         "window the menu starts. From this folder that is %2. --verbose says "
                         "which file was read.")
            : translated("CommandOptions",
                         "Options left out take their values from quorvane.ini in the working "
                         "folder; where there is none, from %1, which Save Settings writes in the "
                         "window the menu starts. From this folder that is %2, which does not "
                         "exist. --verbose says which file was read.");
    return fromText(filledIn(text, {homeFile, file.string()})) + "\n";
}

void parseOrThrow(QCommandLineParser& parser, const QStringList& arguments,
                  const QList<QCommandLineOption>& options) {
    // parse() only reports failure, where QCommandLineParser's process() would print the message
    // and end the program itself. That leaves the caller to catch the UsageError and add its own
    // pointer to the help.
    if (parser.parse(arguments))
        return;
    const QString unknown = unknownOptionText(parser, arguments, options);
    throw UsageError{unknown.isEmpty() ? parser.errorText() : unknown};
}

// The defaults are told in the help texts and not set on the options; locate() works them out when
// an option is absent.
DriveOptions::DriveOptions()
    : drive("drive",
            fromText(translated("CommandOptions",
                                "The drive's root folder (or a copy of it): the database, the "
                                "output folder and the active profile's playlists are found there. "
                                "Default: the mounted volume labelled DUZOVI.")),
            "DIR"),
      database("database",
               fromText(translated("CommandOptions",
                                   "The track database. Default: artist.db on the drive.")),
               "FILE"),
      output("output",
             fromText(translated("CommandOptions",
                                 "The folder the prompts go to. Default: TTS on the drive.")),
             "DIR") {}

// Starts from the drive, named or searched for, and then lets --database and --output replace
// single fields. A search is made unless --drive or both files are given: with --database alone
// the output folder must still come from a drive. With both files and no --drive, the location has
// just those two fields filled in here.
std::optional<DeviceLocation> DriveOptions::locate(const QCommandLineParser& parser,
                                                   MessageBox& messages) const {
    DeviceLocation location;
    const bool filesGiven = parser.isSet(database) && parser.isSet(output);
    if (parser.isSet(drive)) {
        std::string root = parser.value(drive).toStdString();
        std::error_code error;
        // A missing folder and a path that is not a folder both end here; the exists call below
        // merely picks the wording.
        if (!std::filesystem::is_directory(root, error)) {
            messages.show(
                filledIn(std::filesystem::exists(root, error)
                             ? translated("CommandOptions", "The drive folder %1 is not a folder.")
                             : translated("CommandOptions", "The drive folder %1 does not exist."),
                         {root}),
                MB_ICONWARNING);
            return std::nullopt;
        }
        // The root is handed on with a closing slash: "/media/car" becomes "/media/car/", and
        // "/media/car/" stays as it is.
        if (!root.ends_with('/'))
            root += '/';
        location = DeviceLocator::LocationOf(root, messages);
    } else if (!filesGiven) {
        // The window's "Unable to find PhatNoise DMS" tells a terminal user
        // nothing about what to do next.
        const std::optional<DeviceLocation> found = findSystemDevice(messages);
        if (!found) {
            messages.show(translated("CommandOptions",
                                     "No mounted volume is labelled DUZOVI: give the drive's "
                                     "folder with --drive DIR, or the files with --database FILE "
                                     "and --output DIR."),
                          MB_ICONWARNING);
            return std::nullopt;
        }
        location = *found;
    }
    // Must come after the drive's location is set, since that assigns the whole struct and would
    // wipe these out. With --drive and --output, the database is still the drive's. Whether the
    // two paths exist is not looked at here.
    if (parser.isSet(database))
        location.databaseFile = parser.value(database).toStdString();
    if (parser.isSet(output))
        location.outputDir = parser.value(output).toStdString();
    return location;
}

int integerIn(const QCommandLineParser& parser, const QCommandLineOption& option, IntRange range) {
    bool number = false;
    const QString text = parser.value(option);
    const int value = text.toInt(&number);
    // toInt clears `number` for text that is no number, for empty text and for a value too large
    // for int. A value that clamp has to move lies outside the range: for 1 to 10, 0 would become
    // 1 and is refused, while 10 stays 10 and passes. Call this for an option that was given,
    // because an absent one without a default yields empty text and throws.
    if (!number || value != range.clamp(value))
        throw UsageError{fromText(filledIn(
            translated("CommandOptions", "--%1 takes a whole number from %2 to %3, not '%4'."),
            {utf8(option.names().first()), std::to_string(range.low), std::to_string(range.high),
             utf8(text)}))};
    return value;
}

std::string mountedDriveRoot() {
    // Says nothing: a look that only asks where the drive is.
    SilentMessageBox quiet;
    return locateSystemDevice(quiet).root;
}

void findPlaylists(UserChoices& choices, const DeviceLocation& location, MessageBox& messages) {
    // Must run before the check below, which takes an empty profileDir to mean that no playlists
    // can be read.
    choices.findProfileBesideDatabase(messages);
    // The message is a notice and not a failure: the choices are left as they are and the caller
    // goes on with the other kinds.
    if (choices.pass.categories.playlist && choices.pass.profileDir.empty())
        messages.show(playlistsSkippedText(location.root, false,
                                           translated("CommandOptions",
                                                      "Name the drive with --drive DIR.")),
                      MB_ICONINFORMATION);
}

RuleChoice ruleChoiceOf(const QCommandLineParser& parser, const QCommandLineOption& rules,
                        const QCommandLineOption& noRules) {
    // Since both together throw, at most one of the two branches below runs, and useRules stays
    // empty when neither option is given.
    refuseTogether(parser, rules, noRules);
    RuleChoice choice;
    if (parser.isSet(rules)) {
        // Named on the command line, a relative name is the working folder's.
        std::error_code error;
        // Made absolute at once, so the name still means the same file if it is later used from,
        // or stored for, another folder. "my.rules" given in /home/me becomes "/home/me/my.rules".
        choice.ruleFile =
            std::filesystem::absolute(parser.value(rules).toStdString(), error).string();
        choice.useRules = true;
    }
    if (parser.isSet(noRules))
        choice.useRules = false;
    return choice;
}

// Three outcomes: --rules replaces the file and turns the rules on; --no-rules turns them off but
// leaves the settings' file name alone, since named() is false then; with neither, value_or hands
// back the present useRegExp and nothing changes.
void RuleChoice::applyTo(UserChoices& choices) const {
    if (named())
        choices.ruleFile = ruleFile;
    choices.useRegExp = useRules.value_or(choices.useRegExp);
}

} // namespace quorvane
