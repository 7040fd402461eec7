#include "UdevLabelSource.h"

#include <libudev.h>

#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace quorvane {
namespace {

struct UdevUnref {
    void operator()(udev* context) const { udev_unref(context); }
};
struct UdevDeviceUnref {
    void operator()(udev_device* device) const { udev_device_unref(device); }
};
using UdevPtr = std::unique_ptr<udev, UdevUnref>;
using UdevDevicePtr = std::unique_ptr<udev_device, UdevDeviceUnref>;

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string decodeUdevValue(std::string_view encoded) {
    std::string result;
    result.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded.substr(i, 2) == "\\x" && i + 3 < encoded.size() &&
            hexValue(encoded[i + 2]) >= 0 && hexValue(encoded[i + 3]) >= 0) {
            result.push_back(
                static_cast<char>(hexValue(encoded[i + 2]) * 16 + hexValue(encoded[i + 3])));
            i += 3;
        } else {
            result.push_back(encoded[i]);
        }
    }
    return result;
}

std::optional<std::string> UdevLabelSource::label(const MountEntry& entry) {
    // Only a device node names a block device; other sources ("tmpfs",
    // "server:/share") are not looked up on the file system at all.
    if (!entry.source.starts_with('/'))
        return std::nullopt;
    struct stat info {};
    if (stat(entry.source.c_str(), &info) != 0 || !S_ISBLK(info.st_mode))
        return std::nullopt;

    const UdevPtr context(udev_new());
    if (!context)
        return std::nullopt;
    const UdevDevicePtr device(udev_device_new_from_devnum(context.get(), 'b', info.st_rdev));
    if (!device)
        return std::nullopt;
    // ID_FS_LABEL has blanks and unusual bytes replaced; the encoded form
    // keeps every byte.
    const char* encoded = udev_device_get_property_value(device.get(), "ID_FS_LABEL_ENC");
    if (encoded == nullptr)
        return std::nullopt;
    return decodeUdevValue(encoded);
}

bool udevMarksRemovable(dev_t volume) {
    const UdevPtr context(udev_new());
    if (!context)
        return false;
    const UdevDevicePtr device(udev_device_new_from_devnum(context.get(), 'b', volume));
    if (!device)
        return false;
    // A partition has no "removable" of its own: its disk has. The parent
    // belongs to `device` and is not unreferenced here.
    udev_device* disk = device.get();
    const char* type = udev_device_get_devtype(disk);
    if (type != nullptr && std::strcmp(type, "partition") == 0)
        disk = udev_device_get_parent_with_subsystem_devtype(disk, "block", "disk");
    if (disk == nullptr)
        return false;
    const char* removable = udev_device_get_sysattr_value(disk, "removable");
    return removable != nullptr && std::strcmp(removable, "1") == 0;
}

} // namespace quorvane
