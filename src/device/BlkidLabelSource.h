#pragma once

#include "VolumeLabelSource.h"

#include <filesystem>

namespace quorvane {

// Reads the label from the filesystem's superblock on the device behind a
// mount. Needs read access to the device node, which usually only root has.
class BlkidLabelSource : public VolumeLabelSource {
public:
    std::optional<std::string> label(const MountEntry& entry) override;

    // Probes a block device or a filesystem image file. Anything else (a
    // missing path, a folder, a pipe) has no label.
    static std::optional<std::string> probeLabel(const std::filesystem::path& deviceOrImage);
    // The filesystem's UUID (FAT's volume serial number, as "1234-ABCD"),
    // from the same probe; nothing where the label would be nothing too.
    static std::optional<std::string> probeUuid(const std::filesystem::path& deviceOrImage);
};

} // namespace quorvane
