#pragma once

#include "MountTable.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// A name for a folder that stays the same when its volume is mounted
// elsewhere: the volume's UUID and the folder's path on the volume, so that
// a cartridge plugged in at /media/a today and /media/b tomorrow is known
// as the same. A folder on a volume without a UUID (tmpfs, a network share)
// is named by its real path.
class FolderIdentity {
public:
    // The volume's UUID for a mount's source, when it has one.
    using UuidOf = std::function<std::optional<std::string>(const std::string& source)>;

    // `folder` must exist; a link is followed. Looks at the system's mount table.
    static std::string of(const std::filesystem::path& folder);
    static std::string of(const std::filesystem::path& folder, const MountTable& mounts,
                          const UuidOf& uuidOf);

    // The UUID of the filesystem on `source` (a device node): from its
    // superblock, else from the udev links in /dev/disk/by-uuid, which every
    // user may read where the device itself is root's alone.
    static std::optional<std::string> systemUuidOf(const std::string& source);

    // The files that the FUSE server of the mount at `mountPoint` may serve,
    // where this user may see the server: the process that holds /dev/fuse
    // open for the mount's connection (the kernel says which in its fdinfo),
    // and every regular file and block device it holds open, one of them
    // the image or device. Nothing when no such server is seen.
    static std::optional<std::vector<std::string>> fuseServedSources(const std::string& mountPoint);

    // Why the folder `folder`, on a FUSE mount, is named by its path and not
    // by its volume: what of the volume behind the mount could not be found.
    // Nothing for a folder named by its volume, and for one on any other
    // mount (a tmpfs or a network share has no UUID to find).
    static std::optional<std::string> whyNamedByPath(const std::filesystem::path& folder);
};

} // namespace quorvane
