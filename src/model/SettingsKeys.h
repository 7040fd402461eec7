#pragma once

#include "UserChoices.h"
#include "common/Translation.h"
#include "speech/PromptLeveller.h"

#include <algorithm>
#include <array>
#include <string>
#include <variant>
#include <vector>

namespace quorvane {

class IniFile;

inline constexpr const char* kSettingsSection = "Quorvane";
inline constexpr const char* kSettingsFileName = "quorvane.ini";

// The values an integer choice takes: the slider's ends, the option's
// bounds, and what a stored value out of them is pulled back to.
struct IntRange {
    int low;
    int high;
    constexpr int clamp(int value) const { return std::clamp(value, low, high); }
};

inline constexpr IntRange kRateRange{-10, 10};
inline constexpr IntRange kVolumeRange{0, 100};
// From the quietest to the loudest levelling target offered (LUFS).
inline constexpr IntRange kLoudnessRange{PromptLeveller::kLoudnessTargets.back(),
                                         PromptLeveller::kLoudnessTargets.front()};

// A field of UserChoices, reached through its members in turn:
// choiceField<&UserChoices::pass, &RunOptions::alwaysReplace>.
template <typename T> using ChoiceField = T& (*)(UserChoices&);
template <auto... Members> decltype(auto) choiceField(UserChoices& choices) {
    return (choices.*....*Members);
}

// The option of `quorvane generate` that turns a saved flag of the pass on
// for one pass, whatever the settings say: its name without dashes, and
// what it does in the user's language (its help adds that the key is the
// default). The command takes one for every key that has it.
struct PassFlag {
    const char* name = nullptr;
    std::string (*help)() = nullptr;
};

// One key of the settings file: the choice it holds, that choice's value
// before any file is read, the main window's control that shows it (its
// object name), and the option that turns it on for one pass, if any.
struct SettingsKey {
    using Field = std::variant<ChoiceField<bool>, ChoiceField<int>, ChoiceField<std::string>>;
    using Value = std::variant<bool, int, const char*>;

    const char* key;
    Field field;
    Value defaultValue;
    const char* control;
    IntRange range{0, 0}; // integers only
    PassFlag passFlag{};  // flags of the pass only
};

constexpr SettingsKey flagKey(const char* key, ChoiceField<bool> field, const char* control,
                              PassFlag passFlag = {}) {
    return {key, field, false, control, {0, 0}, passFlag};
}
constexpr SettingsKey numberKey(const char* key, ChoiceField<int> field, int defaultValue,
                                IntRange range, const char* control) {
    return {key, field, defaultValue, control, range};
}
constexpr SettingsKey textKey(const char* key, ChoiceField<std::string> field,
                              const char* control) {
    return {key, field, "", control};
}

// Every key, in the order a save writes them (a new file lists them so).
// A key missing from the file keeps the value its choice held before: at a
// first start, what the voice itself uses, else the default here.
inline constexpr auto kSettingsKeys = std::to_array<SettingsKey>({
    flagKey("Playlist",
            choiceField<&UserChoices::pass, &RunOptions::categories, &CategoryFlags::playlist>,
            "checkPlaylist"),
    flagKey("Artist",
            choiceField<&UserChoices::pass, &RunOptions::categories, &CategoryFlags::artist>,
            "checkArtist"),
    flagKey("Album",
            choiceField<&UserChoices::pass, &RunOptions::categories, &CategoryFlags::album>,
            "checkAlbum"),
    flagKey("Track",
            choiceField<&UserChoices::pass, &RunOptions::categories, &CategoryFlags::track>,
            "checkTrack"),
    flagKey("Genre",
            choiceField<&UserChoices::pass, &RunOptions::categories, &CategoryFlags::genre>,
            "checkGenre"),
    flagKey("AlwaysReplace", choiceField<&UserChoices::pass, &RunOptions::alwaysReplace>,
            "checkAlwaysReplace",
            {"always-replace",
             [] { return translated("SettingsKeys", "Speak names whose prompt exists again."); }}),
    flagKey("ReplaceChanged", choiceField<&UserChoices::pass, &RunOptions::replaceChanged>,
            "checkReplaceChanged",
            {"replace-changed",
             [] {
                 return translated("SettingsKeys",
                                   "Speak again the prompts this program made whose words, voice, "
                                   "rate, volume or format changed since; leave current, edited "
                                   "and foreign prompts alone.");
             }}),
    flagKey("UseRegExp", choiceField<&UserChoices::useRegExp>, "checkRegexps"),
    textKey("RegExpFile", choiceField<&UserChoices::ruleFile>, "editRuleFile"),
    textKey("Voice", choiceField<&UserChoices::voice>, "comboVoice"),
    numberKey("Rate", choiceField<&UserChoices::rate>, 0, kRateRange, "sliderRate"),
    numberKey("Volume", choiceField<&UserChoices::volume>, 100, kVolumeRange, "sliderVolume"),
    textKey("Format", choiceField<&UserChoices::format>, "comboFormat"),
    flagKey("TrimAndLevel", choiceField<&UserChoices::trimAndLevel>, "checkTrimAndLevel"),
    numberKey("LoudnessTarget", choiceField<&UserChoices::loudnessTarget>,
              PromptLeveller::kDefaultTarget, kLoudnessRange, "comboLoudness"),
    // Typed by hand (a copy of the drive, a drive the label search misses):
    // used when no drive is found. A found drive's own paths are never kept.
    textKey("DatabaseFile", choiceField<&UserChoices::pass, &RunOptions::databaseFile>,
            "editDatabase"),
    textKey("OutputDir", choiceField<&UserChoices::pass, &RunOptions::outputDir>, "editOutput"),
});

// Sets every saved choice to its default.
void setDefaults(UserChoices& choices);
// The name of every key, as loading only the known keys wants them.
std::vector<std::string> settingsKeyNames();
// Reads every key of `file` into `choices`, each with its current value as
// the default. Flags are integers, any value but 0 meaning on.
void readSettings(const IniFile& file, UserChoices& choices);
// Writes every key, flags as 0 or 1.
void writeSettings(IniFile& file, const UserChoices& choices);

} // namespace quorvane
