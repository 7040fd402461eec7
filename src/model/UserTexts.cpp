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

#include <algorithm>
#include <ctime>
#include <charconv>
#include <vector>

namespace quorvane {

std::string unreadableRuleFileText(const std::filesystem::path& path, const std::string& reason) {
    std::error_code error;
    return "Unable to open the rule file " + std::filesystem::absolute(path, error).string() +
           ": " + reason;
}

std::string outputLeavesDriveText(const std::string& outputDir, const std::string& driveRoot,
                                  const std::string& howToUse) {
    std::error_code error;
    std::string target = std::filesystem::weakly_canonical(outputDir, error).string();
    while (target.size() > 1 && target.back() == '/')
        target.pop_back();
    const std::string where = error ? std::string() : " (to " + target + ")";
    return "Nothing was written: the drive's output folder " + outputDir +
           " leads outside the drive " + driveRoot + where +
           ". A drive's own folders are not trusted to say where prompts go, since they could "
           "lead to your own files. " +
           howToUse;
}

std::string invalidRuleText(const InvalidRule& invalid) {
    std::string text = invalid.file + ":" + std::to_string(invalid.line) +
                       ": invalid substitution, skipped: " + invalid.rule;
    if (!invalid.reason.empty())
        text += "\n  " + invalid.reason;
    return text;
}

std::string editedRuleFileText(const std::filesystem::path& path,
                               const std::vector<InvalidRule>& invalid) {
    if (invalid.empty())
        return {};
    std::string text = "The rule file " + path.string() +
                       " changed and was loaded again; these lines are not working rules and "
                       "are left out until they are mended:";
    for (const InvalidRule& rule : invalid)
        text += "\n" + invalidRuleText(rule);
    return text;
}

std::string noKindChosenText() {
    return "No kind of name was chosen (playlists, tracks, artists, albums or genres), so only "
           "\"Empty Disc\" and \"Unnamed Disc\" are handed over.";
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

NamesProgress namesProgressOf(const GenerationRun& run) {
    const RunCounts& counts = run.counts();
    const std::size_t total = std::max(counts.namesExpected, counts.namesHandedOver);
    return {std::min(run.namesDone(), total), total};
}

std::string passCountText(const GenerationRun& run) {
    const NamesProgress names = namesProgressOf(run);
    return std::to_string(names.done) + " of " + std::to_string(names.total) + " names";
}

std::string playlistsSkippedText(const std::string& driveRoot, bool passDone,
                                 const std::string& whereFromWithoutDrive) {
    const std::string skipped =
        std::string("Playlist titles ") + (passDone ? "were" : "are") + " skipped: ";
    if (driveRoot.empty())
        return skipped + "they are read from " + whereFromWithoutDrive;
    return skipped + driveRoot + "Profiles/Profiles.ini names no active profile.";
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
    std::string failed = "Failed: " + std::to_string(counts.failed);
    if (counts.failed > 0)
        failed += " (first: " + counts.firstFailure + ")";
    std::vector<std::string> parts = {
        "Names handed over: " + std::to_string(counts.namesHandedOver),
        "Files written: " + std::to_string(counts.filesWritten),
        "Skipped because they existed: " + std::to_string(counts.skippedExisting),
        "Spoken once for several names: " + std::to_string(counts.sharedRendering), failed};
    if (run.options().replaceChanged)
        parts.push_back(promptStatesText(counts));
    // A link (or a relative path) led elsewhere: say where the files are.
    if (const auto elsewhere = run.folderWrittenTo())
        parts.push_back("Written to: " + elsewhere->string());
    return parts;
}

// One line per name: a line end or tab in a name becomes a space.
std::string oneLine(std::string_view text) {
    std::string line = quotedInMessage(text);
    for (char& c : line)
        if (isAsciiControl(c))
            c = ' ';
    return line;
}

} // namespace

std::string passSummaryText(const GenerationRun& run, SummaryLayout layout,
                            const GuessedWordCount* words) {
    const bool box = layout == SummaryLayout::Box;
    const RunOptions& options = run.options();
    std::string text = run.cancelled() ? "Generation cancelled." : "Generation finished.";
    std::error_code error;
    if (options.debugOutput)
        text += (box ? "\n" : " ") + std::to_string(run.counts().namesHandedOver) +
                " names written to " +
                std::filesystem::absolute(options.debugFile, error).lexically_normal().string();
    else
        text += (box ? "\n" : " ") + joined(countsOf(run), box ? "\n" : ", ");
    std::vector<std::string> sentences;
    if (!options.categories.any())
        sentences.push_back(noKindChosenText());
    // "Removed" only where a volume is taken out: a folder on the machine's
    // own disk is not, and saying so would read as if it were the drive.
    if (!options.debugOutput && run.allOnTheDrive())
        sentences.push_back(run.onRemovableVolume()
                                ? "All files are on the drive; it can be removed now."
                                : "All files are written to disk.");
    if (words && words->names() > 0)
        sentences.push_back(guessedNamesText(words->names(), words->wordsNotHeard()) + ".");
    // On one line the counts end with a stop; each sentence has its own.
    if (!sentences.empty())
        text += (box ? "\n" : ". ") + joined(sentences, box ? "\n" : " ");
    return text;
}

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

std::string unreadSettingsFileText(const std::filesystem::path& path, const std::string& reason) {
    std::error_code error;
    return "The settings in " + std::filesystem::absolute(path, error).string() +
           " were not read: " + reason +
           ". Settings are read only from a regular file. The choices start from their defaults.";
}

std::string oversizedSettingsFileText(const std::filesystem::path& path) {
    std::error_code error;
    return "The settings in " + std::filesystem::absolute(path, error).string() +
           " were not read: the file is larger than " +
           std::to_string(IniFile::kLargestFile / 1024) +
           " KiB, far more than settings take. The choices start from their defaults, and "
           "the file is left as it is.";
}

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

std::string promptColumnText(const NameCatalogue::Row& row) {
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
        return "rate " + value;
    if (key == "volume")
        return "volume " + value;
    if (key == "format") {
        int code = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), code);
        const auto row = error == std::errc() ? AudioFormatTable::rowOfCode(code) : std::nullopt;
        return row ? std::string(AudioFormatTable::row(*row).label) : "the voice's own format";
    }
    if (key == "trim")
        return value == "1" ? "silence trimmed and loudness levelled" : "not trimmed or levelled";
    if (key == "loudness")
        return "levelled to " + value + " LUFS";
    return key + " " + value;
}

