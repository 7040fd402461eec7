#include "UserChoices.h"

#include "IniFile.h"
#include "SettingsKeys.h"
#include "SettingsLocation.h"
#include "common/FileError.h"
#include "common/MessageBox.h"
#include "device/DeviceLocator.h"
#include "substitute/SubstitutionSet.h"

namespace quorvane {

UserChoices::UserChoices() {
    setDefaults(*this);
}

void UserChoices::locatedAt(const DeviceLocation& location) {
    pass.databaseFile = location.databaseFile;
    pass.outputDir = location.outputDir;
    pass.profileDir = location.profileDir;
    driveRoot = location.root;
}

void UserChoices::readSettingsFile(const std::filesystem::path& file, bool named,
                                   MessageBox& messages, const std::string& howToUse) {
    std::error_code error;
    if (!named && SettingsLocation::isInside(file, driveRoot) &&
        std::filesystem::exists(file, error)) {
        messages.show(SettingsLocation::ignoredSettingsText(file, driveRoot, howToUse),
                      MB_ICONWARNING);
        return;
    }
    try {
        readSettings(IniFile::load(file), *this);
    } catch (const FileError&) {
        // Unreadable: as if missing.
    }
}

void UserChoices::writeSettingsFile(const std::filesystem::path& file) const {
    // The configuration folder of a menu start may not exist yet.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    IniFile settings = IniFile::load(file);
    writeSettings(settings, *this);
    settings.save();
}

bool UserChoices::passOverDriveRuleFile(MessageBox& messages, const std::string& howToUse) {
    std::error_code error;
    const auto file = std::filesystem::absolute(ruleFile, error);
    if (ruleFile.empty() || !SettingsLocation::isInside(file, driveRoot))
        return false;
    messages.show(SettingsLocation::ignoredRuleFileText(file, driveRoot, howToUse), MB_ICONWARNING);
    ruleFile.clear();
    useRegExp = false;
    return true;
}

std::string UserChoices::applyRules(SubstitutionSet& rules, const std::string& text) const {
    return useRegExp ? rules.Apply(text) : text;
}

RunOptions UserChoices::runOptions(const RenderSettings& render) const {
    RunOptions options = pass;
    if (!options.debugOutput)
        options.render = render;
    return options;
}

NameSources UserChoices::nameSources() const {
    return {pass.databaseFile, pass.profileDir, pass.categories, pass.outputDir, std::nullopt};
}

} // namespace quorvane
