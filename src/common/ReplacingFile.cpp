#include "ReplacingFile.h"

#include "FileError.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorvane {
namespace {

constexpr std::string_view kUniqueSuffix = ".XXXXXX";
constexpr std::size_t kUniqueLetters = 6;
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
mode_t modeFor(const std::filesystem::path& target) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 0777;
    return 0666 & ~processUmask();
}

std::filesystem::path folderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

std::size_t folderLimit(const std::filesystem::path& folder, int name, std::size_t fallback) {
    const long limit = ::pathconf(folder.c_str(), name);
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

// ".<name>.XXXXXX" in at most `limit` bytes. A name too long for that loses
// the end of its stem; its extension stays, so that a leftover can still be
// told by its name.
std::string temporaryName(const std::string& name, std::size_t limit) {
    const std::size_t added = 1 + kUniqueSuffix.size();
    if (name.size() + added <= limit)
        return "." + name + std::string(kUniqueSuffix);
    const std::string extension = std::filesystem::path(name).extension().string();
    const std::string_view stem = std::string_view(name).substr(0, name.size() - extension.size());
    const std::size_t room =
        limit > added + extension.size() ? limit - added - extension.size() : 0;
    return "." + utf8Prefix(stem, room) + extension + std::string(kUniqueSuffix);
}

bool isUniqueLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isLeftoverName(std::string_view name, std::string_view extension) {
    // A dot, at least one byte of the target's name, its extension, a dot
    // and the six letters.
    if (name.size() < 2 + extension.size() + 1 + kUniqueLetters || name.front() != '.')
        return false;
    const std::string_view letters = name.substr(name.size() - kUniqueLetters);
    const std::string_view ending =
        name.substr(name.size() - kUniqueLetters - 1 - extension.size(), extension.size() + 1);
    return ending.substr(0, extension.size()) == extension && ending.back() == '.' &&
           std::all_of(letters.begin(), letters.end(), isUniqueLetter);
}

} // namespace

ReplacingFile::ReplacingFile(std::filesystem::path target, Durability durability)
    : m_target(std::move(target)), m_durability(durability) {
    const std::filesystem::path folder = folderOf(m_target);
    const std::size_t nameMax = folderLimit(folder, _PC_NAME_MAX, NAME_MAX);
    const std::size_t pathMax = folderLimit(folder, _PC_PATH_MAX, PATH_MAX);
    // Checked here rather than left to the rename, which only fails once
    // everything has been written under the shorter temporary name.
    if (m_target.filename().string().size() > nameMax || m_target.string().size() >= pathMax) {
        errno = ENAMETOOLONG;
        throw FileError::fromErrno(m_target, "create");
    }
    const std::size_t folderPrefix = (folder / "").string().size();
    const std::size_t nameLimit =
        std::min({nameMax, kPortableNameMax, pathMax - 1 - std::min(folderPrefix, pathMax - 1)});
    std::string pattern =
        (folder / temporaryName(m_target.filename().string(), nameLimit)).string();
    errno = 0;
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0)
        throw FileError::fromErrno(m_target, "create");
    m_temporary = pattern;
    // Best effort: a file system without permissions of its own (vfat)
    // refuses to change them, and its files are usable all the same.
    (void)::fchmod(m_fd, modeFor(m_target));
}

ReplacingFile::~ReplacingFile() {
    discard();
}

void ReplacingFile::discard() {
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

void ReplacingFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        errno = 0;
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail("write");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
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
    if (::fstat(m_fd, &written) != 0 || ::lstat(m_temporary.c_str(), &named) != 0)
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
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        fail("replace");
    m_temporary.clear();
    if (m_durability == Durability::Synced) {
        // Makes the rename itself durable; the new file is complete either way.
        const int folder = ::open(folderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
}

std::size_t ReplacingFile::removeLeftovers(const std::filesystem::path& folder,
                                           std::string_view extension) {
    std::size_t removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!isLeftoverName(it->path().filename().string(), extension))
            continue;
        std::error_code statusError;
        if (it->symlink_status(statusError).type() != std::filesystem::file_type::regular)
            continue;
        // unlink, unlike remove, never takes a folder that took the file's
        // place since it was looked at.
        if (::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace quorvane
