/*
 * Chooses the settings file's place and tells whether a file lies inside a folder. A named file
 * wins over the configuration home, and that over the working folder.
 */
#include "SettingsLocation.h"

#include "SettingsKeys.h"

#include <cstdlib>

namespace quorvane {
namespace {

std::filesystem::path absoluteVariable(const char* name) {
    // Unset, empty and relative values all give an empty path, which the caller tests for.
    const char* value = std::getenv(name);
    // The desktop specification ignores a relative value.
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}

} // namespace

std::filesystem::path SettingsLocation::configHome() {
    std::filesystem::path base = absoluteVariable("XDG_CONFIG_HOME");
    if (base.empty())
        base = absoluteVariable("HOME") / ".config";
    return base / "quorvane";
}

std::filesystem::path
SettingsLocation::settingsFile(const std::optional<std::filesystem::path>& configFile,
                               bool inConfigHome) {
    std::error_code error;
    if (configFile)
        return std::filesystem::absolute(*configFile, error);
    if (inConfigHome)
        return configHome() / kSettingsFileName;
    return std::filesystem::current_path(error) / kSettingsFileName;
}

bool SettingsLocation::isInside(const std::filesystem::path& file,
                                const std::filesystem::path& folder) {
    if (file.empty() || folder.empty())
        return false;
    std::error_code error;
    // Resolves links and ".." in the part that exists, so the file itself need not exist yet.
    // Comparing unresolved paths would miss a folder reached through a link.
    const auto resolvedFile = std::filesystem::weakly_canonical(file, error);
    if (error)
        return false;
    const auto resolvedFolder = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    auto inFile = resolvedFile.begin();
    // Compares whole components, not characters: /music/rock2 is not inside /music/rock, because
    // "rock2" differs from "rock".
    for (auto part = resolvedFolder.begin(); part != resolvedFolder.end(); ++part, ++inFile) {
        if (part->empty()) // the trailing slash of "dir/"
            continue;
        if (inFile == resolvedFile.end() || *inFile != *part)
            return false;
    }
    return true;
}

} // namespace quorvane
