#include "ReplacingFile.h"

#include "DescriptorIo.h"
#include "FolderListing.h"

#include "FatName.h"
#include "FileError.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorvane {
namespace {

// A temporary name is ".<name>.quorvane-XXXXXX.tmp": the marker is this
// program's own, so that the clean-up of a killed pass's leftovers never
// takes a file of the user's that merely looks temporary (".keep.wav.backup").
constexpr std::string_view kMarker = ".quorvane-";
constexpr std::string_view kUniqueLetterSlots = "XXXXXX";
constexpr std::string_view kTemporaryEnding = ".tmp";
constexpr std::size_t kUniqueLetters = kUniqueLetterSlots.size();
const std::string kUniqueSuffix =
    std::string(kMarker) + std::string(kUniqueLetterSlots) + std::string(kTemporaryEnding);
// Every Linux file system takes names of this many bytes. vfat reports a
// larger limit in bytes, its own being 255 UTF-16 units, so a temporary
// name kept within this always fits where its target does.
constexpr std::size_t kPortableNameMax = 255;

// The process's file-creation mask, read without changing it: umask() can
// only be read by setting it, which would change it for every thread.
mode_t readUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 022;
}

mode_t processUmask() {
    static const mode_t mask = readUmask();
    return mask;
}

// Permissions for the new version: the old one's, else those of a new file
// (mkstemp alone would give 0600).
mode_t modeFor(int folder, const std::filesystem::path& name) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 0777;
    return 0666 & ~processUmask();
}

std::filesystem::path folderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

std::size_t folderLimit(int folder, int name, std::size_t fallback) {
    const long limit = ::fpathconf(folder, name);
    return limit > 0 ? static_cast<std::size_t>(limit) : fallback;
}

// The first bytes of `text` up to `limit`, not cutting a UTF-8 sequence in two.
std::string utf8Prefix(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return std::string(text);
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

// ".<name>.quorvane-XXXXXX.tmp" in at most `limit` bytes. A name too long for that loses
// the end of its stem; its extension stays, so that a leftover can still be
// told by its name.
std::string temporaryName(const std::string& name, std::size_t limit) {
    const std::size_t added = 1 + kUniqueSuffix.size();
    if (name.size() + added <= limit)
        return "." + name + kUniqueSuffix;
    const std::string extension = std::filesystem::path(name).extension().string();
    const std::string_view stem = std::string_view(name).substr(0, name.size() - extension.size());
    const std::size_t room =
        limit > added + extension.size() ? limit - added - extension.size() : 0;
    return "." + utf8Prefix(stem, room) + extension + kUniqueSuffix;
}

constexpr std::string_view kUniqueAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Fills the "XXXXXX" before the ending of `name` with random letters, as
// mkstemp does.
void fillUnique(std::string& name) {
    unsigned char random[kUniqueLetters] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // Without the kernel's randomness the clock still differs between tries.
        const auto now =
            static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
        for (std::size_t i = 0; i < kUniqueLetters; ++i)
            random[i] = static_cast<unsigned char>(now >> (i * 5));
    }
    const std::size_t first = name.size() - kTemporaryEnding.size() - kUniqueLetters;
    for (std::size_t i = 0; i < kUniqueLetters; ++i)
        name[first + i] = kUniqueAlphabet[random[i] % kUniqueAlphabet.size()];
}

