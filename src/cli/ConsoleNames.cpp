/*
 * Prints the names a generation pass would hand over as tab-separated lines, without speaking or
 * writing a prompt. listNames reads the options, finds the drive, settles the choices and loads
 * the rules, then fills a NameCatalogue completely before it prints a line. It prints either the
 * catalogue's rows, filtered by --changed and --missing, or the orphaned prompts. Messages go to
 * standard error, so the list on standard output stays fit for a script. Both kinds of list end in
 * finishList, which decides the exit status by whether the output was really written.
 */
#include "ConsoleNames.h"

#include "CommandLine.h"
#include "ConsoleCommands.h"
#include "ConsoleMessageBox.h"
#include "ConsoleRules.h"
#include "model/IniFile.h"
#include "model/UserChoices.h"
#include "model/UserTexts.h"
#include "model/VoiceSetup.h"
#include "common/FileError.h"
#include "common/PrintableText.h"
#include "device/DeviceLocator.h"
#include "generate/NameCatalogue.h"
#include "substitute/PerlEvaluator.h"
#include "substitute/SubstitutionSet.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace quorvane {
namespace {

using Option = QCommandLineOption;

struct NamesOptions {
    DriveOptions files;
    Option rules{"rules",
                 "Rewrite names with the substitution rules of FILE. Default: RegExpFile and "
                 "UseRegExp of quorvane.ini.",
                 "FILE"};
    Option noRules{"no-rules", "Use no substitution rules, whatever quorvane.ini says."};
    // Together with --missing, a name must meet both conditions to be listed.
    Option changed{"changed", "List only the names the rules change."};
    Option missing{"missing", "List only the names whose prompt is not in the output folder."};
    // Replaces the normal list, so --changed and --missing have no effect beside it.
    Option orphans{"orphans",
                   "List instead the prompts this program made that no name of the drive makes "
                   "any more (a track taken off the drive): their file names and what they say, "
                   "tab-separated."};
    CategoryOptions categories{"List", ""};
    Option config = configOption();
    Option configHome = configHomeOption();
    Option verbose = verboseOption();
    Option help{{"h", "help"}, "Show this help and exit."};

