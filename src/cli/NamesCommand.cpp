#include "NamesCommand.h"

#include "ConsoleMessageBox.h"
#include "ConsoleRules.h"
#include "model/HeardWords.h"
#include "model/UserChoices.h"
#include "model/UserTexts.h"
#include "model/VoiceSetup.h"
#include "model/VoiceWords.h"
#include "common/PrintableText.h"
#include "common/SilentMessageBox.h"
#include "common/Translation.h"
#include "device/DeviceLocator.h"
#include "generate/GuessedWordTable.h"
#include "generate/NameCatalogue.h"
#include "substitute/SubstitutionSet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorvane {
namespace {

// A field of one output line: a TAB, a line end or a backslash inside it
// (a playlist title or a rule can hold them) is written as \t, \n, \r or \\,
// so that every name stays one line of exactly six fields; a control
// character as \x1b or \u0085, so that none reaches the terminal.
std::string field(std::string_view text) {
    return printableText(text, LineEnds::Escaped);
}

void printRow(const NameCatalogue::Row& row) {
    const std::string line = field(nameKindWord(row.kind)) + '\t' +
                             field(row.asWritten) + '\t' + field(row.afterRules) + '\t' +
                             field(row.fileName) + '\t' + field(promptFieldText(row)) + '\t' +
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

// Each word the voice guesses: the word, how many names hold it, whether it
// was heard, and the first name that holds it, most held first.
void printGuessedWords(const NameCatalogue& names, const GuessedWordTable& words,
                       const HeardWords& heard, const std::string& voice) {
    for (const GuessedWordTable::Word& word : words.words()) {
        const std::string line = field(word.spelling) + '\t' + std::to_string(word.rows.size()) +
                                 '\t' + (heard.contains(voice, word.key) ? "heard" : "not heard") +
                                 '\t' + field(names.row(word.rows.front()).asWritten) + '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
}

int finishList(MessageBox& messages) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // A full disk or a closed pipe: the list is not whole, and a script must know.
        messages.show(filledIn(translated("NamesCommand", "Unable to write the list: %1"),
                               {std::strerror(errno)}),
                      MB_ICONWARNING);
        return CliCommand::kFailed;
    }
    return CliCommand::kSucceeded;
}

QString fromText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

NamesCommand::NamesCommand()
    : m_changed("changed",
                fromText(translated("NamesCommand", "List only the names the rules change."))),
      m_missing("missing", fromText(translated("NamesCommand",
                                               "List only the names whose prompt is not in the "
                                               "output folder."))),
      m_orphans("orphans",
                fromText(translated("NamesCommand",
                                    "List instead the prompts this program made that no name of "
                                    "the drive makes any more (a track taken off the drive): "
                                    "their file names and what they say, tab-separated."))),
      m_guessed(
          "guessed",
          fromText(translated(
              "NamesCommand",
              "List instead the words the voice has no dictionary entry for and guesses from "
              "their spelling, most held first: the word, how many names hold it, 'heard' when "
              "it was marked Sounds Right for this voice (else 'not heard'), and the first name "
              "that holds it, tab-separated. Flite's and Festival's English voices are measured "
              "with the CMU Pronouncing Dictionary they speak from (Debian's festlex-cmu), "
              "espeak-ng's English voices with the same dictionary, since espeak-ng cannot say "
              "which words it guesses; a voice of another language cannot be measured."))) {}

QString NamesCommand::summary() const {
    return fromText(translated("NamesCommand",
                               "list every name a pass would hand over, before and after the "
                               "rules"));
}

QString NamesCommand::description() const {
    return fromText(translated(
               "NamesCommand",
               "Prints every name a pass would hand over, each kind and name once, as "
               "tab-separated lines: kind, the name as written on the drive, the name after the "
               "rules, its prompt's file name, its prompt's state (missing; current; changed: "
               "made by this program from other words or another voice; elsewhere: not made by "
               "this program; edited: changed since this program made it), followed by 'as' and "
               "the file's name where the drive holds it in another letter case, and how many "
               "times the catalogue gives it. A TAB, line end or backslash inside a field is "
               "written as \\t, \\n, \\r or \\\\, another control character as \\x1b or "
               "\\u0085.")) +
           "\n" + commandSettingsText();
}

QList<QCommandLineOption> NamesCommand::options() const {
    return m_files.list() + QList<QCommandLineOption>{m_changed, m_missing, m_orphans, m_guessed} +
           m_categories.list() + m_voice.list();
}

// The choices the window would start with, unless their settings came with
// the drive (a drive's settings and rule file are not the user's), then the
// options given.
void NamesCommand::readChoices(const QCommandLineParser& parser, UserChoices& choices,
                               MessageBox& messages) const {
    const RuleChoice rules = ruleChoiceOf(parser, m_voice.rules, m_voice.noRules);
    const std::optional<CategoryFlags> kinds = m_categories.kindsOf(parser);
    m_voice.readSettings(parser, rules, choices, messages);
    choices.pass.categories = kinds.value_or(choices.pass.categories);
}

int NamesCommand::execute(const QCommandLineParser& parser, PerlEvaluator& perl) {
    ConsoleMessageBox messages(stderr);
    // The voice decides whether a prompt is current: without one a prompt as
    // recorded counts as current, unless the line asked for a voice. A voice
    // that cannot be made then leaves the list as it is, without a word.
    SilentMessageBox voiceMessages;
    VoiceSetup voice(voiceMessages);
    const bool voiceAsked = parser.isSet(m_voice.voice) || parser.isSet(m_voice.rate) ||
                            parser.isSet(m_voice.volume) || parser.isSet(m_voice.format);
    if (voiceAsked && !voiceCreated(voice, messages))
        return kFailed;
    // The whole line is judged before anything is done.
    const VoiceOptions::Asked asked =
        voice.created() ? m_voice.read(parser, voice) : VoiceOptions::Asked{};
    const std::optional<CategoryFlags> kinds = m_categories.kindsOf(parser);
    const std::optional<DeviceLocation> location = m_files.locate(parser, messages);
    if (!location)
        return kFailed;
    UserChoices choices;
    choices.locatedAt(*location);
    if (parser.isSet(m_voice.verbose))
        messages.show(settingsUsedText(m_voice.settingsSource(parser).file), MB_ICONINFORMATION);
    SubstitutionSet rules(perl, messages);
    if (voice.created()) {
        if (!m_voice.start(parser, asked, voice, choices, rules, perl, messages))
            return kFailed;
        choices.pass.categories = kinds.value_or(choices.pass.categories);
    } else {
        readChoices(parser, choices, messages);
        if (!loadRules(choices, rules, perl, messages))
            return kFailed;
    }
    findPlaylists(choices, *location, messages);
    if (!choices.pass.categories.any())
        messages.show(noKindChosenText() + " " +
                          translated("NamesCommand",
                                     "Choose them with --all, --playlist, --track, --artist, "
                                     "--album or --genre, or tick them in the window and press "
                                     "Save Settings."),
                      MB_ICONINFORMATION);
    NameCatalogue::Substitute substitute;
    if (choices.useRegExp)
        substitute = [&rules](const std::string& text) { return rules.Apply(text); };
    NameSources sources = choices.nameSources();
    if (voice.created())
        sources.render = voice.renderSettings();
    // Which words the voice guesses, judged before the names are read.
    std::optional<VoiceWords> words;
    if (parser.isSet(m_guessed)) {
        words = VoiceWords::forVoice(sources.render ? sources.render->voiceTokenId : "");
        if (!words->guessed) {
            messages.show(wordMeasureText(*words), MB_ICONWARNING);
            return kFailed;
        }
        if (parser.isSet(m_voice.verbose))
            messages.show(wordMeasureText(*words), MB_ICONINFORMATION);
    }
    NameCatalogue names(sources, substitute, messages, passReportText);
    if (!names.open())
        return kFailed;
    while (!names.fillSome(4096)) {
    }
    if (parser.isSet(m_orphans)) {
        if (!names.orphansKnown()) {
            messages.show(
                filledIn(translated("NamesCommand", "%1 (--all, and --drive or a mounted drive)"),
                         {orphansUnknownText()}),
                MB_ICONWARNING);
            return kFailed;
        }
        printOrphans(names);
        return finishList(messages);
    }
    if (words) {
        HeardWords heard;
        if (const auto damaged = heard.load())
            messages.show(*damaged, MB_ICONWARNING);
        GuessedWordTable table;
        table.build(names, *words->guessed);
        printGuessedWords(names, table, heard, words->voice);
        return finishList(messages);
    }
    printNames(names, parser.isSet(m_changed), parser.isSet(m_missing));
    return finishList(messages);
}

} // namespace quorvane