std::string joinedWithAnd(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

} // namespace

std::string changedPromptText(const RecordedPrompt& made, std::string_view textNow,
                              const RenderSettings& now, const VoiceNameOf& voiceName) {
    if (!made.madeFromKnown())
        return "Made by a pass that was cut short: what it says is not known.";
    const auto then = recordedSettingsOf(made.settings);
    const auto current = recordedSettingsOf(recordedSettingsText(now));
    std::vector<std::string> madeWith{"the voice " + voiceName(made.voice)};
    for (const auto& [key, value] : then)
        madeWith.push_back(settingWords(key, value));
    std::string text =
        "Made from \"" + made.text + "\" with " + joinedWithAnd(madeWith) + ".\nNow different: ";
    std::vector<std::string> differs;
    if (made.text != textNow)
        differs.push_back("the text (\"" + std::string(textNow) + "\")");
    if (made.voice != now.voiceTokenId)
        differs.push_back("the voice (" + voiceName(now.voiceTokenId) + ")");
    bool trimDiffers = false;
    for (const auto& setting : current) {
        // Named, not bound: a lambda below looks at the key.
        const auto& key = setting.first;
        const auto& value = setting.second;
        // The target is said with the trimming, not beside a change of it.
        if (key == "loudness" && trimDiffers)
            continue;
        const auto recorded = std::find_if(then.begin(), then.end(),
                                           [&](const auto& pair) { return pair.first == key; });
        trimDiffers = trimDiffers || (key == "trim" && recorded != then.end() &&
                                      recorded->second != value);
        if (recorded != then.end() && recorded->second != value)
            differs.push_back(settingWords(key, value) + " instead of " +
                              settingWords(key, recorded->second));
        else if (recorded == then.end() && !then.empty())
            differs.push_back(settingWords(key, value));
    }
    if (!differs.empty())
        return text + joinedWithAnd(differs) + ".";
    // The record of an older version kept only the text and the voice; a
    // newer version of the program may also speak the same words otherwise.
    return text + (then.empty() ? "the rate, volume, format or trimming, which the record of "
                                  "this prompt did not keep."
                                : "how this version of the program speaks.");
}

