#include "SettingsLocation.h"

#include "SettingsKeys.h"
#include "common/FileError.h"
#include "common/Translation.h"
#include "device/MountTable.h"

#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {
namespace {

std::filesystem::path absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // The desktop specification ignores a relative value.
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}

// The drive's folder as the user can find it, whatever way it was given.
std::string shownFolder(const std::string& folder) {
    std::error_code error;
    return std::filesystem::absolute(folder, error).lexically_normal().string();
}

// A folder held open while the walk stands in it.
class FolderHandle {
public:
    explicit FolderHandle(int descriptor) : m_descriptor(descriptor) {}
    FolderHandle(FolderHandle&& other) noexcept
        : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
    FolderHandle& operator=(FolderHandle&& other) noexcept {
        std::swap(m_descriptor, other.m_descriptor);
        return *this;
    }
    ~FolderHandle() {
        if (m_descriptor >= 0)
            ::close(m_descriptor); // opened for its identity only: nothing to lose
    }
    bool isOpen() const { return m_descriptor >= 0; }
    FolderHandle parent() const {
        return FolderHandle(::openat(m_descriptor, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    std::optional<struct stat> identity() const {
        struct stat status = {};
        if (::fstat(m_descriptor, &status) != 0)
            return std::nullopt;
        return status;
    }

private:
    int m_descriptor;
};

bool sameFolder(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folder the walk starts from: `file` when it is a folder, else the
// nearest folder on its path that exists (its own folder, when it does).
FolderHandle startOfWalk(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path at = std::filesystem::weakly_canonical(file, error);
    if (error)
        at = std::filesystem::absolute(file, error);
    for (;;) {
        FolderHandle folder(::open(at.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (folder.isOpen() || !at.has_relative_path())
            return folder;
        at = at.parent_path();
    }
}

// Deeper than any real tree; ends the walk should ".." never reach a root.
constexpr int kMaxDepth = 4096;

// True when `folder` is where a whole volume is mounted (a drive, not a
// folder of one). Every file of that volume is then the drive's, whatever
// mount shows it: a bind mount of one of its subfolders leads ".." away from
// the drive's folder, but not off its device.
bool isWholeVolume(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(folder, error);
    if (error)
        return false;
    try {
        const MountTable table = MountTable::read(MountTable::kSystemPath);
        // The last entry of a mount point is the one on top, the one seen.
        for (auto entry = table.entries().rbegin(); entry != table.entries().rend(); ++entry)
            if (entry->mountPoint == resolved.string())
                return entry->fsRoot == "/";
    } catch (const FileError&) {
        // No mount table: judged by the walk alone.
    }
    return false;
}

} // namespace

std::filesystem::path SettingsLocation::configHome() {
    std::filesystem::path base = absoluteVariable("XDG_CONFIG_HOME");
    if (base.empty())
        base = absoluteVariable("HOME") / ".config";
    return base / "quorvane";
}

std::filesystem::path
SettingsLocation::settingsFile(const std::optional<std::filesystem::path>& configFile,
                               bool inConfigHome) {
    std::error_code error;
    if (configFile)
        return std::filesystem::absolute(*configFile, error);
    if (inConfigHome)
        return configHome() / kSettingsFileName;
    return std::filesystem::current_path(error) / kSettingsFileName;
}

std::filesystem::path
SettingsLocation::commandSettingsFile(const std::optional<std::filesystem::path>& configFile,
                                     bool inConfigHome) {
    const std::filesystem::path file = settingsFile(configFile, inConfigHome);
    if (configFile || inConfigHome)
        return file;
    std::error_code error;
    if (std::filesystem::exists(file, error))
        return file;
    const std::filesystem::path menuFile = configHome() / kSettingsFileName;
    return std::filesystem::exists(menuFile, error) ? menuFile : file;
}

bool SettingsLocation::isInside(const std::filesystem::path& file,
                                const std::filesystem::path& folder) {
    if (file.empty() || folder.empty())
        return false;
    struct stat target = {};
    if (::stat(folder.c_str(), &target) != 0 || !S_ISDIR(target.st_mode))
        return false;
    FolderHandle at = startOfWalk(file);
    const auto start = at.isOpen() ? at.identity() : std::nullopt;
    if (start && start->st_dev == target.st_dev && isWholeVolume(folder))
        return true;
    for (int depth = 0; at.isOpen() && depth < kMaxDepth; ++depth) {
        const auto here = at.identity();
        if (!here)
            return false;
        if (sameFolder(*here, target))
            return true;
        FolderHandle above = at.parent();
        const auto aboveIdentity = above.isOpen() ? above.identity() : std::nullopt;
        if (!aboveIdentity || sameFolder(*aboveIdentity, *here))
            return false; // the root
        at = std::move(above);
    }
    return false;
}

std::string SettingsLocation::ignoredSettingsText(const std::filesystem::path& file,
                                                  const std::string& driveRoot,
                                                  const std::string& howToUse) {
    return filledIn(translated("SettingsLocation",
                               "The settings in %1 were not read: they are inside the drive's "
                               "folder %2, and a drive's files are never taken as your settings. "
                               "%3"),
                    {file.string(), shownFolder(driveRoot), howToUse});
}

std::string SettingsLocation::ignoredRuleFileText(const std::filesystem::path& file,
                                                  const std::string& driveRoot,
                                                  const std::string& howToUse) {
    return filledIn(translated("SettingsLocation",
                               "The rule file %1 was not used: it is inside the drive's folder %2, "
                               "and rules are programs, so a drive's rule file is never run unless "
                               "you name it. %3"),
                    {file.string(), shownFolder(driveRoot), howToUse});
}

} // namespace quorvane
