#pragma once

#include "CommandOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

#include <optional>
#include <string>

namespace quorvane {

class MessageBox;
class PerlEvaluator;
class SubstitutionSet;
class UserChoices;
class VoiceSetup;

// The options that set up the voice and the rules, shared by generate and
// say, and how they turn into the choices of a pass.
struct VoiceOptions {
    VoiceOptions();

    QCommandLineOption rules, noRules, voice, rate, volume, format, trimAndLevel, noTrimAndLevel,
        loudness;
    QCommandLineOption config = configOption();
    QCommandLineOption configHome = configHomeOption();
    QCommandLineOption verbose = verboseOption();

    QList<QCommandLineOption> list() const {
        return {rules,        noRules,        voice,    rate,   volume,     format,
                trimAndLevel, noTrimAndLevel, loudness, config, configHome, verbose};
    }

    // The settings file --config and --settings-in-config-home name.
    SettingsSource settingsSource(const QCommandLineParser& parser) const;

    // What the line asks of the rules and the voice, judged before anything
    // is done: UsageError for a mistake. `voiceSetup` gives the voices
    // --voice chooses from.
    struct Asked {
        RuleChoice rules;
        std::optional<int> voice; // its index in the Voice list
        std::optional<int> rate, volume;
        std::optional<std::string> format;
        std::optional<bool> trimAndLevel;
        std::optional<int> loudness;
    };
    Asked read(const QCommandLineParser& parser, const VoiceSetup& voiceSetup) const;

    // The settings file into `choices`, then the rule file `rules` asks for;
    // unless --config or --rules name them, the drive's settings and rule
    // file (`choices.driveRoot`) are passed over, saying how to use them.
    void readSettings(const QCommandLineParser& parser, const RuleChoice& rules,
                      UserChoices& choices, MessageBox& messages) const;

    // The voice and the rules as generate and say start them: what the voice
    // starts with, then the settings file, then what the line asked. False,
    // the reason shown, when the rules cannot be used. `choices.driveRoot` is
    // the drive's folder: settings and rules found there are not the user's.
    bool start(const QCommandLineParser& parser, const Asked& asked, VoiceSetup& voiceSetup,
               UserChoices& choices, SubstitutionSet& ruleSet, PerlEvaluator& perl,
               MessageBox& messages) const;
};

// False, after saying so, when no speech engine could make a voice.
bool voiceCreated(const VoiceSetup& voice, MessageBox& messages);

} // namespace quorvane
