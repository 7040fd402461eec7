/*
 * Turns the results of a pass, its records, prompts, names and voice into the messages a user
 * reads. Larger texts are put together from smaller ones: a report is visited to find its
 * sentence, a problem with a record becomes a clause inside that sentence, and the summary joins
 * counts, prompt states and closing remarks. Functions that return a string_view give fixed
 * English words, while the messages go through translation. Nothing is kept between calls, so the
 * texts can be asked for in any order.
 */
#include "UserTexts.h"

#include "GuessedWordCount.h"
#include "IniFile.h"
#include "TimeLeftText.h"
#include "VoiceWords.h"
#include "generate/GenerationRun.h"
#include "generate/PromptFingerprint.h"
#include "speech/AudioFormatTable.h"
#include "speech/SpeechEngine.h"
#include "substitute/SubstitutionSet.h"

#include "common/PrintableText.h"
#include "common/Translation.h"

#include <algorithm>
#include <ctime>
#include <charconv>
#include <variant>
#include <vector>

namespace quorvane {

namespace {

// What is wrong with the journal `file`, as a clause of the sentence that
// ignores the record.
std::string journalProblemText(const RecordProblem& problem) {
    const std::string file = problem.journal.string();
    switch (problem.fault) {
    case RecordFault::Unreadable:
        // Of the journal clauses only this one shows the reason; with the other faults a reason
        // that was set is dropped.
        return filledIn(translated("UserTexts", "its journal %1 cannot be read: %2"),
                        {file, problem.reason});
    case RecordFault::NotRegularFile:
        return filledIn(translated("UserTexts", "its journal %1 is not a regular file"), {file});
    case RecordFault::TooLarge:
        return filledIn(
            translated("UserTexts", "its journal %1 is larger than any journal this program writes"),
            {file});
    case RecordFault::OtherFolder:
        return filledIn(translated("UserTexts", "its journal %1 is that of another folder"),
                        {file});
    // The remaining faults, such as CutShort or WrongCount, share one clause for a journal, while
    // recordFaultText words each of them apart for a record.
    default:
        return filledIn(translated("UserTexts", "its journal %1 is not one of this program"),
                        {file});
    }
}

// What is wrong with a record, as a clause without its line.
std::string recordFaultText(const RecordProblem& problem) {
    // The clauses have no capital and no final stop, because they are put after a colon in a
    // sentence or in front of a line number. New wording has to read well in both places.
    switch (problem.fault) {
    case RecordFault::Unreadable:
        return filledIn(translated("UserTexts", "it cannot be read: %1"), {problem.reason});
    case RecordFault::NotRegularFile:
        return translated("UserTexts", "it is not a regular file");
    case RecordFault::TooLarge:
        return translated("UserTexts", "it is larger than any record this program writes");
    case RecordFault::CutShort:
        return translated("UserTexts", "it is cut short");
    case RecordFault::GoesOnAfterEnd:
        return translated("UserTexts", "it goes on after its end");
    case RecordFault::NotOurs:
        return translated("UserTexts", "it is not a prompt record of this program");
    case RecordFault::OtherFolder:
        return translated("UserTexts", "it is the record of another folder");
    case RecordFault::WrongCount:
        return translated("UserTexts", "its count does not match its prompts");
    case RecordFault::NotAPrompt:
        return translated("UserTexts", "a line is not a prompt");
    case RecordFault::ListedTwice:
        return translated("UserTexts", "a prompt is listed twice");
    case RecordFault::TooManyPrompts:
        return translated("UserTexts", "it lists more prompts than a folder of the drive holds");
    case RecordFault::FolderUnreadable:
        return translated("UserTexts", "the folder cannot be read");
    }
    // Reached for a fault value without a case above, which then gives an empty clause.
    return {};
}

// One text for each fact a pass reports.
struct PassReportWords {
    std::string operator()(const report::NoDebugFile&) const {
        return translated("UserTexts", "Must specify debug output file");
    }
    std::string operator()(const report::DebugFileUnopened& fact) const {
        return filledIn(translated("UserTexts", "Unable to open debug output file %1: %2"),
                        {fact.file, fact.reason});
    }
    std::string operator()(const report::DebugFileUnwritten& fact) const {
        return filledIn(translated("UserTexts", "Error writing %1: %2"), {fact.file, fact.reason});
    }
    std::string operator()(const report::NoOutputFolder&) const {
        return translated("UserTexts", "Must specify output directory");
    }
    std::string operator()(const report::OutputFolderMissing& fact) const {
        return filledIn(translated("UserTexts", "Output directory %1 is not an existing folder"),
                        {fact.folder});
    }
    std::string operator()(const report::DatabaseUnopened& fact) const {
        return filledIn(translated("UserTexts", "Unable to open %1"), {fact.file});
    }
    std::string operator()(const report::DatabaseUnread& fact) const {
        return filledIn(translated("UserTexts", "Error reading %1: %2"), {fact.file, fact.reason});
    }
    std::string operator()(const report::PassBroken& fact) const {
        // An empty cause would leave the other sentence ending in a colon with nothing after it.
        if (fact.cause.empty())
            return translated("UserTexts", "Generation stopped by an unexpected error.");
        return filledIn(translated("UserTexts", "Generation stopped: %1"), {fact.cause});
    }
    // The reason in `why` stands between a colon and a stop, so it has to be a clause without a
    // stop of its own.
    std::string operator()(const report::FolderNamedByPath& fact) const {
        return filledIn(translated("UserTexts",
                                   "The prompts of %1 are remembered by the folder's path, not by "
                                   "its volume: %2. Mounted at another path, its prompts will "
                                   "count as made elsewhere."),
                        {fact.folder, fact.why});
    }
    std::string operator()(const report::RecordIgnored& fact) const {
        const std::string file = fact.file.string();
        const std::string why = recordProblemText(fact.why);
        // Both texts tell the same loss, but only the first promises a new record, so byPass
        // belongs to a caller that goes on to write one.
        if (fact.byPass)
            return filledIn(translated("UserTexts",
                                       "The record of the prompts in %1 (%2) is ignored: %3.\n"
                                       "Prompts made before count as made elsewhere. This pass "
                                       "writes a new record."),
                            {fact.folder, file, why});
        return filledIn(translated("UserTexts",
                                   "The record of the prompts in %1 (%2) is ignored: %3.\n"
                                   "Prompts made before count as made elsewhere."),
                        {fact.folder, file, why});
    }
    std::string operator()(const report::RecordUnkept& fact) const {
        const std::string file = fact.file.string();
        // The flag picks the consequence that is told: a stopped pass keeps its earlier files,
        // while one that went on leaves prompts the next pass takes as made elsewhere.
        if (fact.passStopped)
            return filledIn(translated("UserTexts",
                                       "Unable to keep the record of the prompts in %1: %2\n"
                                       "Generation stopped; the files made before are kept."),
                            {file, fact.reason});
        return filledIn(translated("UserTexts",
                                   "Unable to keep the record of the prompts in %1: %2\n"
                                   "The next pass takes this pass's prompts as made elsewhere."),
                        {file, fact.reason});
    }
    std::string operator()(const report::FolderUnwritable& fact) const {
        return filledIn(translated("UserTexts", "Unable to write to %1\n%2\n"
                                                "Generation stopped; the files made before are "
                                                "kept."),
                        {fact.folder, fact.reason});
    }
    // Opens like the text for FolderUnwritable, but ends in a warning not to remove the drive
    // instead of saying that generation stopped.
    std::string operator()(const report::DriveUnsynced& fact) const {
        return filledIn(translated("UserTexts", "Unable to write to %1\n%2\n"
                                                "The drive may not hold every file yet; do not "
                                                "remove it."),
                        {fact.folder, fact.reason});
    }
};

} // namespace

std::string recordProblemText(const RecordProblem& problem) {
    if (!problem.journal.empty())
        return journalProblemText(problem);
    if (problem.line == 0)
        return recordFaultText(problem);
    return filledIn(translated("UserTexts", "%1 (line %2)"),
                    {recordFaultText(problem), std::to_string(problem.line)});
}

std::string passReportText(const PassReport& report) {
    // The visit must find an overload for every kind of report, so a kind added to PassReport
    // needs one in PassReportWords before the program compiles.
    return std::visit(PassReportWords{}, report);
}

std::string ttsFailureText() {
    // Announces the end of the program, so it fits only a caller that then quits.
    return translated("UserTexts", "Unable to initialize TTS engine. It probably isn't installed. "
                                   "The program will terminate.");
}

std::string perlFailureText() {
    // Speaks of the lost rules alone, so it suits a caller that carries on without them, unlike
    // ttsFailureText.
    return translated("UserTexts",
                      "Unable to start the Perl interpreter. Substitution rules will not work.");
}

std::string orphansUnknownText() {
    // The five kinds listed here are those nameKindText translates. A new kind of name has to be
    // added to this sentence too, or following the advice would not be enough.
    return translated("UserTexts",
                      "Orphaned prompts are told only when every name of the drive is read: tick "
                      "Playlist, Track, Artist, Album and Genre, with the drive found (its active "
                      "profile gives the playlists). Otherwise the prompts of a kind left out "
                      "would look unused.");
}

std::string unreadableRuleFileText(const std::filesystem::path& path, const std::string& reason) {
    // A relative path tells the user little without the working folder, so the full one is shown.
    // The error_code form keeps absolute() from throwing a filesystem error while another failure
    // is being told.
    std::error_code error;
    return filledIn(translated("UserTexts", "Unable to open the rule file %1: %2"),
                    {std::filesystem::absolute(path, error).string(), reason});
}

std::string outputLeavesDriveText(const std::string& outputDir, const std::string& driveRoot,
                                  const std::string& howToUse) {
    std::error_code error;
    // Follows links as far as the path exists and tidies the rest, so that the user sees where the
    // folder really leads. On failure the result is empty, and `error` picks the text without a
    // target.
    std::string target = std::filesystem::weakly_canonical(outputDir, error).string();
    // Drops closing slashes, so /home/a/ is shown as /home/a. The size check keeps the root
    // folder, a lone slash, from becoming an empty text.
    while (target.size() > 1 && target.back() == '/')
        target.pop_back();
    // The placeholders differ between the two texts: `howToUse` is %3 here, but %4 below, where
    // the target takes %3.
    if (error)
        return filledIn(translated("UserTexts",
                                   "Nothing was written: the drive's output folder %1 leads outside "
                                   "the drive %2. A drive's own folders are not trusted to say "
                                   "where prompts go, since they could lead to your own files. %3"),
                        {outputDir, driveRoot, howToUse});
    return filledIn(translated("UserTexts",
                               "Nothing was written: the drive's output folder %1 leads outside the "
                               "drive %2 (to %3). A drive's own folders are not trusted to say "
                               "where prompts go, since they could lead to your own files. %4"),
                    {outputDir, driveRoot, target, howToUse});
}

std::string invalidRuleText(const InvalidRule& invalid) {
    // Starts with the place of the fault, as in "my.rules:12: invalid substitution, skipped:",
    // followed by the rule itself.
    std::string text =
        filledIn(translated("UserTexts", "%1:%2: invalid substitution, skipped: %3"),
                 {invalid.file, std::to_string(invalid.line), invalid.rule});
    // The reason goes on an indented line below its rule, so that it stays apart from the next
    // rule when editedRuleFileText lists several.
    if (!invalid.reason.empty())
        text += "\n  " + invalid.reason;
    return text;
}

std::string editedRuleFileText(const std::filesystem::path& path,
                               const std::vector<InvalidRule>& invalid) {
    // No invalid rules means an empty text, so a caller can test the text itself to learn whether
    // there is something to show.
    if (invalid.empty())
        return {};
    std::string text = filledIn(translated("UserTexts",
                                           "The rule file %1 changed and was loaded again; these "
                                           "lines are not working rules and are left out until "
                                           "they are mended:"),
                                {path.string()});
    // Lists every invalid rule without a limit; one with a reason takes more than one line.
    for (const InvalidRule& rule : invalid)
        text += "\n" + invalidRuleText(rule);
    return text;
}

// The two names repeat what nameKindWord gives for EmptyDisc and UnnamedDisc, and must stay equal
// to it.
std::string noKindChosenText() {
    // The two fixed names are file names on the drive: never translated.
    return filledIn(translated("UserTexts",
                               "No kind of name was chosen (playlists, tracks, artists, albums or "
                               "genres), so only \"%1\" and \"%2\" are handed over."),
                    {"Empty Disc", "Unnamed Disc"});
}

std::string speakFailureText(const std::string& spoken, const std::string& soundOutputFailure) {
    // With no fault of the sound output known, the error is the engine's to explain, so its own
    // text is used.
    if (soundOutputFailure.empty())
        return SpeechEngine::SpeakErrorText(spoken);
    // Prompts are written to files and never need the sound server: say so,
    // or the user may think the drive cannot be made either.
    return filledIn(translated("UserTexts",
                               "Speak error for \"%1\": no sound output: %2.\nStart the sound "
                               "server (PulseAudio or PipeWire) or choose a sound device in the "
                               "system's sound settings, then try again. Making the prompts does "
                               "not need sound output."),
                    {quotedInMessage(spoken), soundOutputFailure});
}

// Keeps the two numbers in step even when fewer names were expected than came. The total is the
// larger of expected and handed over, and the done count is capped at it. With 100 expected, 120
// handed over and 90 done the result is 90 of 120; with 100, 80 and 80 it is 80 of 100.
NamesProgress namesProgressOf(const GenerationRun& run) {
    const RunCounts& counts = run.counts();
    const std::size_t total = std::max(counts.namesExpected, counts.namesHandedOver);
    return {std::min(run.namesDone(), total), total};
}

std::string passCountText(const GenerationRun& run) {
    // Takes the figures from namesProgressOf instead of the raw counts, so this text agrees with
    // whatever else shows that progress.
    const NamesProgress names = namesProgressOf(run);
    return filledIn(translated("UserTexts", "%1 of %2 names"),
                    {std::to_string(names.done), std::to_string(names.total)});
}

std::string playlistsSkippedText(const std::string& driveRoot, bool passDone,
                                 const std::string& howToNameDrive) {
    // Here the drive is known and only its active profile is lacking, so the hint on naming a
    // drive is left out. The root must end in a slash, since the rest of the path follows %1
    // directly: /media/a/ gives /media/a/Profiles/Profiles.ini.
    if (!driveRoot.empty())
        return filledIn(passDone ? translated("UserTexts", "Playlist titles were skipped: "
                                                           "%1Profiles/Profiles.ini names no "
                                                           "active profile.")
                                 : translated("UserTexts", "Playlist titles are skipped: "
                                                           "%1Profiles/Profiles.ini names no "
                                                           "active profile."),
                        {driveRoot});
    // Past and present are two whole texts, not one with a word swapped, so that each can be
    // translated as a sentence.
    const std::string text =
        passDone ? translated("UserTexts",
                              "Playlist titles were skipped: they are read from the active "
                              "profile of a drive labelled DUZOVI, and no such drive was found or "
                              "named, nor is there a Profiles/Profiles.ini in the database's "
                              "folder.")
                 : translated("UserTexts",
                              "Playlist titles are skipped: they are read from the active "
                              "profile of a drive labelled DUZOVI, and no such drive was found or "
                              "named, nor is there a Profiles/Profiles.ini in the database's "
                              "folder.");
    // The hint brings its own sentence; without one no space is added at the end.
    return howToNameDrive.empty() ? text : text + " " + howToNameDrive;
}

// The first state that holds is told, so the order of the checks matters. A run that is over says
// how it ended, whatever else it reports; writing to the drive is told before a stop under way;
// and time left comes up only when none of these apply.
std::string passStageText(const GenerationRun& run) {
    if (run.over())
        return run.cancelled() ? translated("UserTexts", "Cancelled.")
                               : translated("UserTexts", "Done.");
    if (run.writingToDrive())
        return translated("UserTexts", "Writing to the drive...");
    if (run.stopping())
        return translated("UserTexts", "Finishing the names being spoken...");
    // No value means that there is no estimate, which is not the same as 0 seconds: that would
    // read "Less than a second left".
    if (const auto seconds = run.secondsLeft())
        return timeLeftText(*seconds);
    return translated("UserTexts", "Estimating time left...");
}

namespace {

// The separator is put in front of a part once the text holds something, so the text never begins
// with one that was added here. No parts give an empty text.
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

// The counts of a pass that made prompts; names and files are counted apart,
// since one prompt serves every name that makes the same file.
std::vector<std::string> countsOf(const GenerationRun& run) {
    const RunCounts& counts = run.counts();
    // The first failure is quoted only when the count is above 0, since otherwise the parentheses
    // would have nothing to show.
    const std::string failed =
        counts.failed > 0
            ? filledIn(translated("UserTexts", "Failed: %1 (first: %2)"),
                       {std::to_string(counts.failed), counts.firstFailure})
            : filledIn(translated("UserTexts", "Failed: %1"), {std::to_string(counts.failed)});
    std::vector<std::string> parts = {
        filledIn(translated("UserTexts", "Names handed over: %1"),
                 {std::to_string(counts.namesHandedOver)}),
        filledIn(translated("UserTexts", "Files written: %1"),
                 {std::to_string(counts.filesWritten)}),
        filledIn(translated("UserTexts", "Skipped because they existed: %1"),
                 {std::to_string(counts.skippedExisting)}),
        filledIn(translated("UserTexts", "Spoken once for several names: %1"),
                 {std::to_string(counts.sharedRendering)}),
        failed};
    // The states of the prompts join the list only with Replace Changed on; the five parts above
    // are there in either case.
    if (run.options().replaceChanged)
        parts.push_back(promptStatesText(counts));
    // A link (or a relative path) led elsewhere: say where the files are.
    if (const auto elsewhere = run.folderWrittenTo())
        parts.push_back(filledIn(translated("UserTexts", "Written to: %1"), {elsewhere->string()}));
    return parts;
}

// One line per name: a line end or tab in a name becomes a space.
std::string wholeOnOneLine(std::string_view text) {
    std::string line(text);
    // Each control character becomes exactly one space, so the length stays the same: a carriage
    // return with a line feed gives two spaces, not one.
    for (char& c : line)
        if (isAsciiControl(c))
            c = ' ';
    return line;
}

// The same, cut to what a message quotes.
std::string oneLine(std::string_view text) {
    // The cut comes first and the replacement last, so a control character still in the quoted
    // text is turned into a space as well.
    return wholeOnOneLine(quotedInMessage(text));
}

} // namespace

// Builds the text in three steps: how the pass ended, what it made, and closing sentences. A box
// gets one item per line. On one line, counts are joined by commas and sentences by spaces, as in
// "Generation finished. Names handed over: 12, Files written: 12, ... Failed: 0. All files are
// written to disk." `words` may be null, and guessed words are then not mentioned.
std::string passSummaryText(const GenerationRun& run, SummaryLayout layout,
                            const GuessedWordCount* words) {
    const bool box = layout == SummaryLayout::Box;
    const RunOptions& options = run.options();
    std::string text = run.cancelled() ? translated("UserTexts", "Generation cancelled.")
                                       : translated("UserTexts", "Generation finished.");
    std::error_code error;
    // A Debug Output pass has its names in a text file, so the number of names and that file's
    // full path stand in for the counts. lexically_normal() removes parts such as "./" from the
    // path by its text alone, without following links.
    if (options.debugOutput)
        text += (box ? "\n" : " ") +
                filledIn(translated("UserTexts", "%1 names written to %2"),
                         {std::to_string(run.counts().namesHandedOver),
                          std::filesystem::absolute(options.debugFile, error)
                              .lexically_normal()
                              .string()});
    else
        text += (box ? "\n" : " ") + joined(countsOf(run), box ? "\n" : ", ");
    // Collected before they are joined, because the separator between counts and sentences is
    // wanted only when at least one sentence applies.
    std::vector<std::string> sentences;
    if (!options.categories.any())
        sentences.push_back(noKindChosenText());
    // "Removed" only where a volume is taken out: a folder on the machine's
    // own disk is not, and saying so would read as if it were the drive.
    if (!options.debugOutput && run.allOnTheDrive())
        sentences.push_back(
            run.onRemovableVolume()
                ? translated("UserTexts", "All files are on the drive; it can be removed now.")
                : translated("UserTexts", "All files are written to disk."));
    // guessedNamesText ends without a stop, so one is added here to match the other sentences.
    if (words && words->names() > 0)
        sentences.push_back(guessedNamesText(words->names(), words->wordsNotHeard()) + ".");
    // On one line the counts end with a stop; each sentence has its own.
    if (!sentences.empty())
        text += (box ? "\n" : ". ") + joined(sentences, box ? "\n" : " ");
    return text;
}

std::string failedNameText(const NameFailure& failure) {
    // Without a file the parentheses are left out. With one, the name is cut to what a message
    // quotes, but the file is only put on one line and keeps its length; failedNamesText cuts it
    // beforehand for its list.
    if (failure.file.empty())
        return filledIn(translated("UserTexts", "\"%1\": %2"),
                        {oneLine(failure.name), failure.reason});
    return filledIn(translated("UserTexts", "\"%1\" (%2): %3"),
                    {oneLine(failure.name), wholeOnOneLine(failure.file), failure.reason});
}

std::string failedNamesText(const std::vector<NameFailure>& failures) {
    // Each entry ends in a line end, the last one included, and no failures give an empty text.
    std::string text;
    // A list of many: each file is cut as its name is.
    for (const NameFailure& failure : failures)
        text += failedNameText({failure.name, quotedInMessage(failure.file), failure.reason}) +
                "\n";
    return text;
}

std::string unreadSettingsFileText(const std::filesystem::path& path, const std::string& reason) {
    std::error_code error;
    // UserChoices::readSettingsFile shows this for a file the user named, with the reason of its
    // FileError as %2. The reason stands in front of a stop, so it should not bring one.
    return filledIn(translated("UserTexts",
                               "The settings in %1 were not read: %2. Settings are read only from "
                               "a regular file. The choices start from their defaults."),
                    {std::filesystem::absolute(path, error).string(), reason});
}

std::string oversizedSettingsFileText(const std::filesystem::path& path) {
    std::error_code error;
    // The limit is IniFile::kLargestFile turned into KiB by whole-number division: 1048576 bytes
    // would read 1024 KiB, and a limit that is no multiple of 1024 would be shown rounded down.
    return filledIn(translated("UserTexts",
                               "The settings in %1 were not read: the file is larger than %2 KiB, "
                               "far more than settings take. The choices start from their "
                               "defaults, and the file is left as it is."),
                    {std::filesystem::absolute(path, error).string(),
                     std::to_string(IniFile::kLargestFile / 1024)});
}

std::string nameKindText(NameKind kind) {
    // Follows the same kinds as nameKindWord, so a kind added to one needs a case in the other. A
    // value without a case gives an empty text.
    switch (kind) {
    case NameKind::EmptyDisc:
    case NameKind::UnnamedDisc:
        // Names of files on the drive: the player reads them as they are.
        return std::string(nameKindWord(kind));
    case NameKind::Playlist:
        return translated("UserTexts", "Playlist");
    case NameKind::Track:
        return translated("UserTexts", "Track");
    case NameKind::Artist:
        return translated("UserTexts", "Artist");
    case NameKind::Album:
        return translated("UserTexts", "Album");
    case NameKind::Genre:
        return translated("UserTexts", "Genre");
    }
    return {};
}

// These words do not change with the user's language, which suits output that must read the same
// everywhere, and file names. The views point to string literals, so they stay valid as long as
// the program runs.
std::string_view nameKindWord(NameKind kind) {
    switch (kind) {
    case NameKind::EmptyDisc:
        return "Empty Disc";
    case NameKind::UnnamedDisc:
        return "Unnamed Disc";
    case NameKind::Playlist:
        return "Playlist";
    case NameKind::Track:
        return "Track";
    case NameKind::Artist:
        return "Artist";
    case NameKind::Album:
        return "Album";
    case NameKind::Genre:
        return "Genre";
    }
    return {};
}

// Fixed words, like those of nameKindWord; promptStateText gives the same states in the user's
// language. A state without a case gives an empty view.
std::string_view promptStateWord(PromptState state) {
    switch (state) {
    case PromptState::Missing:
        return "missing";
    case PromptState::Current:
        return "current";
    case PromptState::Changed:
        return "changed";
    case PromptState::Elsewhere:
        return "elsewhere";
    case PromptState::Edited:
        return "edited";
    }
    return {};
}

// The last argument tells a translator what the bare word describes, since a word like "current"
// can need another translation in another place.
std::string promptStateText(PromptState state) {
    switch (state) {
    case PromptState::Missing:
        return translated("UserTexts", "missing", "the state of a prompt");
    case PromptState::Current:
        return translated("UserTexts", "current", "the state of a prompt");
    case PromptState::Changed:
        return translated("UserTexts", "changed", "the state of a prompt");
    case PromptState::Elsewhere:
        return translated("UserTexts", "elsewhere", "the state of a prompt");
    case PromptState::Edited:
        return translated("UserTexts", "edited", "the state of a prompt");
    }
    return {};
}

std::string promptColumnText(const NameCatalogue::Row& row) {
    // The file is named only when the prompt is there under another spelling. A current prompt
    // held in Abba.wav then reads "current as Abba.wav"; otherwise the state stands alone.
    if (row.presence != PromptPresence::OtherSpelling)
        return promptStateText(row.state);
    return filledIn(translated("UserTexts", "%1 as %2", "a prompt's state and the file it is in"),
                    {promptStateText(row.state), row.presentAs});
}

// Has the form of promptColumnText, but joined from fixed English words, so neither the state nor
// the "as" varies with the language.
std::string promptFieldText(const NameCatalogue::Row& row) {
    std::string text(promptStateWord(row.state));
    if (row.presence == PromptPresence::OtherSpelling)
        text += " as " + std::string(row.presentAs);
    return text;
}

namespace {

// One recorded setting as a user reads it; `settings` gives the trimming
// that the loudness depends on.
std::string settingWords(const std::string& key, const std::string& value) {
    if (key == "rate")
        return filledIn(translated("UserTexts", "rate %1"), {value});
    if (key == "volume")
        return filledIn(translated("UserTexts", "volume %1"), {value});
    // The value is a number kept as text. When it does not parse, or AudioFormatTable has no row
    // for it, the setting reads as the voice's own format. from_chars reports a bad number through
    // its result and does not throw.
    if (key == "format") {
        int code = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), code);
        const auto row = error == std::errc() ? AudioFormatTable::rowOfCode(code) : std::nullopt;
        return row ? std::string(AudioFormatTable::row(*row).label)
                   : translated("UserTexts", "the voice's own format");
    }
    // Only the exact text 1 counts as on; whatever else was recorded reads as not trimmed.
    if (key == "trim")
        return value == "1" ? translated("UserTexts", "silence trimmed and loudness levelled")
                            : translated("UserTexts", "not trimmed or levelled");
    if (key == "loudness")
        return filledIn(translated("UserTexts", "levelled to %1 LUFS"), {value});
    // A key not known above is shown as it was recorded, followed by its value, so that the
    // setting is not lost from the text.
    return key + " " + value;
}

