#pragma once

#include "CliCommand.h"

namespace quorvane {

// `quorvane voices`: the voices --voice accepts, one a line.
class VoicesCommand : public CliCommand {
public:
    QString name() const override { return "voices"; }
    QString summary() const override;

protected:
    QString description() const override;
    QList<QCommandLineOption> options() const override { return {}; }
    int execute(const QCommandLineParser& parser, PerlEvaluator& perl) override;
};

} // namespace quorvane
