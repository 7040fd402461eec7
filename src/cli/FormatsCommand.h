#pragma once

#include "CliCommand.h"

namespace quorvane {

// `quorvane formats`: the audio formats --format accepts, with their codes.
class FormatsCommand : public CliCommand {
public:
    QString name() const override { return "formats"; }
    QString summary() const override;

protected:
    QString description() const override;
    QList<QCommandLineOption> options() const override { return {}; }
    int execute(const QCommandLineParser& parser, PerlEvaluator& perl) override;
};

} // namespace quorvane