std::string joinedWithAnd(const std::vector<std::string>& parts) {
    std::string text;
    // The last part goes in through a translated pattern, so a language can choose its own word
    // and order, while the earlier ones are joined by commas. Three parts grow as "a", then "a,
    // b", then "a, b and c". One part is returned unchanged, and none gives an empty text.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i == 0)
            text = parts[i];
        else if (i + 1 == parts.size())
            text = filledIn(translated("UserTexts", "%1 and %2"), {text, parts[i]});
        else
            text += ", " + parts[i];
    }
    return text;
}

} // namespace

// Explains in two lines why a prompt no longer matches: what it was made from, then what is
// different now. Text, voice and settings are compared in turn, and a closing text stands in when
// none of them shows a difference. `voiceName` turns the voice ids into names for the reader; the
// comparison itself uses the ids.
std::string changedPromptText(const RecordedPrompt& made, std::string_view textNow,
                              const RenderSettings& now, const VoiceNameOf& voiceName) {
    // Without a known origin there is nothing to compare, so this comes before the recorded text,
    // voice and settings are used.
    if (!made.madeFromKnown())
        return translated("UserTexts",
                          "Made by a pass that was cut short: what it says is not known.");
    const auto then = recordedSettingsOf(made.settings);
    // The present settings are written out in the form of a record and read back. Both lists then
    // spell keys and values alike, which lets the loop below compare them as plain text.
    const auto current = recordedSettingsOf(recordedSettingsText(now));
    std::vector<std::string> madeWith{
        filledIn(translated("UserTexts", "the voice %1"), {voiceName(made.voice)})};
    // Follows the voice in the order of the record. A record that kept no settings leaves the
    // voice as the only item.
    for (const auto& [key, value] : then)
        madeWith.push_back(settingWords(key, value));
    const std::string madeFrom = filledIn(translated("UserTexts", "Made from \"%1\" with %2."),
                                          {made.text, joinedWithAnd(madeWith)});
    std::vector<std::string> differs;
    // An exact comparison: a changed capital or one more space already counts as a different text.
    if (made.text != textNow)
        differs.push_back(
            filledIn(translated("UserTexts", "the text (\"%1\")"), {std::string(textNow)}));
    if (made.voice != now.voiceTokenId)
        differs.push_back(
            filledIn(translated("UserTexts", "the voice (%1)"), {voiceName(now.voiceTokenId)}));
    // Carries a change of trimming over to the loudness entry later in the same loop. This works
    // only while trim comes before loudness in the settings; the other way round, both would be
    // told.
    bool trimDiffers = false;
    for (const auto& setting : current) {
        // Named, not bound: a lambda below looks at the key.
        const auto& key = setting.first;
        const auto& value = setting.second;
        // The target is said with the trimming, not beside a change of it.
        if (key == "loudness" && trimDiffers)
            continue;
        // Settings are matched by their key and not by their place, so a record with fewer
        // settings can still be compared. A key that only the record has is not told, because the
        // loop goes through the present settings.
        const auto recorded = std::find_if(then.begin(), then.end(),
                                           [&](const auto& pair) { return pair.first == key; });
        trimDiffers = trimDiffers || (key == "trim" && recorded != then.end() &&
                                      recorded->second != value);
        // Unequal values give both sides, as in "volume 90 instead of volume 80". A key the record
        // lacks is told by its present value, but only when the record kept other settings. For a
        // record with none, a list of every setting would claim changes nobody can know of.
        if (recorded != then.end() && recorded->second != value)
            differs.push_back(filledIn(translated("UserTexts", "%1 instead of %2"),
                                       {settingWords(key, value),
                                        settingWords(key, recorded->second)}));
        else if (recorded == then.end() && !then.empty())
            differs.push_back(settingWords(key, value));
    }
    // One difference is enough to skip the closing texts below, so an old record whose text
    // changed says nothing of the settings it did not keep.
    if (!differs.empty())
        return madeFrom + "\n" +
               filledIn(translated("UserTexts", "Now different: %1."), {joinedWithAnd(differs)});
    // The record of an older version kept only the text and the voice; a
    // newer version of the program may also speak the same words otherwise.
    return madeFrom + "\n" +
           (then.empty() ? translated("UserTexts",
                                      "Now different: the rate, volume, format or trimming, which "
                                      "the record of this prompt did not keep.")
                         : translated("UserTexts",
                                      "Now different: how this version of the program speaks."));
}

