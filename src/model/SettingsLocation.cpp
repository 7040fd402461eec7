#include "SettingsLocation.h"

#include "SettingsKeys.h"

#include <cstdlib>

namespace quorvane {
namespace {

std::filesystem::path absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // The desktop specification ignores a relative value.
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}

// The drive's folder as the user can find it, whatever way it was given.
std::string shownFolder(const std::string& folder) {
    std::error_code error;
    return std::filesystem::absolute(folder, error).lexically_normal().string();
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

std::filesystem::path
SettingsLocation::commandSettingsFile(const std::optional<std::filesystem::path>& configFile,
                                     bool inConfigHome) {
    const std::filesystem::path file = settingsFile(configFile, inConfigHome);
    if (configFile || inConfigHome)
        return file;
    std::error_code error;
    if (std::filesystem::exists(file, error))
        return file;
    const std::filesystem::path menuFile = configHome() / kSettingsFileName;
    return std::filesystem::exists(menuFile, error) ? menuFile : file;
}

bool SettingsLocation::isInside(const std::filesystem::path& file,
                                const std::filesystem::path& folder) {
    if (file.empty() || folder.empty())
        return false;
    std::error_code error;
    const auto resolvedFile = std::filesystem::weakly_canonical(file, error);
    if (error)
        return false;
    const auto resolvedFolder = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    auto inFile = resolvedFile.begin();
    for (auto part = resolvedFolder.begin(); part != resolvedFolder.end(); ++part, ++inFile) {
        if (part->empty()) // the trailing slash of "dir/"
            continue;
        if (inFile == resolvedFile.end() || *inFile != *part)
            return false;
    }
    return true;
}

std::string SettingsLocation::ignoredSettingsText(const std::filesystem::path& file,
                                                  const std::string& driveRoot,
                                                  const std::string& howToUse) {
    return "The settings in " + file.string() +
           " were not read: they are inside the drive's "
           "folder " +
           shownFolder(driveRoot) + ", and a drive's files are never taken as your settings. " +
           howToUse;
}

std::string SettingsLocation::ignoredRuleFileText(const std::filesystem::path& file,
                                                  const std::string& driveRoot,
                                                  const std::string& howToUse) {
    return "The rule file " + file.string() + " was not used: it is inside the drive's folder " +
           shownFolder(driveRoot) +
           ", and rules are programs, so a drive's rule file is never run unless "
           "you name it. " +
           howToUse;
}

} // namespace quorvane
