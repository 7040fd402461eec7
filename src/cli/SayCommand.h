#pragma once

#include "CliCommand.h"
#include "VoiceOptions.h"

namespace quorvane {

// `quorvane say`: speaks a text through the rules, as the Sample button does.
class SayCommand : public CliCommand {
public:
    QString name() const override { return "say"; }
    QString summary() const override;

protected:
    QString description() const override;
    QString usage() const override;
    QList<QCommandLineOption> options() const override { return m_voice.list(); }
    void addArguments(QCommandLineParser& parser) const override;
    bool takesArguments() const override { return true; }
    int execute(const QCommandLineParser& parser, PerlEvaluator& perl) override;

private:
    VoiceOptions m_voice;
};

} // namespace quorvane
