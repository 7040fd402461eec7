/*
 * Takes the stamp from one stat call, which follows links to the file they lead to.
 */
#include "FileStamp.h"

#include <sys/stat.h>

namespace quorvane {

FileStamp FileStamp::of(const std::filesystem::path& path) {
    FileStamp stamp;
    struct stat facts {};
    // The stamp keeps its defaults here, so two missing files compare equal.
    if (path.empty() || ::stat(path.c_str(), &facts) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = facts.st_dev;
    stamp.inode = facts.st_ino;
    stamp.size = static_cast<unsigned long long>(facts.st_size);
    // 2 s and 5 ns become 2000000005.
    stamp.modifiedNs = facts.st_mtim.tv_sec * 1000000000LL + facts.st_mtim.tv_nsec;
    stamp.changedNs = facts.st_ctim.tv_sec * 1000000000LL + facts.st_ctim.tv_nsec;
    return stamp;
}

} // namespace quorvane
