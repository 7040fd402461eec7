#pragma once

#include <filesystem>

namespace quorvane {

// What tells a file's content changed without reading it: which file it is
// (device and inode: a file replaced by rename is another), its size and its
// modification and change times, to the nanosecond.
struct FileStamp {
    bool exists = false;
    unsigned long long device = 0, inode = 0, size = 0;
    long long modifiedNs = 0, changedNs = 0;

    // The stamp of the file `path` leads to; one that does not exist when
    // there is none (or `path` is empty).
    static FileStamp of(const std::filesystem::path& path);
    bool operator==(const FileStamp&) const = default;
};

} // namespace quorvane