    // The parser learns its options from this list, --help included. A member left out here would
    // be refused on the line as unknown.
    QList<Option> list() const {
        return files.list() + QList<Option>{rules, noRules, changed, missing, orphans} +
               categories.list() + QList<Option>{config, configHome, verbose, help};
    }
};

// The voice only judges whether prompts are current: a voice that cannot be
// made leaves the list as it is, without a word.
class SilentMessages : public MessageBox {
public:
    // Answers Ok at once, so making the voice never stops to wait.
    MessageAnswer show(const std::string&, unsigned, const std::string&) override {
        return MessageAnswer::Ok;
    }
};

void print(std::FILE* out, const QString& text) {
    std::fputs(printableText(text.toLocal8Bit().toStdString(), LineEnds::Kept).c_str(), out);
}

// The choices the window would start with, unless their settings came with
// the drive (a drive's settings and rule file are not the user's), then the
// options given.
void readChoices(const QCommandLineParser& parser, const NamesOptions& options,
                 UserChoices& choices, MessageBox& messages) {
    // The defaults are already in `choices` when this is called. The file is read over them and
    // the options over both, so the order of these calls decides which source wins.
    const SettingsSource source = settingsSourceOf(parser, options.config, options.configHome);
    choices.readSettingsFile(source.file, source.named, messages,
                             "Name it with --config to use it.");
    // Not done when --rules is given: a file the user names is used even if it lies on the drive.
    if (!parser.isSet(options.rules) && choices.useRegExp)
        choices.passOverDriveRuleFile(messages, "Name it with --rules to use it.");
    applyRuleOptions(parser, options.rules, options.noRules, choices);
    options.categories.applyTo(parser, choices);
}

// A field of one output line: a TAB, a line end or a backslash inside it
// (a playlist title or a rule can hold them) is written as \t, \n, \r or \\,
// so that every name stays one line of exactly six fields; a control
// character as \x1b or \u0085, so that none reaches the terminal.
std::string field(std::string_view text) {
    // Because the backslash is escaped too, the fields can be read back without doubt: a real TAB
    // becomes \t, while a backslash followed by t in the name becomes \\t.
    return printableText(text, LineEnds::Escaped);
}

void printRow(const NameCatalogue::Row& row) {
    // The separators are added after each field has been escaped, so a TAB in the line is a
    // separator and nothing else. The count is a plain number and needs no escaping.
    const std::string line = field(NameCatalogue::kindText(row.kind)) + '\t' +
                             field(row.asWritten) + '\t' + field(row.afterRules) + '\t' +
                             field(row.fileName) + '\t' + field(promptColumnText(row)) + '\t' +
                             std::to_string(row.count) + '\n';
    // A failed write is not reported here. It leaves the stream's error mark set, which finishList
    // checks at the end.
    std::fwrite(line.data(), 1, line.size(), stdout);
}

// Declared ahead because listNames ends with it and stands before its definition.
int finishList(MessageBox& messages);

// The voice, the rules and the catalogue's sources are set up in the order they depend on each
// other. The catalogue refers to the rules through `substitute`, so the rules are declared before
// it and live longer.
int listNames(const QStringList& arguments, PerlEvaluator& perl) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Prints every name a pass would hand over, each kind and name once, as tab-separated "
        "lines: kind, the name as written on the drive, the name after the rules, its prompt's "
        "file name, its prompt's state (missing; current; changed: made by this program from "
        "other words or another voice; elsewhere: not made by this program; edited: changed "
        "since this program made it), followed by 'as' and the file's name where the drive "
        "holds it in another letter case, and how many times the catalogue gives it. A "
        "TAB, line end or backslash inside a field is written as \\t, \\n, \\r or \\\\, another "
        "control character as \\x1b or \\u0085.\n" +
        commandSettingsText());
    const NamesOptions options;
    parser.addOptions(options.list());
    parseOrThrow(parser, arguments, options.list());
    // Looked at before the positional arguments and the drive, so the help can be read with no
    // drive at hand.
    if (parser.isSet(options.help)) {
        const QString text = parser.helpText();
        print(stdout, "Usage: quorvane names [options]" + text.mid(text.indexOf('\n')));
        return ConsoleCommands::kSucceeded;
    }
    if (!parser.positionalArguments().isEmpty())
        throw UsageError{"Unexpected argument '" + parser.positionalArguments().first() + "'."};
    ConsoleMessageBox messages(stderr);
    const std::optional<DeviceLocation> location = options.files.locate(parser, messages);
    if (!location)
        return ConsoleCommands::kFailed;
    UserChoices choices;
    // Has to precede readChoices, which compares the settings and rule files with the drive's
    // folder.
    choices.locatedAt(*location);
    if (parser.isSet(options.verbose))
        messages.show(settingsUsedText(
                          settingsSourceOf(parser, options.config, options.configHome).file),
                      MB_ICONINFORMATION);
    // The voice of the settings file decides whether a prompt is current.
    SilentMessages voiceMessages;
    VoiceSetup voice(voiceMessages);
    // A voice that could not be made is no failure here. The names are listed all the same,
    // without its defaults and render settings.
    if (voice.created())
        voice.fillDefaults(choices);
    readChoices(parser, options, choices, messages);
    // Only a hint. The command goes on and ends normally, though with no kind chosen the list has
    // nothing to draw names from.
    if (!choices.pass.categories.any())
        messages.show(noKindChosenText() +
                          " Choose them with --all, --playlist, --track, --artist, --album or "
                          "--genre, or tick them in the window and press Save Settings.",
                      MB_ICONINFORMATION);
    SubstitutionSet rules(perl, messages);
    if (!loadRules(choices, rules, perl, messages))
        return ConsoleCommands::kFailed;
    // Left unset while the rules are off, so the catalogue gets no function to call instead of one
    // that changes nothing.
    NameCatalogue::Substitute substitute;
    if (choices.useRegExp)
        substitute = [&rules](const std::string& text) { return rules.Apply(text); };
    NameSources sources = choices.nameSources();
    if (voice.created()) {
        // Before renderSettings() is asked, so that the settings compared with the existing
        // prompts are those of the chosen voice, rate, volume and format.
        voice.apply(choices);
        sources.render = voice.renderSettings();
    }
    NameCatalogue names(sources, substitute, messages);
    if (!names.open())
        return ConsoleCommands::kFailed;
    // Fills in portions of 4096 until the catalogue says it is done. The window can do other work
    // between portions; here there is nothing to do, hence the empty body.
    while (!names.fillSome(4096)) {
    }
    if (parser.isSet(options.orphans)) {
        // A prompt counts as orphaned only if no name makes it, which cannot be told unless the
        // names are known in full. The command then fails, since an empty list would read as "no
        // orphans" to a script.
        if (!names.orphansKnown()) {
            messages.show(std::string(kOrphansUnknownText) +
                              " (--all, and --drive or a mounted drive)",
                          MB_ICONWARNING);
            return ConsoleCommands::kFailed;
        }
        for (const RecordedPrompt* prompt : names.orphans()) {
            // Two fields, escaped like those of a row, so a recorded text with a line end still
            // takes one line.
            const std::string line = field(prompt->fileName) + '\t' + field(prompt->text) + '\n';
            std::fwrite(line.data(), 1, line.size(), stdout);
        }
        return finishList(messages);
    }
    const bool onlyChanged = parser.isSet(options.changed);
    const bool onlyMissing = parser.isSet(options.missing);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const NameCatalogue::Row row = names.row(i);
        // Without either option both tests are off and each row is printed.
        if ((onlyChanged && !row.changedByRules()) ||
            (onlyMissing && row.state != PromptState::Missing))
            continue;
        printRow(row);
    }
    return finishList(messages);
}

int finishList(MessageBox& messages) {
    // The flush brings out errors of text still in the buffer. ferror catches an earlier write
    // that failed, because its mark stays set even if this last flush succeeds.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // A full disk or a closed pipe: the list is not whole, and a script must know.
        messages.show(std::string("Unable to write the list: ") + std::strerror(errno),
                      MB_ICONWARNING);
        return ConsoleCommands::kFailed;
    }
    return ConsoleCommands::kSucceeded;
}

} // namespace

int ConsoleNames::run(const QStringList& arguments, PerlEvaluator& perl) {
    // The parser sees "quorvane names" as the program and the rest as its line.
    QStringList line = arguments.mid(2);
    // {"quorvane", "names", "--missing"} becomes {"quorvane names", "--missing"}, so the command's
    // name is not taken for a stray argument.
    line.prepend(arguments.value(0) + " names");
    try {
        return listNames(line, perl);
    } catch (const UsageError& error) {
        // The message may quote the user's own argument, and print makes control characters in it
        // visible.
        print(stderr, "quorvane names: " + error.text + "\nTry 'quorvane names --help'.\n");
        return ConsoleCommands::kUsageError;
    }
}

} // namespace quorvane