std::string promptStatesText(const RunCounts& counts) {
    return "Prompts missing: " + std::to_string(counts.promptsIn(PromptState::Missing)) +
           ", changed: " + std::to_string(counts.promptsIn(PromptState::Changed)) +
           ", current: " + std::to_string(counts.promptsIn(PromptState::Current)) +
           ", made elsewhere: " + std::to_string(counts.promptsIn(PromptState::Elsewhere)) +
           ", edited: " + std::to_string(counts.promptsIn(PromptState::Edited));
}

std::string folderHeldText(const std::string& outputDir, const PassHolder& holder) {
    std::string who = holder.program.empty() ? std::string("another program")
                                             : printableText(holder.program, LineEnds::Escaped);
    if (holder.processId > 0)
        who += ", process " + std::to_string(holder.processId);
    if (holder.startedAt > 0) {
        const std::time_t started = static_cast<std::time_t>(holder.startedAt);
        std::tm local{};
        char when[32];
        if (::localtime_r(&started, &local) != nullptr &&
            std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local) > 0)
            who += ", started " + std::string(when);
    }
    return "Another pass is making the prompts in " + outputDir + " (" + who +
           "). One pass at a time writes into a folder: wait until it ends, then try again.";
}

std::string fixChangesNothingText(const std::string& name, const std::string& said) {
    return "\"" + quotedInMessage(name) + "\" is said as \"" + quotedInMessage(said) +
           "\" already: a rule for that would change nothing, so none is added.";
}

std::string fixImpossibleText(const std::string& name, const std::string& ruleFile) {
    return "The rules of " + ruleFile + " leave nothing of \"" + quotedInMessage(name) +
           "\" to say, so no rule added after them can find it. Change the rule that "
           "removes it in the rule file.";
}

std::string removeOrphansQuestion(const std::vector<std::string>& fileNames,
                                  const std::string& outputDir) {
    // Enough names to recognise what goes; a long list would hide the question.
    constexpr std::size_t kNamesListed = 8;
    const std::size_t count = fileNames.size();
    std::string text = "Remove " + std::to_string(count) + (count == 1 ? " prompt" : " prompts") +
                       " from " + outputDir + "?\n";
    for (std::size_t i = 0; i < count && i < kNamesListed; ++i)
        text += "\n    " + fileNames[i];
    if (count > kNamesListed)
        text += "\n    and " + std::to_string(count - kNamesListed) + " more";
    return text + "\n\nThis program made them, and no name of the drive uses them any more. "
                  "Files it did not make, or that were changed since, are kept.";
}

std::string installDictionaryText() {
    return std::string("Install it with: sudo apt install ") + PronouncingDictionary::kPackage;
}

std::string wordMeasureText(const VoiceWords& voice) {
    switch (voice.measure) {
    case WordMeasure::VoiceDictionary:
        return "Measured with the CMU Pronouncing Dictionary, which this voice speaks from.";
    case WordMeasure::CmuInstead:
        return "espeak-ng cannot say which words it guesses: measured with the CMU Pronouncing "
               "Dictionary instead, which may differ from the voice's own dictionary.";
    case WordMeasure::OtherLanguage:
        return "This voice speaks " + (voice.language.empty() ? "an unknown language"
                                                               : voice.language) +
               ": which of its words it guesses cannot be told (only English voices are "
               "measured).";
    case WordMeasure::DictionaryMissing:
        return "The CMU Pronouncing Dictionary is not installed, so the words the voice guesses "
               "cannot be told. " +
               installDictionaryText();
    }
    return {};
}

std::string wordsToHearText(const GuessedWordTable::Counts& counts) {
    return std::to_string(counts.toHear) + (counts.toHear == 1 ? " word" : " words") +
           " to hear in " + std::to_string(counts.names) +
           (counts.names == 1 ? " name" : " names") + "; " + std::to_string(counts.heard) +
           " heard";
}

std::string guessedNamesText(std::size_t names, std::size_t wordsNotHeard) {
    return "Names with a word the voice guesses: " + std::to_string(names) + " (" +
           std::to_string(wordsNotHeard) + (wordsNotHeard == 1 ? " word" : " words") +
           " not yet heard)";
}

} // namespace quorvane
