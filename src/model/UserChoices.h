#pragma once

#include "generate/RunOptions.h"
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

    // The pass: its files, its kinds of names, Always Replace, Replace
    // Changed, Debug Output.
    RunOptions pass;
    bool useRegExp;
    // As stored or given: a bare or relative name is one beside the settings
    // file (ruleFilePath()).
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
    // The loudness levelling brings each prompt to, in LUFS.
    int loudnessTarget;
    // The drive's root folder, with a slash at the end; empty without a
    // drive. Settings and rule files there are not the user's, nor in the
    // folders of pass.databaseFile and pass.outputDir, which name a drive
    // (or a copy of one) as well as the root does.
    std::string driveRoot;
    // pass.outputDir is the folder the drive gave (found by its label, or
    // named by --drive), not one the user typed or chose. A drive's folders
    // are not the user's: such a folder must not lead off the drive.
    bool outputFromDrive = false;
    // The files of the found drive (or those a command's options name);
    // empty without one. They win over the paths the settings file keeps.
    std::string locatedDatabaseFile;
    std::string locatedOutputDir;
    // The active profile of the found drive; empty without one.
    std::string locatedProfileDir;
    // The folder of the settings file last read; empty before one is read.
    std::filesystem::path settingsFolder;

    // Takes the drive's files as the pass's files.
    void locatedAt(const DeviceLocation& location);
    // With Playlist on, takes the active profile from the profile index in
    // the database's folder, as a drive found there would give it: a
    // database typed by hand (a copy of the drive, a drive the label search
    // missed) gets its playlists too. Without such an index the found
    // drive's profile stands. A broken index is reported.
    void findProfileBesideDatabase(MessageBox& messages);

    // The rule file to load: ruleFile, a bare or relative name taken in the
    // settings folder, where the window stores a rule file by its bare name.
    std::string ruleFilePath() const;

    // Reads the settings file into the saved choices, each missing key
    // keeping its value. The database and output folder it keeps apply only
    // when no drive was located. A file inside the drive's folder that the user did
    // not name (`named`) is left unread, and the user hears why and
    // `howToUse` it. An unreadable file is treated like a missing one.
    void readSettingsFile(const std::filesystem::path& file, bool named, MessageBox& messages,
                          const std::string& howToUse);
    // Writes every saved choice into `file`, keeping its other lines; a
    // database or output folder that is the located drive's is written empty,
    // so that a drive's paths never stand in for a drive found later.
    // Throws FileError.
    void writeSettingsFile(const std::filesystem::path& file) const;

    // A rule file inside the drive's folder is not run: loading runs a
    // rule's compile-time code. The rules are turned off and the file
    // forgotten, and the user hears why and `howToUse` it. True when it was
    // passed over.
    bool passOverDriveRuleFile(MessageBox& messages, const std::string& howToUse);

    // The drive's folder that holds `file`; empty when none does.
    std::string driveFolderHolding(const std::filesystem::path& file) const;

    // Why a pass must not write into pass.outputDir: the drive gave it, and
    // it leads outside the drive's folder (through a link, or a link on its
    // path). Empty when the pass may go on; `howToUse` says how the user
    // names the folder to write there anyway. A folder the user typed is
    // theirs, links and all.
    std::string outputLeavingDriveText(const std::string& howToUse) const;

    // `text` after the rules when they are on.
    std::string applyRules(SubstitutionSet& rules, const std::string& text) const;

    // What a pass is given; `render` is the voice's output, unused by a
    // Debug Output pass.
    RunOptions runOptions(const RenderSettings& render) const;
    // Where the names of a pass come from.
    NameSources nameSources() const;

private:
    // A located drive's files stand over those the settings file keeps.
    void keepLocatedDrive();
};

} // namespace quorvane
