#pragma once

#include "generate/GenerationRun.h"
#include "generate/NameCatalogue.h"
#include "generate/PromptRecord.h"

#include <filesystem>
#include <string>
#include <string_view>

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

// A prompt's state in one word, as the Names window's Prompt column and
// `quorvane names` show it: missing, current, changed, elsewhere, edited.
std::string_view promptStateWord(PromptState state);

// The Prompt column: the state's word, and for a prompt the drive holds
// under another letter case, " as " and that file's name.
std::string promptColumnText(const NameCatalogue::Row& row);

// What a recorded prompt was made from: its text and its voice.
std::string madeFromText(const RecordedPrompt& prompt);

// With Replace Changed: how many prompts of the pass were in each state.
std::string promptStatesText(const RunCounts& counts);

// Why orphaned prompts cannot be told with the kinds of names chosen.
inline constexpr const char* kOrphansUnknownText =
    "Orphaned prompts are told only when every name of the drive is read: tick Playlist, "
    "Track, Artist, Album and Genre, with the drive found (its active profile gives the "
    "playlists). Otherwise the prompts of a kind left out would look unused.";

// The question before orphaned prompts are removed.
std::string removeOrphansQuestion(std::size_t count, const std::string& outputDir);

} // namespace quorvane