// A folder that may be written but not listed is still held, by its path
// alone (O_PATH), which is all that creating and renaming in it need.
int openFolder(int folder, const std::filesystem::path& path) {
    const int fd = ::openat(folder, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES)
        return fd;
    return ::openat(folder, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

bool isUniqueLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isLeftoverName(std::string_view name, std::string_view extension) {
    // A dot, at least one byte of the target's name, its extension, the
    // marker, the six letters and the ending.
    const std::size_t tail = extension.size() + kUniqueSuffix.size();
    if (name.size() < 2 + tail || name.front() != '.' || !name.ends_with(kTemporaryEnding))
        return false;
    name.remove_suffix(kTemporaryEnding.size());
    const std::string_view letters = name.substr(name.size() - kUniqueLetters);
    name.remove_suffix(kUniqueLetters);
    return name.ends_with(std::string(extension) + std::string(kMarker)) &&
           std::all_of(letters.begin(), letters.end(), isUniqueLetter);
}

} // namespace

ReplacingFile::ReplacingFile(std::filesystem::path target, Durability durability, int folder)
    : m_target(std::move(target)), m_durability(durability) {
    const std::filesystem::path folderPath = folderOf(m_target);
    errno = 0;
    // Held for the file's life: every later step happens in this folder,
    // whatever its path leads to by then.
    m_folder = openFolder(folder, folderPath);
    if (m_folder < 0)
        throw FileError::fromErrno(m_target, "create");
    const std::string name = m_target.filename().string();
    const std::size_t nameMax = folderLimit(m_folder, _PC_NAME_MAX, NAME_MAX);
    const std::size_t pathMax = folderLimit(m_folder, _PC_PATH_MAX, PATH_MAX);
    // Checked here rather than left to the rename, which only fails once
    // everything has been written under the shorter temporary name.
    if (name.size() > nameMax || m_target.string().size() >= pathMax ||
        FatName::utf16Length(name) > FatName::kMaxUtf16Units) {
        ::close(std::exchange(m_folder, -1));
        errno = ENAMETOOLONG;
        throw FileError::fromErrno(m_target, "create");
    }
    const std::size_t folderPrefix = (folderPath / "").string().size();
    const std::size_t nameLimit =
        std::min({nameMax, kPortableNameMax, pathMax - 1 - std::min(folderPrefix, pathMax - 1)});
    createTemporary(temporaryName(name, nameLimit));
    m_temporary = folderPath / m_temporary;
    // Best effort: a file system without permissions of its own (vfat)
    // refuses to change them, and its files are usable all the same.
    (void)::fchmod(m_fd, modeFor(m_folder, m_target.filename()));
}

// mkstemp's way, inside the held folder: a new name is tried until one is free.
void ReplacingFile::createTemporary(const std::string& pattern) {
    constexpr int kTries = 100;
    std::string name = pattern;
    for (int i = 0; i < kTries; ++i) {
        fillUnique(name);
        errno = 0;
        m_fd = ::openat(m_folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                        0600);
        if (m_fd >= 0) {
            m_temporary = name;
            return;
        }
        if (errno != EEXIST)
            break;
    }
    const FileError error = FileError::fromErrno(m_target, "create");
    ::close(std::exchange(m_folder, -1));
    throw error;
}

ReplacingFile::~ReplacingFile() {
    discard();
}

void ReplacingFile::discard() {
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.empty() && m_folder >= 0)
        ::unlinkat(m_folder, m_temporary.filename().c_str(), 0);
    m_temporary.clear();
    if (m_folder >= 0)
        ::close(std::exchange(m_folder, -1));
}

void ReplacingFile::write(std::string_view bytes) {
    if (!writeAll(m_fd, bytes))
        fail("write");
}

void ReplacingFile::fail(const char* action) {
    const FileError error = FileError::fromErrno(m_target, action);
    discard();
    throw error;
}

// Only the file written through the descriptor is put in place, not
// whatever was since planted under its name.
bool ReplacingFile::temporaryIsStillOurs() const {
    struct stat written {};
    struct stat named {};
    if (::fstat(m_fd, &written) != 0 ||
        ::fstatat(m_folder, m_temporary.filename().c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (written.st_dev == named.st_dev && written.st_ino == named.st_ino)
        return true;
    errno = EEXIST;
    return false;
}

void ReplacingFile::commit() {
    errno = 0;
    if (m_fd < 0)
        fail("write");
    if (m_durability == Durability::Synced && ::fsync(m_fd) != 0)
        fail("write");
    if (!temporaryIsStillOurs())
        fail("replace");
    // A file system that writes back lazily (NFS) reports a failed write here.
    if (::close(std::exchange(m_fd, -1)) != 0)
        fail("write");
    if (::renameat(m_folder, m_temporary.filename().c_str(), m_folder,
                   m_target.filename().c_str()) != 0)
        fail("replace");
    m_temporary.clear();
    // Makes the rename itself durable; the new file is complete either way.
    if (m_durability == Durability::Synced)
        ::fsync(m_folder);
    ::close(std::exchange(m_folder, -1));
}

std::filesystem::path ReplacingFile::throughLink(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path target = std::filesystem::is_symlink(path, error)
                                       ? std::filesystem::weakly_canonical(path, error)
                                       : path;
    return target.empty() ? path : target;
}

std::size_t ReplacingFile::removeLeftovers(const std::filesystem::path& folder,
                                           std::string_view extension) {
    const int opened = openFolder(AT_FDCWD, folder);
    if (opened < 0)
        return 0;
    const std::size_t removed = removeLeftovers(opened, extension);
    ::close(opened);
    return removed;
}

std::size_t ReplacingFile::removeLeftovers(int folder, std::string_view extension) {
    std::size_t removed = 0;
    for (const std::string& name : FolderListing::regularFiles(
             folder, [extension](const char* name) { return isLeftoverName(name, extension); })) {
        // unlinkat without AT_REMOVEDIR never takes a folder that took the
        // file's place since it was looked at.
        if (::unlinkat(folder, name.c_str(), 0) == 0)
            ++removed;
    }
    return removed;
}

} // namespace quorvane
