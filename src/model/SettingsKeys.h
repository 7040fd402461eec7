#pragma once

#include <array>
#include <string>
#include <variant>

namespace quorvane {

class IniFile;

inline constexpr const char* kSettingsSection = "Quorvane";
inline constexpr const char* kSettingsFileName = "quorvane.ini";

// The choices kept in the settings file, as plain values: the window copies
// its controls in and out of it, the command line starts from it.
struct SavedSettings {
    bool playlist = false;
    bool artist = false;
    bool album = false;
    bool track = false;
    bool genre = false;
    bool alwaysReplace = false;
    bool useRegExp = false;
    std::string ruleFile;
    std::string voice;  // a prefix of a Voice list item's text
    int rate = 0;       // -10..10 once applied
    int volume = 100;   // 0..100 once applied
    std::string format; // a prefix of a Format list item's text
};

// One key of the settings file and the value it holds. A key missing from
// the file keeps whatever the value held before it was read: at a first
// start, what the window's initialisation (or the command line's) put there.
struct SettingsKey {
    const char* key;
    std::variant<bool SavedSettings::*, int SavedSettings::*, std::string SavedSettings::*> member;
};

// Every key, in the order a save writes them (a new file lists them so).
inline constexpr std::array<SettingsKey, 12> kSettingsKeys = {{
    {"Playlist", &SavedSettings::playlist},
    {"Artist", &SavedSettings::artist},
    {"Album", &SavedSettings::album},
    {"Track", &SavedSettings::track},
    {"Genre", &SavedSettings::genre},
    {"AlwaysReplace", &SavedSettings::alwaysReplace},
    {"UseRegExp", &SavedSettings::useRegExp},
    {"RegExpFile", &SavedSettings::ruleFile},
    {"Voice", &SavedSettings::voice},
    {"Rate", &SavedSettings::rate},
    {"Volume", &SavedSettings::volume},
    {"Format", &SavedSettings::format},
}};

// Reads every key of `file` into `settings`, each with its current value as
// the default. Flags are integers, any value but 0 meaning on.
void readSettings(const IniFile& file, SavedSettings& settings);
// Writes every key, flags as 0 or 1.
void writeSettings(IniFile& file, const SavedSettings& settings);

} // namespace quorvane
