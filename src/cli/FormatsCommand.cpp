/*
 * Prints the format table with the starting format marked. That format comes from a voice set up
 * for the purpose, so without a working voice the command fails before it lists anything.
 */
#include "FormatsCommand.h"

#include "ConsoleMessageBox.h"
#include "VoiceOptions.h"
#include "model/UserChoices.h"
#include "model/VoiceSetup.h"
#include "speech/AudioFormatTable.h"
#include "common/Translation.h"

namespace quorvane {

QString FormatsCommand::summary() const {
    return QString::fromStdString(
        translated("FormatsCommand", "list the audio formats --format accepts"));
}

QString FormatsCommand::description() const {
    return QString::fromStdString(translated(
        "FormatsCommand",
        "Lists the audio formats: each format's code and the text --format and the Format "
        "setting accept (a beginning only one format has will do). \"(default)\" marks the "
        "one a pass uses without --format or a Format setting."));
}

int FormatsCommand::execute(const QCommandLineParser&, PerlEvaluator&) {
    ConsoleMessageBox messages(stderr);
    VoiceSetup voice(messages);
    // The voice gives the format a pass starts with.
    if (!voiceCreated(voice, messages))
        return kFailed;
    // Filled from the voice alone; no settings file is read here, so the mark shows what applies
    // before a Format setting does.
    UserChoices defaults;
    voice.fillDefaults(defaults);
    for (const auto& row : AudioFormatTable::rows()) {
        const std::string label(row.label);
        // The format's name is data; the mark is a word.
        const std::string mark =
            label == defaults.format ? "  " + translated("FormatsCommand", "(default)") : "";
        // The code is padded to two columns, so 7 and 12 line up.
        std::printf("%2d  %s%s\n", row.code, label.c_str(), mark.c_str());
    }
    return kSucceeded;
}

} // namespace quorvane
