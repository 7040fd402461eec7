#include "BlkidLabelSource.h"

#include <blkid.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <sys/stat.h>

namespace quorvane {
namespace {

struct ProbeFree {
    void operator()(blkid_struct_probe* probe) const { blkid_free_probe(probe); }
};
using ProbePtr = std::unique_ptr<blkid_struct_probe, ProbeFree>;

std::optional<std::string> lookupValue(blkid_probe probe, const char* name) {
    const char* data = nullptr;
    std::size_t size = 0;
    if (blkid_probe_lookup_value(probe, name, &data, &size) != 0 || data == nullptr)
        return std::nullopt;
    return std::string(data, strnlen(data, size));
}

// libblkid trims trailing blanks from LABEL. On filesystems that pad their
// label field with NULs a trailing blank is part of the label, so it is taken
// from the raw field there. FAT pads with blanks, so its trimmed label is the
// one Windows shows too.
bool keepsTrailingBlanks(const std::string& fsType) {
    static constexpr std::array<std::string_view, 5> kNulPadded = {"ext2", "ext3", "ext4", "xfs",
                                                                   "btrfs"};
    return std::find(kNulPadded.begin(), kNulPadded.end(), fsType) != kNulPadded.end();
}

std::string withRawTrailingBlanks(const std::string& label, const std::string& raw) {
    if (raw.size() <= label.size() || !raw.starts_with(label))
        return label;
    const bool onlyBlanks = raw.find_first_not_of(" \t", label.size()) == std::string::npos;
    return onlyBlanks ? raw : label;
}

} // namespace

std::optional<std::string> BlkidLabelSource::label(const MountEntry& entry) {
    if (!entry.source.starts_with('/'))
        return std::nullopt;
    return probeLabel(entry.source);
}

namespace {

// A probe of the superblock of a block device or image file; null for
// anything else, or when the probe fails.
ProbePtr probeSuperblock(const std::filesystem::path& deviceOrImage) {
    // Opening a pipe or similar could block, so only devices and plain files
    // are probed.
    struct stat info {};
    if (stat(deviceOrImage.c_str(), &info) != 0 ||
        !(S_ISBLK(info.st_mode) || S_ISREG(info.st_mode)))
        return nullptr;

    ProbePtr probe(blkid_new_probe_from_filename(deviceOrImage.c_str()));
    if (!probe)
        return nullptr;
    blkid_probe_enable_superblocks(probe.get(), 1);
    blkid_probe_set_superblocks_flags(probe.get(), BLKID_SUBLKS_LABEL | BLKID_SUBLKS_LABELRAW |
                                                       BLKID_SUBLKS_TYPE | BLKID_SUBLKS_UUID);
    if (blkid_do_safeprobe(probe.get()) != 0)
        return nullptr;
    return probe;
}

} // namespace

std::optional<std::string>
BlkidLabelSource::probeLabel(const std::filesystem::path& deviceOrImage) {
    const ProbePtr probe = probeSuperblock(deviceOrImage);
    if (!probe)
        return std::nullopt;
    const auto label = lookupValue(probe.get(), "LABEL");
    if (!label)
        return std::nullopt;
    const auto type = lookupValue(probe.get(), "TYPE");
    const auto raw = lookupValue(probe.get(), "LABEL_RAW");
    if (type && raw && keepsTrailingBlanks(*type))
        return withRawTrailingBlanks(*label, *raw);
    return label;
}

std::optional<std::string> BlkidLabelSource::probeUuid(const std::filesystem::path& deviceOrImage) {
    const ProbePtr probe = probeSuperblock(deviceOrImage);
    if (!probe)
        return std::nullopt;
    auto uuid = lookupValue(probe.get(), "UUID");
    if (uuid && uuid->empty())
        return std::nullopt;
    return uuid;
}

} // namespace quorvane