std::string promptStatesText(const RunCounts& counts) {
    // The arguments follow the placeholders, with changed as %2 and current as %3, so a new order
    // in the sentence needs other numbers and not only moved words. Counts of 0 are shown too.
    return filledIn(translated("UserTexts", "Prompts missing: %1, changed: %2, current: %3, made "
                                            "elsewhere: %4, edited: %5"),
                    {std::to_string(counts.promptsIn(PromptState::Missing)),
                     std::to_string(counts.promptsIn(PromptState::Changed)),
                     std::to_string(counts.promptsIn(PromptState::Current)),
                     std::to_string(counts.promptsIn(PromptState::Elsewhere)),
                     std::to_string(counts.promptsIn(PromptState::Edited))});
}

std::string folderHeldText(const std::string& outputDir, const PassHolder& holder) {
    // The description grows by what is known of the holder: a program name or a general wording,
    // then the process, then the start. Line ends in the name are escaped so that it cannot break
    // up the message.
    std::string who = holder.program.empty() ? translated("UserTexts", "another program")
                                             : printableText(holder.program, LineEnds::Escaped);
    // Zero and negative values stand for an unknown process, and the part is left out, its comma
    // included.
    if (holder.processId > 0)
        who += filledIn(translated("UserTexts", ", process %1"),
                        {std::to_string(holder.processId)});
    if (holder.startedAt > 0) {
        const std::time_t started = static_cast<std::time_t>(holder.startedAt);
        std::tm local{};
        char when[32];
        // localtime_r gives null for a time it cannot express, and strftime gives 0 when the text
        // does not fit; in both cases the start is left out and the rest of the message stands.
        // With a four-digit year the text takes 19 characters, so the 32 bytes suffice.
        if (::localtime_r(&started, &local) != nullptr &&
            std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local) > 0)
            who += filledIn(translated("UserTexts", ", started %1"), {when});
    }
    return filledIn(translated("UserTexts",
                               "Another pass is making the prompts in %1 (%2). One pass at a time "
                               "writes into a folder: wait until it ends, then try again."),
                    {outputDir, who});
}

