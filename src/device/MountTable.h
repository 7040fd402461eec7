#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// One line of a mountinfo table, with the kernel's octal escapes (\040 for a
// space and so on) undone.
struct MountEntry {
    std::string mountPoint; // where the volume shows up, e.g. "/media/user/DUZOVI"
    std::string source;     // what is mounted, e.g. "/dev/sdb1", "tmpfs"
    std::string fsType;     // e.g. "vfat", "ext4", "proc"
    std::string fsRoot;     // the folder of the volume shown there; "/" for the whole volume

    bool operator==(const MountEntry&) const = default;
};

// The machine's mounted volumes in the kernel's order, read from a file in
// the format of /proc/self/mountinfo. Every entry is kept, pseudo filesystems
// included: whoever looks for labels simply finds none on those.
class MountTable {
public:
    static constexpr const char* kSystemPath = "/proc/self/mountinfo";

    // Throws FileError when the file cannot be opened or read. Lines that are
    // not in mountinfo form are left out.
    static MountTable read(const std::filesystem::path& path);

    // Parses one mountinfo line; nothing when it lacks a field.
    static std::optional<MountEntry> parseLine(std::string_view line);

    const std::vector<MountEntry>& entries() const { return m_entries; }

private:
    std::vector<MountEntry> m_entries;
};

} // namespace quorvane
