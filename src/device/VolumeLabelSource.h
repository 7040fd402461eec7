#pragma once

#include "MountTable.h"

#include <memory>
#include <optional>
#include <string>

namespace quorvane {

// Tells the volume label of a mounted volume.
class VolumeLabelSource {
public:
    virtual ~VolumeLabelSource() = default;

    // The label's bytes as the filesystem holds them; nothing when the volume
    // has no label or it cannot be read (no device behind the mount, no
    // permission, unknown filesystem).
    virtual std::optional<std::string> label(const MountEntry& entry) = 0;
};

// The label sources the program uses: the udev database first, which every
// user may read, and a probe of the device itself where udev knows nothing.
std::unique_ptr<VolumeLabelSource> makeSystemLabelSource();

} // namespace quorvane
