#pragma once

#include "CliCommand.h"
#include "CommandOptions.h"
#include "VoiceOptions.h"

namespace quorvane {

class MessageBox;
class UserChoices;

// `quorvane names`: every name a pass would hand over, one a line, as the
// Names window lists them, for scripts and for comparing two rule files.
class NamesCommand : public CliCommand {
public:
    NamesCommand();

    QString name() const override { return "names"; }
    QString summary() const override;

protected:
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    int execute(const QCommandLineParser& parser, PerlEvaluator& perl) override;

private:
    void readChoices(const QCommandLineParser& parser, UserChoices& choices,
                     MessageBox& messages) const;

    DriveOptions m_files;
    // The voice decides whether a prompt is current and which words it guesses.
    VoiceOptions m_voice;
    QCommandLineOption m_changed, m_missing, m_orphans, m_guessed;
    CategoryOptions m_categories{CategoryOptions::Verb::List};
};

} // namespace quorvane
