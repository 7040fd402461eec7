#pragma once

#include "VolumeLabelSource.h"

#include <string_view>

namespace quorvane {

// Reads the label that udev recorded for the block device behind a mount
// (ID_FS_LABEL_ENC). Needs no access to the device itself. Note that udev
// stores labels with trailing blanks removed.
class UdevLabelSource : public VolumeLabelSource {
public:
    std::optional<std::string> label(const MountEntry& entry) override;
};

// Undoes udev's encoding of a value: every "\xHH" becomes the byte 0xHH.
std::string decodeUdevValue(std::string_view encoded);

} // namespace quorvane
