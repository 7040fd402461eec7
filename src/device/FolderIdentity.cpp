#include "FolderIdentity.h"

#include "BlkidLabelSource.h"

#include "common/FileError.h"
#include "common/Translation.h"

#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether the open file `descriptor` of `process` is /dev/fuse serving the
// connection `connection`: the kernel says which in the descriptor's fdinfo
// ("fuse_connection:"), and a FUSE mount's device minor is its connection.
bool servesConnection(const fs::path& process, const std::string& descriptor,
                      unsigned connection) {
    std::error_code error;
    if (fs::read_symlink(process / "fd" / descriptor, error) != "/dev/fuse")
        return false;
    const std::string info = fileText(process / "fdinfo" / descriptor);
    return info.find("fuse_connection:\t" + std::to_string(connection) + "\n") !=
           std::string::npos;
}

// The files a FUSE server may serve: every regular file and block device it
// holds open. fusefat holds only its image, but a server also holds what it
// inherited (a log its starter had open), so the caller takes the first that
// holds a volume.
std::vector<std::string> servedFiles(const fs::path& process) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator entry(process / "fd", error), end; !error && entry != end;
         entry.increment(error)) {
        struct stat target {};
        if (::stat(entry->path().c_str(), &target) != 0 ||
            !(S_ISREG(target.st_mode) || S_ISBLK(target.st_mode)))
            continue;
        std::error_code unreadable;
        const fs::path path = fs::read_symlink(entry->path(), unreadable);
        if (!unreadable && path.is_absolute())
            files.push_back(path.string());
    }
    return files;
}

} // namespace

std::optional<std::vector<std::string>>
FolderIdentity::fuseServedSources(const std::string& mountPoint) {
    struct stat mount {};
    if (::stat(mountPoint.c_str(), &mount) != 0 || major(mount.st_dev) != 0)
        return std::nullopt;
    const unsigned connection = minor(mount.st_dev);
    std::error_code error;
    for (fs::directory_iterator entry("/proc", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string pid = entry->path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // Another user's server is neither readable nor to be believed.
        struct stat owner {};
        if (::stat(entry->path().c_str(), &owner) != 0 ||
            (owner.st_uid != 0 && owner.st_uid != ::getuid()))
            continue;
        std::error_code unreadable;
        for (fs::directory_iterator fd(entry->path() / "fd", unreadable), last;
             !unreadable && fd != last; fd.increment(unreadable))
            if (servesConnection(entry->path(), fd->path().filename().string(), connection))
                return servedFiles(entry->path());
    }
    return std::nullopt;
}

namespace {

MountTable systemMounts() {
    try {
        return MountTable::read(MountTable::kSystemPath);
    } catch (const FileError&) {
        return MountTable();
    }
}

fs::path realPathOf(const fs::path& folder) {
    std::error_code error;
    fs::path real = fs::canonical(folder, error);
    if (error)
        real = fs::absolute(folder, error).lexically_normal();
    return real;
}

} // namespace

std::string FolderIdentity::of(const fs::path& folder) {
    return of(folder, systemMounts(), systemUuidOf);
}

std::optional<std::string> FolderIdentity::whyNamedByPath(const fs::path& folder) {
    const MountTable mounts = systemMounts();
    const MountEntry* mount = mountOf(realPathOf(folder), mounts);
    if (mount == nullptr || !mount->fsType.starts_with("fuse") || mount->source.starts_with('/'))
        return std::nullopt;
    const auto served = fuseServedSources(mount->mountPoint);
    if (!served)
        return filledIn(translated("FolderIdentity",
                                   "its FUSE server (%1) is not a process of this user, so the "
                                   "image or device it serves cannot be seen"),
                        {mount->source});
    for (const std::string& file : *served)
        if (systemUuidOf(file))
            return std::nullopt;
    return filledIn(translated("FolderIdentity", "no file its FUSE server (%1) holds open has a "
                                                 "volume UUID that this user can read"),
                    {mount->source});
}

std::string FolderIdentity::of(const fs::path& folder, const MountTable& mounts,
                               const UuidOf& uuidOf) {
    const fs::path real = realPathOf(folder);
    const MountEntry* mount = mountOf(real, mounts);
    if (mount != nullptr) {
        // A FUSE mount's source is the name its server chose (fusefat says
        // "fusefat"); the device or image it serves is one of the files the
        // server holds open.
        std::optional<std::string> uuid = uuidOf(mount->source);
        if (!uuid && mount->fsType.starts_with("fuse") && !mount->source.starts_with('/'))
            for (const std::string& file :
                 fuseServedSources(mount->mountPoint).value_or(std::vector<std::string>()))
                if ((uuid = uuidOf(file)))
                    break;
        if (uuid) {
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
