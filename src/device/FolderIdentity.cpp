#include "FolderIdentity.h"

#include "BlkidLabelSource.h"

#include "common/FileError.h"

#include <sys/stat.h>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Whether `path` lies in `folder` (both absolute and normal), component by
// component: /media/a is not in /media/ab.
bool liesIn(const fs::path& path, const fs::path& folder) {
    auto inPath = path.begin();
    for (auto part = folder.begin(); part != folder.end(); ++part, ++inPath) {
        if (part->empty())
            continue; // the trailing "/" of a folder path
        if (inPath == path.end() || *inPath != *part)
            return false;
    }
    return true;
}

// The mount that shows `path`: the deepest mount point it lies in, and of
// several mounts on one point the last, which hides the others.
const MountEntry* mountOf(const fs::path& path, const MountTable& mounts) {
    const MountEntry* found = nullptr;
    std::size_t foundDepth = 0;
    for (const MountEntry& entry : mounts.entries()) {
        const fs::path point = fs::path(entry.mountPoint).lexically_normal();
        if (!point.is_absolute() || !liesIn(path, point))
            continue;
        const auto depth = static_cast<std::size_t>(std::distance(point.begin(), point.end()));
        if (found == nullptr || depth >= foundDepth) {
            found = &entry;
            foundDepth = depth;
        }
    }
    return found;
}

} // namespace

std::string FolderIdentity::of(const fs::path& folder) {
    std::optional<MountTable> mounts;
    try {
        mounts = MountTable::read(MountTable::kSystemPath);
    } catch (const FileError&) {
        mounts = MountTable();
    }
    return of(folder, *mounts, systemUuidOf);
}

std::string FolderIdentity::of(const fs::path& folder, const MountTable& mounts,
                               const UuidOf& uuidOf) {
    std::error_code error;
    fs::path real = fs::canonical(folder, error);
    if (error)
        real = fs::absolute(folder, error).lexically_normal();
    const MountEntry* mount = mountOf(real, mounts);
    if (mount != nullptr) {
        if (const auto uuid = uuidOf(mount->source)) {
            // The mount may show a folder of the volume (a bind mount):
            // the path on the volume starts there.
            const fs::path onVolume =
                (fs::path(mount->fsRoot.empty() ? "/" : mount->fsRoot) /
                 real.lexically_relative(fs::path(mount->mountPoint).lexically_normal()))
                    .lexically_normal();
            std::string path = onVolume.string();
            if (path.size() > 1 && path.back() == '/')
                path.pop_back();
            if (path.ends_with("/."))
                path.resize(path.size() - 2);
            return "uuid " + *uuid + " " + (path.empty() ? "/" : path);
        }
    }
    return "path " + real.string();
}

std::optional<std::string> FolderIdentity::systemUuidOf(const std::string& source) {
    if (!source.starts_with('/'))
        return std::nullopt;
    if (auto uuid = BlkidLabelSource::probeUuid(source))
        return uuid;
    struct stat device {};
    if (::stat(source.c_str(), &device) != 0 || !S_ISBLK(device.st_mode))
        return std::nullopt;
    std::error_code error;
    for (fs::directory_iterator link("/dev/disk/by-uuid", error), end; !error && link != end;
         link.increment(error)) {
        struct stat target {};
        if (::stat(link->path().c_str(), &target) == 0 && S_ISBLK(target.st_mode) &&
            target.st_rdev == device.st_rdev)
            return link->path().filename().string();
    }
    return std::nullopt;
}

} // namespace quorvane
