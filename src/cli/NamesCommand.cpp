#include "NamesCommand.h"

#include "ConsoleMessageBox.h"
#include "ConsoleRules.h"
#include "model/UserChoices.h"
#include "model/UserTexts.h"
#include "model/VoiceSetup.h"
#include "common/PrintableText.h"
#include "device/DeviceLocator.h"
#include "generate/NameCatalogue.h"
#include "substitute/SubstitutionSet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorvane {
namespace {

// The voice only judges whether prompts are current: a voice that cannot be
// made leaves the list as it is, without a word.
class SilentMessages : public MessageBox {
public:
    MessageAnswer show(const std::string&, unsigned, const std::string&) override {
        return MessageAnswer::Ok;
    }
};

// A field of one output line: a TAB, a line end or a backslash inside it
// (a playlist title or a rule can hold them) is written as \t, \n, \r or \\,
// so that every name stays one line of exactly six fields; a control
// character as \x1b or \u0085, so that none reaches the terminal.
std::string field(std::string_view text) {
    return printableText(text, LineEnds::Escaped);
}

void printRow(const NameCatalogue::Row& row) {
    const std::string line = field(NameCatalogue::kindText(row.kind)) + '\t' +
                             field(row.asWritten) + '\t' + field(row.afterRules) + '\t' +
                             field(row.fileName) + '\t' + field(promptColumnText(row)) + '\t' +
                             std::to_string(row.count) + '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
}

void printOrphans(const NameCatalogue& names) {
    for (const RecordedPrompt* prompt : names.orphans()) {
        const std::string line = field(prompt->fileName) + '\t' + field(prompt->text) + '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
}

// Every name, or only those the rules change or whose prompt is missing.
void printNames(const NameCatalogue& names, bool onlyChanged, bool onlyMissing) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        const NameCatalogue::Row row = names.row(i);
        if ((onlyChanged && !row.changedByRules()) ||
            (onlyMissing && row.state != PromptState::Missing))
            continue;
        printRow(row);
    }
}

int finishList(MessageBox& messages) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // A full disk or a closed pipe: the list is not whole, and a script must know.
        messages.show(std::string("Unable to write the list: ") + std::strerror(errno),
                      MB_ICONWARNING);
        return CliCommand::kFailed;
    }
    return CliCommand::kSucceeded;
}

} // namespace

NamesCommand::NamesCommand()
    : m_rules("rules",
              "Rewrite names with the substitution rules of FILE. Default: RegExpFile and "
              "UseRegExp of quorvane.ini.",
              "FILE"),
      m_noRules("no-rules", "Use no substitution rules, whatever quorvane.ini says."),
      m_changed("changed", "List only the names the rules change."),
      m_missing("missing", "List only the names whose prompt is not in the output folder."),
      m_orphans("orphans",
                "List instead the prompts this program made that no name of the drive makes "
                "any more (a track taken off the drive): their file names and what they say, "
                "tab-separated.") {}

QString NamesCommand::description() const {
    return "Prints every name a pass would hand over, each kind and name once, as tab-separated "
        "lines: kind, the name as written on the drive, the name after the rules, its prompt's "
        "file name, its prompt's state (missing; current; changed: made by this program from "
        "other words or another voice; elsewhere: not made by this program; edited: changed "
        "since this program made it), followed by 'as' and the file's name where the drive "
        "holds it in another letter case, and how many times the catalogue gives it. A "
        "TAB, line end or backslash inside a field is written as \\t, \\n, \\r or \\\\, another "
        "control character as \\x1b or \\u0085.\n" +
           commandSettingsText();
}

QList<QCommandLineOption> NamesCommand::options() const {
    return m_files.list() +
           QList<QCommandLineOption>{m_rules, m_noRules, m_changed, m_missing, m_orphans} +
           m_categories.list() + QList<QCommandLineOption>{m_config, m_configHome, m_verbose};
}

// The choices the window would start with, unless their settings came with
// the drive (a drive's settings and rule file are not the user's), then the
// options given.
void NamesCommand::readChoices(const QCommandLineParser& parser, UserChoices& choices,
                               MessageBox& messages) const {
    const RuleChoice rules = ruleChoiceOf(parser, m_rules, m_noRules);
    const std::optional<CategoryFlags> kinds = m_categories.kindsOf(parser);
    const SettingsSource source = settingsSourceOf(parser, m_config, m_configHome);
    choices.readSettingsFile(source.file, source.named, messages,
                             "Name it with --config to use it.");
    if (!rules.named() && choices.useRegExp)
        choices.passOverDriveRuleFile(messages, "Name it with --rules to use it.");
    rules.applyTo(choices);
    choices.pass.categories = kinds.value_or(choices.pass.categories);
}

int NamesCommand::execute(const QCommandLineParser& parser, PerlEvaluator& perl) {
    ConsoleMessageBox messages(stderr);
    const std::optional<DeviceLocation> location = m_files.locate(parser, messages);
    if (!location)
        return kFailed;
    UserChoices choices;
    choices.locatedAt(*location);
    if (parser.isSet(m_verbose))
        messages.show(settingsUsedText(
                          settingsSourceOf(parser, m_config, m_configHome).file),
                      MB_ICONINFORMATION);
    // The voice of the settings file decides whether a prompt is current.
    SilentMessages voiceMessages;
    VoiceSetup voice(voiceMessages);
    if (voice.created())
        voice.fillDefaults(choices);
    readChoices(parser, choices, messages);
    findPlaylists(choices, *location, messages);
    if (!choices.pass.categories.any())
        messages.show(noKindChosenText() +
                          " Choose them with --all, --playlist, --track, --artist, --album or "
                          "--genre, or tick them in the window and press Save Settings.",
                      MB_ICONINFORMATION);
    SubstitutionSet rules(perl, messages);
    if (!loadRules(choices, rules, perl, messages))
        return kFailed;
    NameCatalogue::Substitute substitute;
    if (choices.useRegExp)
        substitute = [&rules](const std::string& text) { return rules.Apply(text); };
    NameSources sources = choices.nameSources();
    if (voice.created()) {
        voice.apply(choices);
        sources.render = voice.renderSettings();
    }
    NameCatalogue names(sources, substitute, messages);
    if (!names.open())
        return kFailed;
    while (!names.fillSome(4096)) {
    }
    if (parser.isSet(m_orphans)) {
        if (!names.orphansKnown()) {
            messages.show(std::string(kOrphansUnknownText) +
                              " (--all, and --drive or a mounted drive)",
                          MB_ICONWARNING);
            return kFailed;
        }
        printOrphans(names);
        return finishList(messages);
    }
    printNames(names, parser.isSet(m_changed), parser.isSet(m_missing));
    return finishList(messages);
}


} // namespace quorvane
