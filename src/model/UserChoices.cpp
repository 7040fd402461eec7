/*
 * Holds the choices for a pass and decides which source of a path wins. The constructor sets
 * defaults, locating a drive fills in its files, and reading the settings then puts the drive's
 * files back over the stored ones. The drive has to be located before settings are read, since the
 * check for files on the drive looks at the drive's root and the pass's folders. The settled
 * choices then leave as run options or as name sources.
 */
#include "UserChoices.h"

#include "IniFile.h"
#include "SettingsKeys.h"
#include "SettingsLocation.h"
#include "UserTexts.h"
#include "common/FileError.h"
#include "common/MessageBox.h"
#include "device/DeviceLocator.h"
#include "device/DrivePaths.h"
#include "substitute/SubstitutionSet.h"

#include <cerrno>

namespace quorvane {

UserChoices::UserChoices() {
    setDefaults(*this);
}

// Each path is kept twice: the one in `pass` may change later, while the located one stays for
// comparison when settings are read or saved. Files located without a root leave outputFromDrive
// false.
void UserChoices::locatedAt(const DeviceLocation& location) {
    pass.databaseFile = location.databaseFile;
    pass.outputDir = location.outputDir;
    pass.profileDir = location.profileDir;
    locatedDatabaseFile = location.databaseFile;
    locatedOutputDir = location.outputDir;
    locatedProfileDir = location.profileDir;
    driveRoot = location.root;
    outputFromDrive = !location.root.empty() && !location.outputDir.empty();
}

void UserChoices::findProfileBesideDatabase(MessageBox& messages) {
    // Starts again from the found drive's profile, so that a profile taken for an earlier database
    // does not linger.
    pass.profileDir = locatedProfileDir;
    if (!pass.categories.playlist || pass.databaseFile.empty())
        return;
    std::error_code error;
    // Made absolute first, because a bare file name has no parent folder to look in.
    const std::string folder =
        std::filesystem::absolute(pass.databaseFile, error).parent_path().string() + "/";
    // The found drive's index was read when it was found.
    if (!driveRoot.empty() && std::filesystem::equivalent(folder, driveRoot, error))
        return;
    if (!std::filesystem::is_regular_file(resolveOnDrive(folder, {"Profiles", "Profiles.ini"}),
                                          error))
        return;
    pass.profileDir = DeviceLocator::LocationOf(folder, messages).profileDir;
}

void UserChoices::readSettingsFile(const std::filesystem::path& file, bool named,
                                   MessageBox& messages, const std::string& howToUse) {
    // Set even when the file is then passed over or cannot be read: ruleFilePath() resolves
    // relative names against it.
    settingsFolder = file.parent_path();
    std::error_code error;
    const std::string driveFolder = named ? std::string() : driveFolderHolding(file);
    if (!driveFolder.empty() && std::filesystem::exists(file, error)) {
        messages.show(SettingsLocation::ignoredSettingsText(file, driveFolder, howToUse),
                      MB_ICONWARNING);
        return;
    }
    try {
        readSettings(IniFile::loadKeys(file, kSettingsSection, settingsKeyNames()), *this);
        // The stored paths have just gone into `pass`, so the located ones must be put back here.
        keepLocatedDrive();
    } catch (const FileError& failure) {
        // Unreadable: as if missing. Too large to be settings: said, since
        // the user's choices then do not apply.
        if (failure.errorNumber() == EFBIG)
            messages.show(oversizedSettingsFileText(file), MB_ICONWARNING);
        // A file the user named (a folder, a FIFO, a device, one not
        // readable) is said: the user expects those settings to apply.
        else if (named)
            messages.show(unreadSettingsFileText(file, failure.reason()), MB_ICONWARNING);
    }
}

void UserChoices::keepLocatedDrive() {
    if (locatedDatabaseFile.empty() && locatedOutputDir.empty())
        return;
    // Both are replaced together: with only an output folder located, the database path becomes
    // empty instead of keeping the stored one.
    pass.databaseFile = locatedDatabaseFile;
    pass.outputDir = locatedOutputDir;
}

void UserChoices::writeSettingsFile(const std::filesystem::path& file) const {
    // The configuration folder of a menu start may not exist yet.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    IniFile settings = IniFile::load(file);
    // A copy is blanked for saving, so the running choices keep the drive's paths.
    UserChoices saved = *this;
    if (saved.pass.databaseFile == locatedDatabaseFile)
        saved.pass.databaseFile.clear();
    if (saved.pass.outputDir == locatedOutputDir)
        saved.pass.outputDir.clear();
    writeSettings(settings, saved);
    settings.save();
}

std::string UserChoices::ruleFilePath() const {
    const std::filesystem::path stored(ruleFile);
    // With settings in /a/b, the stored name my.rules gives /a/b/my.rules; an absolute path stays
    // as it is.
    if (ruleFile.empty() || stored.is_absolute() || settingsFolder.empty())
        return ruleFile;
    return (settingsFolder / stored).string();
}

bool UserChoices::passOverDriveRuleFile(MessageBox& messages, const std::string& howToUse) {
    std::error_code error;
    const auto file = std::filesystem::absolute(ruleFilePath(), error);
    const std::string driveFolder = ruleFile.empty() ? std::string() : driveFolderHolding(file);
    if (driveFolder.empty())
        return false;
    messages.show(SettingsLocation::ignoredRuleFileText(file, driveFolder, howToUse),
                  MB_ICONWARNING);
    ruleFile.clear();
    useRegExp = false;
    return true;
}

std::string UserChoices::driveFolderHolding(const std::filesystem::path& file) const {
    // A database named by its bare name lies in the working folder.
    const std::filesystem::path database(pass.databaseFile);
    const std::string databaseFolder =
        pass.databaseFile.empty()
            ? std::string()
            : (database.has_parent_path() ? database.parent_path().string() : ".");
    // The first folder that holds the file is the one the message names, so the drive's root comes
    // before the folders below it.
    for (const std::string& folder : {driveRoot, databaseFolder, pass.outputDir})
        if (SettingsLocation::isInside(file, folder))
            return folder;
    return {};
}

std::string UserChoices::outputLeavingDriveText(const std::string& howToUse) const {
    // A Debug Output pass writes nothing into the output folder.
    if (!outputFromDrive || pass.debugOutput || pass.outputDir.empty() || driveRoot.empty())
        return {};
    if (SettingsLocation::isInside(pass.outputDir, driveRoot))
        return {};
    return outputLeavesDriveText(pass.outputDir, driveRoot, howToUse);
}

std::string UserChoices::applyRules(SubstitutionSet& rules, const std::string& text) const {
    return useRegExp ? rules.Apply(text) : text;
}

RunOptions UserChoices::runOptions(const RenderSettings& render) const {
    // Works on a copy; for a Debug Output pass its `render` stays as `pass` has it.
    RunOptions options = pass;
    if (!options.debugOutput)
        options.render = render;
    return options;
}

NameSources UserChoices::nameSources() const {
    return {pass.databaseFile, pass.profileDir, pass.categories, pass.outputDir, std::nullopt};
}

} // namespace quorvane
