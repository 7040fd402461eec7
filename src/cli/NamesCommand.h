#pragma once

#include "CliCommand.h"
#include "CommandLine.h"

namespace quorvane {

class MessageBox;
class UserChoices;

// `quorvane names`: every name a pass would hand over, one a line, as the
// Names window lists them, for scripts and for comparing two rule files.
class NamesCommand : public CliCommand {
public:
    NamesCommand();

    QString name() const override { return "names"; }
    QString summary() const override {
        return "list every name a pass would hand over, before and after the rules";
    }

protected:
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    int execute(const QCommandLineParser& parser, PerlEvaluator& perl) override;

private:
    void readChoices(const QCommandLineParser& parser, UserChoices& choices,
                     MessageBox& messages) const;

    DriveOptions m_files;
    QCommandLineOption m_rules, m_noRules, m_changed, m_missing, m_orphans;
    CategoryOptions m_categories{"List", ""};
    QCommandLineOption m_config = configOption();
    QCommandLineOption m_configHome = configHomeOption();
    QCommandLineOption m_verbose = verboseOption();
};

} // namespace quorvane
