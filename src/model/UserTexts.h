#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane {

struct InvalidRule;

// What the window and the command line both say, written once.

// No speech engine could make a voice.
inline constexpr const char* kTtsFailureText =
    "Unable to initialize TTS engine. It probably isn't installed. The program will terminate.";

// The embedded Perl interpreter did not start.
inline constexpr const char* kPerlFailureText =
    "Unable to start the Perl interpreter. Substitution rules will not work.";

// The rule file `path` could not be read, and the system's `reason`.
std::string unreadableRuleFileText(const std::filesystem::path& path, const std::string& reason);

// A line of a rule file that is no working rule: file:line, the line and Perl's reason.
std::string invalidRuleText(const InvalidRule& invalid);

// The rule file changed on disk and was loaded again; `invalid` are the lines
// left out. Empty when every rule line works.
std::string editedRuleFileText(const std::filesystem::path& path,
                               const std::vector<InvalidRule>& invalid);

} // namespace quorvane
