#include "GenerateCommand.h"

#include "ConsoleMessageBox.h"
#include "ConsolePass.h"
#include "model/SettingsKeys.h"
#include "model/UserChoices.h"
#include "model/UserTexts.h"
#include "model/VoiceSetup.h"
#include "device/DeviceLocator.h"
#include "substitute/SubstitutionSet.h"

namespace quorvane {

GenerateCommand::GenerateCommand()
    : m_alwaysReplace("always-replace",
                      "Speak names whose prompt exists again. Default: AlwaysReplace of "
                      "quorvane.ini."),
      m_replaceChanged("replace-changed",
                       "Speak again the prompts this program made whose words, voice, rate, "
                       "volume or format changed since; leave current, edited and foreign "
                       "prompts alone. Default: ReplaceChanged of quorvane.ini."),
      m_keepExisting("keep-existing", "Leave existing prompts alone, whatever quorvane.ini says."),
      m_debugOutput("debug-output",
                    "Write the names to FILE, one a line, instead of speaking them (\" - EXISTS\" "
                    "marks a name whose prompt is there).",
                    "FILE"),
      m_jobs("jobs", "Render prompts in N worker processes. Default: one per core.", "N") {}

QString GenerateCommand::description() const {
    return "Makes the spoken-name prompts of the drive in one pass, as the Go button does, "
           "without a window (press Save Settings in the window to keep its choices for it).\n" +
           commandSettingsText() + CommandLine::exitStatusText();
}

QList<QCommandLineOption> GenerateCommand::options() const {
    return m_files.list() + m_categories.list() +
           QList<QCommandLineOption>{m_alwaysReplace, m_replaceChanged, m_keepExisting,
                                     m_debugOutput, m_jobs} +
           m_voice.list();
}

GenerateCommand::PassAsked GenerateCommand::readPass(const QCommandLineParser& parser) const {
    if (parser.isSet(m_alwaysReplace) && parser.isSet(m_keepExisting))
        throw UsageError{"--always-replace and --keep-existing contradict each other."};
    if (parser.isSet(m_replaceChanged) && parser.isSet(m_keepExisting))
        throw UsageError{"--replace-changed and --keep-existing contradict each other."};
    PassAsked asked;
    asked.kinds = m_categories.kindsOf(parser);
    if (parser.isSet(m_alwaysReplace))
        asked.alwaysReplace = true;
    if (parser.isSet(m_replaceChanged))
        asked.replaceChanged = true;
    if (parser.isSet(m_keepExisting))
        asked.alwaysReplace = asked.replaceChanged = false;
    asked.debugOutput = parser.isSet(m_debugOutput);
    asked.debugFile = parser.value(m_debugOutput).toStdString();
    if (parser.isSet(m_jobs))
        asked.workers = integerIn(parser, m_jobs, {1, 256});
    return asked;
}

void GenerateCommand::PassAsked::applyTo(UserChoices& choices) const {
    choices.pass.categories = kinds.value_or(choices.pass.categories);
    choices.pass.alwaysReplace = alwaysReplace.value_or(choices.pass.alwaysReplace);
    choices.pass.replaceChanged = replaceChanged.value_or(choices.pass.replaceChanged);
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
    const VoiceOptions::Asked voiceAsked = m_voice.read(parser, voice);

    const std::optional<DeviceLocation> location = m_files.locate(parser, messages);
    if (!location)
        return kFailed;
    UserChoices choices;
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
    pass.applyTo(choices);
    findPlaylists(choices, *location, messages);
    const std::string leaving = choices.outputLeavingDriveText(
        "To write there all the same, name the folder with --output DIR.");
    if (!leaving.empty()) {
        messages.show(leaving, MB_ICONWARNING);
        return kFailed;
    }
    const std::string settingsUsed =
        parser.isSet(m_voice.verbose) ? settingsUsedText(settings.file) : std::string();
    GenerationRun::Substitute substitute = [&choices, &rules](const std::string& text) {
        return choices.applyRules(rules, text);
    };
    return ConsolePass::run(choices.runOptions(voice.renderSettings()), messages,
                            std::move(substitute), settingsUsed);
}

} // namespace quorvane
