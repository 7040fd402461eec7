/*
 * Speaks the text given on the command line once the substitution rules have rewritten it, then
 * prints what was spoken. The command line is checked and a voice made first; VoiceOptions then
 * turns options and settings into choices, sets up the voice and loads the rules. Only after that
 * can the text pass through the rules and reach the speech engine. Messages go to stderr, so
 * stdout carries nothing but the spoken text.
 */
#include "SayCommand.h"

#include "ConsoleMessageBox.h"
#include "model/UserChoices.h"
#include "model/VoiceSetup.h"
#include "common/FileError.h"
#include "common/PrintableText.h"
#include "common/Translation.h"
#include "substitute/SubstitutionSet.h"

namespace quorvane {

namespace {

QString fromText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

QString SayCommand::summary() const {
    return fromText(
        translated("SayCommand", "speak a text through the rules, as the Sample button does"));
}

QString SayCommand::usage() const {
    return fromText(translated("SayCommand", "[options] TEXT"));
}

QString SayCommand::description() const {
    return fromText(translated("SayCommand",
                               "Speaks TEXT on the default sound output after the substitution "
                               "rules, as the Sample button does, and prints the text spoken.")) +
           "\n" + commandSettingsText() + exitStatusText();
}

void SayCommand::addArguments(QCommandLineParser& parser) const {
    parser.addPositionalArgument(
        "TEXT",
        fromText(translated("SayCommand", "The text to speak (markup is read as in prompts).")));
}

int SayCommand::execute(const QCommandLineParser& parser, PerlEvaluator& perl) {
    if (parser.positionalArguments().isEmpty())
        throw UsageError{fromText(translated("SayCommand", "No text to speak."))};
    // Several arguments are joined with single spaces, so an unquoted text of many words is spoken
    // as one.
    const std::string text = parser.positionalArguments().join(' ').toStdString();
    const SettingsSource settings = m_voice.settingsSource(parser);

    ConsoleMessageBox messages(stderr);
    VoiceSetup voice(messages);
    if (!voiceCreated(voice, messages))
        return kFailed;
    // The names and rows that --voice is matched against come from the voice setup, so this has to
    // follow the check above.
    const VoiceOptions::Asked asked = m_voice.read(parser, voice);
    UserChoices choices;
    SubstitutionSet rules(perl, messages);
    // Nothing here needs the drive, but its files must still not count as
    // the user's settings and rules.
    choices.driveRoot = mountedDriveRoot();
    // Told before start(), so that the settings file is known even when starting fails.
    if (parser.isSet(m_voice.verbose))
        messages.show(settingsUsedText(settings.file), MB_ICONINFORMATION);
    if (!m_voice.start(parser, asked, voice, choices, rules, perl, messages))
        return kFailed;
    const std::string spoken = choices.applyRules(rules, text);
    // The text is printed once it was spoken: a text that could not be is
    // said once, in the message that says why.
    if (FAILED(voice.speech().SpeakAndWait(spoken)))
        return kFailed;
    // The speech engine gets the text as the rules left it; only the printed copy goes through
    // printableText().
    std::printf("%s\n", printableText(spoken, LineEnds::Kept).c_str());
    return kSucceeded;
}

} // namespace quorvane
