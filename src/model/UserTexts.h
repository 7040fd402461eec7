#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane {

class GenerationRun;
struct NameFailure;

// What the window and the command line both say, written once.

// No speech engine could make a voice.
inline constexpr const char* kTtsFailureText =
    "Unable to initialize TTS engine. It probably isn't installed. The program will terminate.";

// The embedded Perl interpreter did not start.
inline constexpr const char* kPerlFailureText =
    "Unable to start the Perl interpreter. Substitution rules will not work.";

// The rule file `path` could not be read, and the system's `reason`.
std::string unreadableRuleFileText(const std::filesystem::path& path, const std::string& reason);

// `spoken` could not be spoken; `soundOutputFailure` is the sound server's
// reason when there was no sound output (empty otherwise).
std::string speakFailureText(const std::string& spoken, const std::string& soundOutputFailure);

// Where a pass stands, after the count of names: the time left, or the
// stage it is in, in the order the stages come (the names being spoken are
// finished before the drive is written).
std::string passStageText(const GenerationRun& run);

// One line per name whose prompt failed: the name, its file and why.
std::string failedNamesText(const std::vector<NameFailure>& failures);

} // namespace quorvane
