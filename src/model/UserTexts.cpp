#include "UserTexts.h"

#include "TimeLeftText.h"
#include "generate/GenerationRun.h"
#include "speech/SpeechEngine.h"

namespace quorvane {

std::string unreadableRuleFileText(const std::filesystem::path& path, const std::string& reason) {
    std::error_code error;
    return "Unable to open the rule file " + std::filesystem::absolute(path, error).string() +
           ": " + reason;
}

std::string speakFailureText(const std::string& spoken, const std::string& soundOutputFailure) {
    if (soundOutputFailure.empty())
        return SpeechEngine::SpeakErrorText(spoken);
    // Prompts are written to files and never need the sound server: say so,
    // or the user may think the drive cannot be made either.
    return "Speak error for \"" + quotedInMessage(spoken) +
           "\": no sound output: " + soundOutputFailure +
           ".\nStart the sound server (PulseAudio or PipeWire) or choose a sound device in the "
           "system's sound settings, then try again. Making the prompts does not need sound "
           "output.";
}

std::string passStageText(const GenerationRun& run) {
    if (run.over())
        return run.cancelled() ? "Cancelled." : "Done.";
    if (run.writingToDrive())
        return "Writing to the drive...";
    if (run.stopping())
        return "Finishing the names being spoken...";
    if (const auto seconds = run.secondsLeft())
        return timeLeftText(*seconds);
    return "Estimating time left...";
}

namespace {

// One line per name: a line end or tab in a name becomes a space.
std::string oneLine(std::string_view text) {
    std::string line = quotedInMessage(text);
    for (char& c : line)
        if (isAsciiControl(c))
            c = ' ';
    return line;
}

} // namespace

std::string failedNamesText(const std::vector<NameFailure>& failures) {
    std::string text;
    for (const NameFailure& failure : failures) {
        text += "\"" + oneLine(failure.name) + "\"";
        if (!failure.file.empty())
            text += " (" + oneLine(failure.file) + ")";
        text += ": " + failure.reason + "\n";
    }
    return text;
}

} // namespace quorvane
