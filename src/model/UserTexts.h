#pragma once

#include "generate/GenerationRun.h"
#include "generate/NameCatalogue.h"
#include "generate/PassReport.h"
#include "generate/PromptRecord.h"
#include "generate/GuessedWordTable.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct InvalidRule;
class GenerationRun;
struct NameFailure;

// What the window and the command line both say, written once.

// No speech engine could make a voice.
std::string ttsFailureText();

// The embedded Perl interpreter did not start.
std::string perlFailureText();

// What a pass, or a reading of the catalogue, reports, as the user reads it.
// The wording the window and the command line hand to GenerationRun and
// NameCatalogue.
std::string passReportText(const PassReport& report);
// Why a record of prompts (or its journal) is not used, as a clause: "it is
// cut short (line 7)".
std::string recordProblemText(const RecordProblem& problem);

// The rule file `path` could not be read, and the system's `reason`.
std::string unreadableRuleFileText(const std::filesystem::path& path, const std::string& reason);

// A line of a rule file that is no working rule: file:line, the line and Perl's reason.
std::string invalidRuleText(const InvalidRule& invalid);

// The rule file changed on disk and was loaded again; `invalid` are the lines
// left out. Empty when every rule line works.
std::string editedRuleFileText(const std::filesystem::path& path,
                               const std::vector<InvalidRule>& invalid);
// No kind of name (playlists, tracks, artists, albums, genres) is chosen.
std::string noKindChosenText();

// How a pass's summary is laid out: the window's box, a count a line; the
// command's closing line, counts after commas and sentences after stops.
enum class SummaryLayout { Box, Line };

// What a finished (or cancelled) pass did, said the same way by the window
// and the command line.
// `words`, when given, counted the names of the pass that hold a word the voice guesses.
class GuessedWordCount;
std::string passSummaryText(const GenerationRun& run, SummaryLayout layout,
                            const GuessedWordCount* words = nullptr);
// `spoken` could not be spoken; `soundOutputFailure` is the sound server's
// reason when there was no sound output (empty otherwise).
std::string speakFailureText(const std::string& spoken, const std::string& soundOutputFailure);

// How many names a pass has done of all it will hand over; the count done
// never passes the total, which grows past the expected while the
// catalogue is read.
struct NamesProgress {
    std::size_t done = 0;
    std::size_t total = 0;
};
NamesProgress namesProgressOf(const GenerationRun& run);

// How far a pass is, in the names it hands over: "3 of 42 names".
std::string passCountText(const GenerationRun& run);

// Why a pass asked for playlist titles hands over none: they come from the
// drive's active profile. `driveRoot` is the drive's folder, whose profile
// index names no active profile; empty when no drive is known, and then
// `howToNameDrive`, in the words of the front end, says how to name one
// (it may be empty). `passDone`: the pass is over, and the text says what
// happened rather than what will.
std::string playlistsSkippedText(const std::string& driveRoot, bool passDone,
                                 const std::string& howToNameDrive);

// Where a pass stands, after the count of names: the time left, or the
// stage it is in, in the order the stages come (the names being spoken are
// finished before the drive is written).
std::string passStageText(const GenerationRun& run);

// A name whose prompt failed, on one line: the name (its beginning, as a
// message quotes it), its file whole and why.
std::string failedNameText(const NameFailure& failure);
// One such line per name, each ended by a line end.
std::string failedNamesText(const std::vector<NameFailure>& failures);

// The drive's output folder `outputDir` leads outside the drive's folder
// `driveRoot`, so a pass wrote nothing; `howToUse` says how the user names
// the folder to write there anyway.
std::string outputLeavesDriveText(const std::string& outputDir, const std::string& driveRoot,
                                  const std::string& howToUse);

// The settings file `path` the user named could not be read, for `reason`.
std::string unreadSettingsFileText(const std::filesystem::path& path, const std::string& reason);

// The settings file `path` was not read: it is larger than any settings file.
std::string oversizedSettingsFileText(const std::filesystem::path& path);

// A kind of name as the Names window's Kind column shows it: "Playlist",
// "Track" ...; the two fixed names ("Empty Disc") as they are.
std::string nameKindText(NameKind kind);
// The same in the fixed English words of `quorvane names`' listing, which
// scripts read: never translated.
std::string_view nameKindWord(NameKind kind);

// A prompt's state in one word, as the Names window's Prompt column shows
// it: missing, current, changed, elsewhere, edited, in the user's language.
std::string promptStateText(PromptState state);
// The same in the fixed English words of `quorvane names`' listing, which
// scripts read: never translated.
std::string_view promptStateWord(PromptState state);

// The Prompt column: the state's word, and for a prompt the drive holds
// under another letter case, that file's name ("changed as ROCK.wav").
std::string promptColumnText(const NameCatalogue::Row& row);
// The same in the fixed English words of `quorvane names`' listing.
std::string promptFieldText(const NameCatalogue::Row& row);

// The voice a token id names, as the Voice list names it.
using VoiceNameOf = std::function<std::string(const std::string& tokenId)>;

// A changed prompt's tooltip: what it was made from (its text, the voice as
// `voiceName` names it, and the settings the record kept), and what differs
// now (text, voice, rate, volume, format, trimming, loudness) when it would
// be made from `textNow` with `now`.
std::string changedPromptText(const RecordedPrompt& made, std::string_view textNow,
                              const RenderSettings& now, const VoiceNameOf& voiceName);

// With Replace Changed: how many prompts of the pass were in each state.
std::string promptStatesText(const RunCounts& counts);

// Why orphaned prompts cannot be told with the kinds of names chosen.
std::string orphansUnknownText();

// Another pass holds the output folder `outputDir`: which one, and what to do.
std::string folderHeldText(const std::string& outputDir, const PassHolder& holder);

// A pronunciation fix that would change nothing: `name` is said as `said` already.
std::string fixChangesNothingText(const std::string& name, const std::string& said);
// The rules of `ruleFile` leave nothing of `name`, so no fix after them can find it.
std::string fixImpossibleText(const std::string& name, const std::string& ruleFile);

// The question before orphaned prompts are removed: how many, and the
// first few file names, then how many more.
std::string removeOrphansQuestion(const std::vector<std::string>& fileNames,
                                  const std::string& outputDir);

// What removing `asked` orphaned prompts did: how many went, and a line for
// each file kept and why.
std::string orphansRemovedText(const OrphanRemoval& removal, std::size_t asked);

struct VoiceWords;

// How to install the CMU Pronouncing Dictionary: "Install it with: sudo apt
// install festlex-cmu".
std::string installDictionaryText();

// How the words the voice guesses are measured, said where they are listed:
// the dictionary it speaks from, the CMU dictionary instead of the engine's
// own, or why they cannot be told (another language, no dictionary: then
// how to install it).
std::string wordMeasureText(const VoiceWords& voice);

// The line above the Words view: "N words to hear in M names; K heard".
std::string wordsToHearText(const GuessedWordTable::Counts& counts);

// The line a pass's summary adds when names hold a word the voice guesses.
std::string guessedNamesText(std::size_t names, std::size_t wordsNotHeard);


} // namespace quorvane
