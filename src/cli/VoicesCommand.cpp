/*
 * Prints the voice names to standard output while messages are given standard error, so the list
 * can be piped on its own.
 */
#include "VoicesCommand.h"

#include "ConsoleMessageBox.h"
#include "VoiceOptions.h"
#include "model/VoiceSetup.h"
#include "common/PrintableText.h"
#include "common/Translation.h"

namespace quorvane {

QString VoicesCommand::summary() const {
    return QString::fromStdString(translated("VoicesCommand", "list the voices --voice accepts"));
}

QString VoicesCommand::description() const {
    return QString::fromStdString(translated(
        "VoicesCommand",
        "Lists the voices, by the names --voice and the Voice setting accept (--voice also "
        "takes any word of a name that only one voice has)."));
}

int VoicesCommand::execute(const QCommandLineParser&, PerlEvaluator&) {
    ConsoleMessageBox messages(stderr);
    VoiceSetup voice(messages);
    // voiceCreated has already told the user why, so only the exit code is left to give.
    if (!voiceCreated(voice, messages))
        return kFailed;
    // Line ends within a name are escaped, which keeps one name to one line.
    for (const std::string& name : voice.voiceNames())
        std::printf("%s\n", printableText(name, LineEnds::Escaped).c_str());
    return kSucceeded;
}

} // namespace quorvane
