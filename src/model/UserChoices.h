#pragma once

#include "generate/GenerationRun.h"
#include "generate/NameCatalogue.h"

#include <filesystem>
#include <string>

namespace quorvane {

class MessageBox;
class SubstitutionSet;
struct DeviceLocation;

// What the user chose, for the window and for every command alike: the
// names a pass makes and where, the substitution rules, and the voice. The
// window shows it in its controls; a command fills it from the settings file
// and its options. A pass gets it as RunOptions, the Names window and
// `quorvane names` as NameSources.
//
// The fields the settings file keeps are listed, with their keys, defaults,
// ranges and controls, in SettingsKeys.h.
class UserChoices {
public:
    // Every saved choice at its default (SettingsKeys.h).
    UserChoices();

    // The pass: its files, its kinds of names, Always Replace, Debug Output.
    RunOptions pass;
    bool useRegExp;
    std::string ruleFile;
    // The voice: a prefix of a Voice list item's text, the rate and the
    // volume, and a prefix of a Format list item's text.
    std::string voice;
    int rate;
    int volume;
    std::string format;
    // Cut each prompt's leading and trailing silence and bring it to the
    // common loudness before the volume applies.
    bool trimAndLevel;
    // The drive's root folder, with a slash at the end; empty without a
    // drive. Settings and rule files there are not the user's.
    std::string driveRoot;

    // Takes the drive's files as the pass's files.
    void locatedAt(const DeviceLocation& location);

    // Reads the settings file into the saved choices, each missing key
    // keeping its value. A file inside the drive's folder that the user did
    // not name (`named`) is left unread, and the user hears why and
    // `howToUse` it. An unreadable file is treated like a missing one.
    void readSettingsFile(const std::filesystem::path& file, bool named, MessageBox& messages,
                          const std::string& howToUse);
    // Writes every saved choice into `file`, keeping its other lines.
    // Throws FileError.
    void writeSettingsFile(const std::filesystem::path& file) const;

    // A rule file inside the drive's folder is not run: loading runs a
    // rule's compile-time code. The rules are turned off and the file
    // forgotten, and the user hears why and `howToUse` it. True when it was
    // passed over.
    bool passOverDriveRuleFile(MessageBox& messages, const std::string& howToUse);

    // `text` after the rules when they are on.
    std::string applyRules(SubstitutionSet& rules, const std::string& text) const;

    // What a pass is given; `render` is the voice's output, unused by a
    // Debug Output pass.
    RunOptions runOptions(const RenderSettings& render) const;
    // Where the names of a pass come from.
    NameSources nameSources() const;
};

} // namespace quorvane
