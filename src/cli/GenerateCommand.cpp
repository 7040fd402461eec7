/*
 * Turns a command line into one generation pass. The options are read into a plain record first,
 * then the voice, the drive's files, the saved settings and the rules are set up, and the record
 * is laid over the resulting choices. Any step that fails ends the command before the pass starts.
 * What remains is handed to ConsolePass, with the rules wrapped in a function it calls on text.
 */
#include "GenerateCommand.h"

#include "ConsoleMessageBox.h"
#include "ConsolePass.h"
#include "model/SettingsKeys.h"
#include "model/UserChoices.h"
#include "model/UserTexts.h"
#include "model/VoiceSetup.h"
#include "device/DeviceLocator.h"
#include "substitute/SubstitutionSet.h"
#include "common/Translation.h"

namespace quorvane {

namespace {

QString fromText(const std::string& text) {
    return QString::fromStdString(text);
}

// The saved flags --keep-existing turns off: each makes existing prompts again.
bool replacesExisting(ChoiceField<bool> field) {
    return field == choiceField<&UserChoices::pass, &RunOptions::alwaysReplace> ||
           field == choiceField<&UserChoices::pass, &RunOptions::replaceChanged>;
}

} // namespace

GenerateCommand::GenerateCommand()
    : m_keepExisting("keep-existing",
                     fromText(translated("GenerateCommand",
                                         "Leave existing prompts alone, whatever quorvane.ini "
                                         "says."))),
      m_debugOutput(
          "debug-output",
          fromText(translated("GenerateCommand",
                              "Write the names to FILE, one a line, instead of speaking "
                              "them (\" - EXISTS\" marks a name whose prompt is there).")),
          "FILE"),
      m_jobs("jobs",
             fromText(translated("GenerateCommand",
                                 "Render prompts in N worker processes. Default: one per core.")),
             "N") {
    // Options are built from the settings table: a key given a pass flag name becomes an option
    // without a change here. Its field must be a bool one, or std::get throws while the command is
    // being constructed.
    for (const SettingsKey& key : kSettingsKeys)
        if (key.passFlag.name != nullptr)
            m_passFlags.push_back(
                {QCommandLineOption(key.passFlag.name,
                                    fromText(filledIn(translated("GenerateCommand",
                                                                 "%1 Default: %2 of quorvane.ini."),
                                                      {key.passFlag.help(), key.key}))),
                 std::get<ChoiceField<bool>>(key.field)});
}

QString GenerateCommand::summary() const {
    return fromText(
        translated("GenerateCommand", "make the prompts in one pass, as the Go button does"));
}

QString GenerateCommand::description() const {
    return fromText(translated("GenerateCommand",
                               "Makes the spoken-name prompts of the drive in one pass, as the Go "
                               "button does, without a window (press Save Settings in the window "
                               "to keep its choices for it).")) +
           "\n" + commandSettingsText() + exitStatusText();
}

QList<QCommandLineOption> GenerateCommand::options() const {
    QList<QCommandLineOption> options = m_files.list() + m_categories.list();
    for (const PassFlagOption& flag : m_passFlags)
        options << flag.option;
    return options + QList<QCommandLineOption>{m_keepExisting, m_debugOutput, m_jobs} +
           m_voice.list();
}

// Gathers the request without touching any choices, so a refused combination leaves nothing half
// applied.
GenerateCommand::PassAsked GenerateCommand::readPass(const QCommandLineParser& parser) const {
    PassAsked asked;
    for (const PassFlagOption& flag : m_passFlags) {
        if (!parser.isSet(flag.option))
            continue;
        // Only the two replacing flags clash with --keep-existing; other pass flags may stand
        // beside it.
        if (replacesExisting(flag.field))
            refuseTogether(parser, flag.option, m_keepExisting);
        asked.flagsOn.push_back(flag.field);
    }
    asked.kinds = m_categories.kindsOf(parser);
    asked.keepExisting = parser.isSet(m_keepExisting);
    asked.debugOutput = parser.isSet(m_debugOutput);
    asked.debugFile = parser.value(m_debugOutput).toStdString();
    // Without --jobs the count stays 0. A given number has to lie from 1 to 256, so 0 cannot be
    // typed.
    if (parser.isSet(m_jobs))
        asked.workers = integerIn(parser, m_jobs, {1, 256});
    return asked;
}

void GenerateCommand::PassAsked::applyTo(UserChoices& choices) const {
    // Without category options kinds is empty and the categories already in the choices stand.
    choices.pass.categories = kinds.value_or(choices.pass.categories);
    if (keepExisting)
        choices.pass.alwaysReplace = choices.pass.replaceChanged = false;
    // Flags are only ever turned on here; one missing from the line keeps its saved value. Running
    // after the reset above does not undo --keep-existing, because readPass refuses that pair.
    for (const ChoiceField<bool> flag : flagsOn)
        flag(choices) = true;
    // These three are overwritten even when the line does not mention them, so a pass without
    // --debug-output has debug output off whatever the choices held.
    choices.pass.debugOutput = debugOutput;
    choices.pass.debugFile = debugFile;
    choices.pass.workers = workers;
}

int GenerateCommand::execute(const QCommandLineParser& parser, PerlEvaluator& perl) {
    // The whole line is judged before anything is done.
    const PassAsked pass = readPass(parser);
    const SettingsSource settings = m_voice.settingsSource(parser);
    ConsoleMessageBox messages(stderr);
    VoiceSetup voice(messages);
    if (!voiceCreated(voice, messages))
        return kFailed;
    // Needs the voice created above, since what was asked is read against it.
    const VoiceOptions::Asked voiceAsked = m_voice.read(parser, voice);

    const std::optional<DeviceLocation> location = m_files.locate(parser, messages);
    if (!location)
        return kFailed;
    UserChoices choices;
    // Fills the choices from the location first; the adjustments below then correct single fields,
    // so the order matters.
    choices.locatedAt(*location);
    // A folder typed on the line is the user's, wherever it leads.
    if (parser.isSet(m_files.output))
        choices.outputFromDrive = false;
    // --database and --output named the files; a mounted drive is still not
    // the user's, wherever the program was started.
    if (choices.driveRoot.empty())
        choices.driveRoot = mountedDriveRoot();
    SubstitutionSet rules(perl, messages);
    if (!m_voice.start(parser, voiceAsked, voice, choices, rules, perl, messages))
        return kFailed;
    // Comes after start so that the line has the last word over the values start leaves in the
    // choices. With --keep-existing, a saved alwaysReplace of true ends up false.
    pass.applyTo(choices);
    findPlaylists(choices, *location, messages);
    const std::string leaving = choices.outputLeavingDriveText(translated(
        "GenerateCommand", "To write there all the same, name the folder with --output DIR."));
    // An empty text means the output folder raises no objection. Otherwise the command stops here,
    // before the run is opened.
    if (!leaving.empty()) {
        messages.show(leaving, MB_ICONWARNING);
        return kFailed;
    }
    const std::string settingsUsed =
        parser.isSet(m_voice.verbose) ? settingsUsedText(settings.file) : std::string();
    // Captures by reference, so choices and rules must stay alive while the pass runs. They do:
    // both are locals here, and ConsolePass::run returns only once the pass is over.
    GenerationRun::Substitute substitute = [&choices, &rules](const std::string& text) {
        return choices.applyRules(rules, text);
    };
    return ConsolePass::run(choices.runOptions(voice.renderSettings()), messages,
                            std::move(substitute), settingsUsed);
}

} // namespace quorvane
