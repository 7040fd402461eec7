#include "CliCommands.h"

#include "FormatsCommand.h"
#include "GenerateCommand.h"
#include "NamesCommand.h"
#include "SayCommand.h"
#include "VoicesCommand.h"

#include <memory>
#include <vector>

namespace quorvane {
namespace {

using Commands = std::vector<std::unique_ptr<CliCommand>>;

Commands madeCommands() {
    Commands commands;
    commands.push_back(std::make_unique<GenerateCommand>());
    commands.push_back(std::make_unique<SayCommand>());
    commands.push_back(std::make_unique<NamesCommand>());
    commands.push_back(std::make_unique<VoicesCommand>());
    commands.push_back(std::make_unique<FormatsCommand>());
    return commands;
}

// Every command, in the order the program's help lists them. Made once, at
// the first question, so the texts of their options are worded in the
// language of the catalogue the program installed before.
const Commands& allCommands() {
    static const Commands commands = madeCommands();
    return commands;
}

} // namespace

QStringList CliCommands::names() {
    QStringList names;
    for (const auto& command : allCommands())
        names << command->name();
    return names;
}

bool CliCommands::isCommand(const QString& word) {
    return names().contains(word);
}

QString CliCommands::helpText() {
    QString text;
    for (const auto& command : allCommands())
        text += "  " + command->name().leftJustified(8) + "  " + command->summary() + "\n";
    return text;
}

int CliCommands::run(const QStringList& arguments, PerlEvaluator& perl) {
    const QString word = arguments.value(1);
    // The parsers see "quorvane <command>" as the program and the rest as its line.
    QStringList line = arguments.mid(2);
    line.prepend(arguments.value(0) + " " + word);
    for (const auto& command : allCommands())
        if (command->name() == word)
            return command->run(line, perl);
    return CliCommand::kUsageError;
}

} // namespace quorvane
