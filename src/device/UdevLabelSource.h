#pragma once

#include "VolumeLabelSource.h"

#include <string_view>
#include <sys/types.h>

namespace quorvane {

// Reads the label that udev recorded for the block device behind a mount
// (ID_FS_LABEL_ENC). Needs no access to the device itself. Note that udev
// stores labels with trailing blanks removed.
class UdevLabelSource : public VolumeLabelSource {
public:
    std::optional<std::string> label(const MountEntry& entry) override;
};

// True when the system marks the disk that holds the block device `volume`
// (a file's st_dev) as removable: the "removable" attribute of the whole
// disk, as the kernel gives it for a USB stick or a card. False for a
// volume without a block device, and when udev cannot say.
bool udevMarksRemovable(dev_t volume);

// Undoes udev's encoding of a value: every "\xHH" becomes the byte 0xHH.
std::string decodeUdevValue(std::string_view encoded);

} // namespace quorvane