std::string fixChangesNothingText(const std::string& name, const std::string& said) {
    // Both texts are cut to what a message quotes, so two long ones may look alike here beyond the
    // point of the cut.
    return filledIn(translated("UserTexts", "\"%1\" is said as \"%2\" already: a rule for that "
                                            "would change nothing, so none is added."),
                    {quotedInMessage(name), quotedInMessage(said)});
}

std::string fixImpossibleText(const std::string& name, const std::string& ruleFile) {
    // The file comes first and the name second, though the parameters are the other way round. The
    // file is shown whole, while the name is cut as in other messages.
    return filledIn(translated("UserTexts",
                               "The rules of %1 leave nothing of \"%2\" to say, so no rule added "
                               "after them can find it. Change the rule that removes it in the "
                               "rule file."),
                    {ruleFile, quotedInMessage(name)});
}

std::string removeOrphansQuestion(const std::vector<std::string>& fileNames,
                                  const std::string& outputDir) {
    // Enough names to recognise what goes; a long list would hide the question.
    constexpr std::size_t kNamesListed = 8;
    const std::size_t count = fileNames.size();
    // The number is handed to the translation because the plural form depends on it; the folder is
    // filled in afterwards.
    std::string text = filledIn(translated("UserTexts", "Remove %n prompt(s) from %1?", nullptr,
                                           int(count)),
                                {outputDir}) +
                       "\n";
    // Stops at the end of a short list or at the limit, whichever comes first. With 9 files, 8 are
    // listed and the line below says "and 1 more"; with exactly 8 that line is left out.
    for (std::size_t i = 0; i < count && i < kNamesListed; ++i)
        text += "\n    " + fileNames[i];
    if (count > kNamesListed)
        text += "\n    " + filledIn(translated("UserTexts", "and %1 more"),
                                    {std::to_string(count - kNamesListed)});
    // This promises that changed files are kept, so the removal that follows the question has to
    // check each file again; orphansRemovedText then names those that stayed.
    return text + "\n\n" +
           translated("UserTexts", "This program made them, and no name of the drive uses them "
                                   "any more. Files it did not make, or that were changed since, "
                                   "are kept.");
}

