/*
 * Finds the drive by walking the mount table and asking the label source about each volume, then
 * derives the paths of the program's files from the root it found. LocateDevice and FindDevice
 * share one scan and differ only in whether a missing drive is reported. The table is read afresh
 * on each scan and nothing found is kept, so an answer holds only for that moment. The free
 * functions run the same scan on the system's own mount table and labels.
 */
#include "DeviceLocator.h"

#include "CatalogueFiles.h"
#include "DrivePaths.h"
#include "MountTable.h"
#include "UdevLabelSource.h"

#include "common/SilentMessageBox.h"
#include "common/Translation.h"

#include <string_view>
#include <sys/stat.h>

namespace quorvane {
namespace {

constexpr std::string_view kProfileKey = "active_profile=";

// A volume's root: its mount point with a slash at the end.
std::string rootOf(const MountEntry& entry) {
    // "/media/x" becomes "/media/x/", while "/" stays as it is.
    return entry.mountPoint.ends_with('/') ? entry.mountPoint : entry.mountPoint + "/";
}

// The device number of the filesystem holding `path`, which tells whether two paths share a
// volume; nothing when stat fails.
std::optional<dev_t> volumeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return info.st_dev;
}

} // namespace

// Keeps references to `messages` and `labels`, so both must outlive the locator.
DeviceLocator::DeviceLocator(MessageBox& messages, std::filesystem::path mountTable,
                             VolumeLabelSource& labels)
    : m_messages(messages), m_mountTable(std::move(mountTable)), m_labels(labels) {}

DeviceLocation DeviceLocator::LocateDevice() {
    auto found = FindDevice();
    if (!found) {
        m_messages.show(translated("DeviceLocator", "Unable to find PhatNoise DMS"),
                        MB_OK | MB_ICONWARNING);
        return {};
    }
    return *found;
}

std::optional<DeviceLocation> DeviceLocator::FindDevice() {
    const auto root = findDeviceRoot();
    if (!root)
        return std::nullopt;
    return LocationOf(*root, m_messages);
}

// Does not check that the files exist: a name missing on the drive still gives its expected path.
// An unreadable profile index leaves only profileDir empty, and the other locations stay usable.
DeviceLocation DeviceLocator::LocationOf(const std::string& root, MessageBox& messages) {
    DeviceLocation location;
    location.root = root;
    location.profileDir = readProfileDir(root, messages);
    location.outputDir = resolveOnDrive(root, {"TTS"}).string() + "/";
    location.databaseFile = resolveOnDrive(root, {"artist.db"}).string();
    return location;
}

std::optional<std::string> DeviceLocator::findDeviceRoot() {
    MountTable table;
    try {
        table = MountTable::read(m_mountTable);
    } catch (...) {
        // Without a mount table no volume can be seen; the user hears that
        // the drive was not found.
        return std::nullopt;
    }
    for (const MountEntry& entry : table.entries()) {
        // A mount of one folder of a volume does not show the volume's root.
        if (entry.fsRoot != "/")
            continue;
        // An absent label compares unequal, so volumes whose label cannot be read are skipped
        // here.
        if (labelOf(entry) == kDeviceLabel)
            return rootOf(entry);
    }
    return std::nullopt;
}

bool DeviceLocator::IsOnDevice(const std::filesystem::path& folder) {
    const auto root = findDeviceRoot();
    if (!root)
        return false;
    const auto volume = volumeOf(folder);
    // The first test matters: if stat failed for both paths, two empty values would compare equal.
    return volume && volume == volumeOf(*root);
}

std::optional<std::string> DeviceLocator::labelOf(const MountEntry& entry) {
    try {
        return m_labels.label(entry);
    } catch (...) {
        return std::nullopt; // an unreadable volume is passed over like an empty drive
    }
}

// Gives an empty string in three cases: the index cannot be read or the name holds a slash, both
// reported, or no line holds the key, which is silent.
std::string DeviceLocator::readProfileDir(const std::string& root, MessageBox& messages) {
    const std::filesystem::path index = resolveOnDrive(root, {"Profiles", "Profiles.ini"});
    std::optional<std::string> profile;
    try {
        profile = readCatalogueValue(index, kProfileKey);
    } catch (...) {
        messages.show(filledIn(translated("DeviceLocator", "Error accessing %1"), {index.string()}),
                      MB_OK | MB_ICONWARNING);
        return {};
    }
    if (!profile)
        return {};
    // The name is one folder under Profiles; a slash in it would lead
    // elsewhere on the machine.
    if (profile->find('/') != std::string::npos) {
        messages.show(filledIn(translated("DeviceLocator", "Error accessing %1"), {index.string()}),
                      MB_OK | MB_ICONWARNING);
        return {};
    }
    // resolveOnDrive leaves out empty parts, so an empty name means the Profiles folder itself.
    // This is the one result with a slash at the end.
    if (profile->empty())
        return resolveOnDrive(root, {"Profiles"}).string() + "/";
    return resolveOnDrive(root, {"Profiles", *profile}).string();
}

DeviceLocation locateSystemDevice(MessageBox& messages) {
    // Declared before the locator, which refers to it, so it is destroyed after it.
    const auto labels = makeSystemLabelSource();
    DeviceLocator locator(messages, MountTable::kSystemPath, *labels);
    return locator.LocateDevice();
}

std::optional<DeviceLocation> findSystemDevice(MessageBox& messages) {
    const auto labels = makeSystemLabelSource();
    DeviceLocator locator(messages, MountTable::kSystemPath, *labels);
    return locator.FindDevice();
}

// Asks udev first, and scans the mounts for the drive's label only if udev does not mark the
// volume removable. A folder that cannot be examined counts as not removable.
bool onRemovableVolume(const std::filesystem::path& folder) {
    const auto volume = volumeOf(folder);
    if (!volume)
        return false;
    if (udevMarksRemovable(*volume))
        return true;
    // The locator's constructor requires a message box, but this question has nothing to tell the
    // user.
    SilentMessageBox unsaid;
    const auto labels = makeSystemLabelSource();
    return DeviceLocator(unsaid, MountTable::kSystemPath, *labels).IsOnDevice(folder);
}

} // namespace quorvane
