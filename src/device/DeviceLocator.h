#pragma once

#include "VolumeLabelSource.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quorvane {

class MessageBox;

// Where the program finds the drive's files. All four are empty when no
// drive was found; the profile folder is also empty when the drive names no
// active profile.
struct DeviceLocation {
    std::string databaseFile; // <root>artist.db
    std::string outputDir;    // <root>TTS/
    std::string profileDir;   // <root>Profiles/<active profile>, no slash at the end
    std::string root = {};    // the drive's root folder, with a slash at the end
};

// Finds the PhatNoise DMS drive: the first mounted volume labelled "DUZOVI",
// in the order of the mount table.
class DeviceLocator {
public:
    static constexpr const char* kDeviceLabel = "DUZOVI";

    // `mountTable` is a file in mountinfo form (the program passes
    // MountTable::kSystemPath); `labels` tells each volume's label.
    DeviceLocator(MessageBox& messages, std::filesystem::path mountTable,
                  VolumeLabelSource& labels);

    // Scans the volumes once. Tells the user when no drive is found or its
    // profile index cannot be read.
    DeviceLocation LocateDevice();
    // The same scan without a word when no drive is there: for a look made
    // again whenever the mounts change. The profile index is still reported.
    std::optional<DeviceLocation> FindDevice();

    // The locations on the drive whose root folder is `root` (with a slash
    // at the end), as LocateDevice gives them once it has found the drive.
    // Tells the user when the profile index cannot be read.
    static DeviceLocation LocationOf(const std::string& root, MessageBox& messages);

    // True when `folder` lies on the drive's volume.
    bool IsOnDevice(const std::filesystem::path& folder);

private:
    std::optional<std::string> findDeviceRoot();
    std::optional<std::string> labelOf(const MountEntry& entry);
    static std::string readProfileDir(const std::string& root, MessageBox& messages);

    MessageBox& m_messages;
    std::filesystem::path m_mountTable;
    VolumeLabelSource& m_labels;
};

// Finds the drive among the machine's mounted volumes.
DeviceLocation locateSystemDevice(MessageBox& messages);
// The same, quiet when there is none (DeviceLocator::FindDevice).
std::optional<DeviceLocation> findSystemDevice(MessageBox& messages);

// True when `folder` lies on a volume that is taken out of the machine: the
// drive among the mounted volumes, or a volume the system marks removable.
// Only then may a pass's summary say the volume can be removed.
bool onRemovableVolume(const std::filesystem::path& folder);

} // namespace quorvane
