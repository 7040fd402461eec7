#pragma once

#include "CliCommand.h"
#include "CommandLine.h"
#include "VoiceOptions.h"

#include <optional>
#include <string>

namespace quorvane {

class UserChoices;

// `quorvane generate`: one generation pass, as the Go button makes it.
class GenerateCommand : public CliCommand {
public:
    GenerateCommand();

    QString name() const override { return "generate"; }
    QString summary() const override {
        return "make the prompts in one pass, as the Go button does";
    }

protected:
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    int execute(const QCommandLineParser& parser, PerlEvaluator& perl) override;

private:
    // What the line asks of the pass besides the voice, judged before
    // anything is done.
    struct PassAsked {
        std::optional<CategoryFlags> kinds;
        std::optional<bool> alwaysReplace, replaceChanged;
        bool debugOutput = false;
        std::string debugFile;
        int workers = 0; // one per core

        void applyTo(UserChoices& choices) const;
    };
    PassAsked readPass(const QCommandLineParser& parser) const;

    DriveOptions m_files;
    CategoryOptions m_categories{"Speak", " (needs the drive's profile)"};
    QCommandLineOption m_alwaysReplace, m_replaceChanged, m_keepExisting, m_debugOutput, m_jobs;
    VoiceOptions m_voice;
};

} // namespace quorvane
