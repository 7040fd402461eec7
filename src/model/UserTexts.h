#pragma once

#include <filesystem>
#include <string>

namespace quorvane {

// What the window and the command line both say, written once.

// No speech engine could make a voice.
inline constexpr const char* kTtsFailureText =
    "Unable to initialize TTS engine. It probably isn't installed. The program will terminate.";

// The embedded Perl interpreter did not start.
inline constexpr const char* kPerlFailureText =
    "Unable to start the Perl interpreter. Substitution rules will not work.";

// The rule file `path` could not be read, and the system's `reason`.
std::string unreadableRuleFileText(const std::filesystem::path& path, const std::string& reason);

// The settings file `path` was not read: it is larger than any settings file.
std::string oversizedSettingsFileText(const std::filesystem::path& path);

} // namespace quorvane
