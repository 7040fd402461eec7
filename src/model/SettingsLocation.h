#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorvane {

// Where this run keeps its settings file, and whether a file lies in a
// folder (a drive's files are never taken as the user's settings or rules).
class SettingsLocation {
public:
    // `configFile` is the file --config names. `inConfigHome` is
    // --settings-in-config-home, which the menu entry gives: a menu start's
    // working folder is the home folder, so its settings go to
    // $XDG_CONFIG_HOME/quorvane/ (by default ~/.config/quorvane/) instead.
    // Otherwise quorvane.ini in the working folder.
    static std::filesystem::path
    settingsFile(const std::optional<std::filesystem::path>& configFile, bool inConfigHome);

    // The settings file of a command (generate, say, names): as
    // settingsFile, except that without `configFile` and `inConfigHome` a
    // working folder with no quorvane.ini gives the one in configHome() when
    // that exists. A command typed in the home folder then uses what Save
    // Settings wrote in a window the menu started.
    static std::filesystem::path
    commandSettingsFile(const std::optional<std::filesystem::path>& configFile, bool inConfigHome);

    // The user's configuration folder for the program, as the desktop
    // specification names it.
    static std::filesystem::path configHome();

    // True when `file` is `folder` or lies anywhere below it. The folders
    // are compared as the system knows them, by device and inode, from the
    // file's folder up to the root, so that no other name of `folder` (a
    // link, "..", a bind mount of it, the working folder inside it) hides
    // that the file is there. A file not there yet is judged by the nearest
    // folder on its path that is. When `folder` is where a whole volume is
    // mounted, every file on that volume's device lies in it.
    static bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder);

    // What is said when settings or a rule file inside the drive's folder
    // were passed over. A drive is not the user's, and a rule is code that
    // runs: `howToUse` says how the user names the file to have it read.
    static std::string ignoredSettingsText(const std::filesystem::path& file,
                                           const std::string& driveRoot,
                                           const std::string& howToUse);
    static std::string ignoredRuleFileText(const std::filesystem::path& file,
                                           const std::string& driveRoot,
                                           const std::string& howToUse);
};

} // namespace quorvane
