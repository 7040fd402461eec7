#pragma once

#include "CliCommand.h"
#include "CommandOptions.h"
#include "VoiceOptions.h"
#include "model/SettingsKeys.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

class UserChoices;

// `quorvane generate`: one generation pass, as the Go button makes it.
class GenerateCommand : public CliCommand {
public:
    GenerateCommand();

    QString name() const override { return "generate"; }
    QString summary() const override;

protected:
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    int execute(const QCommandLineParser& parser, PerlEvaluator& perl) override;

private:
    // What the line asks of the pass besides the voice, judged before
    // anything is done.
    struct PassAsked {
        std::optional<CategoryFlags> kinds;
        // The saved flags of the pass the line turns on.
        std::vector<ChoiceField<bool>> flagsOn;
        bool keepExisting = false;
        bool debugOutput = false;
        std::string debugFile;
        int workers = 0; // one per core

        void applyTo(UserChoices& choices) const;
    };
    PassAsked readPass(const QCommandLineParser& parser) const;

    // The option of a settings key's PassFlag, and the flag it turns on.
    struct PassFlagOption {
        QCommandLineOption option;
        ChoiceField<bool> field;
    };

    DriveOptions m_files;
    CategoryOptions m_categories{CategoryOptions::Verb::Speak};
    std::vector<PassFlagOption> m_passFlags;
    QCommandLineOption m_keepExisting, m_debugOutput, m_jobs;
    VoiceOptions m_voice;
};

} // namespace quorvane