std::string orphansRemovedText(const OrphanRemoval& removal, std::size_t asked) {
    // `asked` is how many prompts were to go, so the first number can be lower, as in "Removed 5
    // of 7 orphaned prompts."
    std::string text = filledIn(translated("UserTexts", "Removed %1 of %2 orphaned prompts."),
                                {std::to_string(removal.removed), std::to_string(asked)});
    // An empty reason stands for a file that changed after it was listed. A removal that failed
    // must therefore bring a reason, or it would be told as such a change.
    for (const OrphanKept& kept : removal.failures)
        text += "\n" + (kept.reason.empty()
                            ? filledIn(translated("UserTexts", "Kept %1: changed since it was listed"),
                                       {kept.file})
                            : filledIn(translated("UserTexts", "Kept %1: %2"), {kept.file, kept.reason}));
    return text;
}

namespace {

// "1 word", "12 words".
std::string wordCountText(std::size_t words) {
    // Singular and plural are left to the translation, since languages differ in how many forms
    // they have.
    return translated("UserTexts", "%n word(s)", nullptr, int(words));
}

} // namespace

std::string installDictionaryText() {
    // wordMeasureText puts this at the end of its text for a missing dictionary, so it has to read
    // as a sentence of its own.
    return filledIn(translated("UserTexts", "Install it with: sudo apt install %1"),
                    {PronouncingDictionary::kPackage});
}

std::string wordMeasureText(const VoiceWords& voice) {
    // The cases differ in how far the counts can be relied on: measured with the voice's own
    // dictionary, measured with a substitute, or, in the last two, not measured at all.
    switch (voice.measure) {
    case WordMeasure::VoiceDictionary:
        return translated("UserTexts", "Measured with the CMU Pronouncing Dictionary, which this "
                                       "voice speaks from.");
    case WordMeasure::CmuInstead:
        return translated("UserTexts",
                          "espeak-ng cannot say which words it guesses: measured with the CMU "
                          "Pronouncing Dictionary instead, which may differ from the voice's own "
                          "dictionary.");
    case WordMeasure::OtherLanguage:
        // An empty language would leave a gap in the sentence, so a general wording takes its
        // place.
        return filledIn(translated("UserTexts",
                                   "This voice speaks %1: which of its words it guesses cannot be "
                                   "told (only English voices are measured)."),
                        {voice.language.empty() ? translated("UserTexts", "an unknown language")
                                                : voice.language});
    case WordMeasure::DictionaryMissing:
        return filledIn(translated("UserTexts",
                                   "The CMU Pronouncing Dictionary is not installed, so the words "
                                   "the voice guesses cannot be told. %1"),
                        {installDictionaryText()});
    }
    return {};
}

std::string wordsToHearText(const GuessedWordTable::Counts& counts) {
    // Words and names are counted apart, since one name can hold several words: 12, 7 and 3 read
    // "12 words to hear in 7 names; 3 heard". Each plural comes from a translation of its own,
    // because each has its own number.
    return filledIn(translated("UserTexts", "%1 to hear in %2; %3 heard"),
                    {wordCountText(counts.toHear),
                     translated("UserTexts", "%n name(s)", nullptr, int(counts.names)),
                     std::to_string(counts.heard)});
}

std::string guessedNamesText(std::size_t names, std::size_t wordsNotHeard) {
    // The first number counts names and the second words, so the second may be the larger, as in
    // "5 (8 words not yet heard)". There is no final stop; passSummaryText adds one.
    return filledIn(translated("UserTexts",
                               "Names with a word the voice guesses: %1 (%2 not yet heard)"),
                    {std::to_string(names), wordCountText(wordsNotHeard)});
}

} // namespace quorvane
