/*
 * Keeps one folder open by descriptor, together with a map from case-folded names to the spellings
 * in use. The constructor opens the folder first, because resolving its path and listing its names
 * both work on the descriptor. lookUp() and remember() share the map and the flag that tells
 * whether it is complete, while the remaining checks put their question to the system through the
 * descriptor.
 */
#include "OutputFolder.h"

#include "FatName.h"
#include "FileError.h"
#include "FolderListing.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorvane {
namespace {

// A FAT32 folder holds at most 65,536 entries.
constexpr std::size_t kMostNamesKept = 65536;

// The /proc link names the folder the descriptor really holds, even if the typed path has changed
// since. Where it cannot be read, the typed path stands in.
std::filesystem::path resolvedPathOf(int fd, const std::filesystem::path& fallback) {
    std::error_code error;
    const auto resolved =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    return error ? fallback : resolved;
}

} // namespace

OutputFolder::OutputFolder(std::filesystem::path path) : m_typed(std::move(path)) {
    errno = 0;
    m_fd = ::open(m_typed.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        throw FileError::fromErrno(m_typed, "open");
    m_resolved = resolvedPathOf(m_fd, m_typed);
    readNames();
}

OutputFolder::~OutputFolder() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void OutputFolder::readNames() {
    FolderListing listing(m_fd);
    while (const char* entry = listing.next()) {
        // Leaving here keeps m_listedWhole false, so lookUp() goes on answering that an unknown
        // name may exist.
        if (m_spellings.size() >= kMostNamesKept)
            return;
        const std::string name = entry;
        // emplace() keeps the first spelling when two names fold to the same key.
        m_spellings.emplace(FatName::folded(name), name);
    }
    m_listedWhole = !listing.failed();
}

int OutputFolder::refusal(const std::string& name) const {
    const long nameMax = ::fpathconf(m_fd, _PC_NAME_MAX);
    const long pathMax = ::fpathconf(m_fd, _PC_PATH_MAX);
    // The 1 is the slash. The limit counts the terminating null, hence >= below: with 4096, a
    // 4000-byte folder takes a 94-byte name (4095) but not a 95-byte one.
    const std::size_t pathLength = m_resolved.string().size() + 1 + name.size();
    if (FatName::utf16Length(name) > FatName::kMaxUtf16Units ||
        name.size() > static_cast<std::size_t>(nameMax > 0 ? nameMax : NAME_MAX) ||
        pathLength >= static_cast<std::size_t>(pathMax > 0 ? pathMax : PATH_MAX))
        return ENAMETOOLONG;
    return 0;
}

OutputFolder::Spelling OutputFolder::lookUp(const std::string& name) const {
    const auto found = m_spellings.find(FatName::folded(name));
    if (found == m_spellings.end())
        return {name, !m_listedWhole};
    return {found->second, true};
}

void OutputFolder::remember(const std::string& name) {
    // A name that no longer fits makes the map incomplete, so the flag must drop with it.
    if (m_spellings.size() < kMostNamesKept)
        m_spellings.emplace(FatName::folded(name), name);
    else
        m_listedWhole = false;
}

bool OutputFolder::holdsReadable(const std::string& name) const {
    // Non-blocking, so a FIFO planted under a prompt's name cannot stall the pass.
    const int fd = ::openat(m_fd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // Asking the open descriptor ties the answer to the file just opened, not to whatever bears
    // the name by now.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular;
}

bool OutputFolder::stillThere() const {
    struct stat info {};
    // A removed folder stays open through its descriptor, but its link count falls to zero.
    return ::fstat(m_fd, &info) == 0 && info.st_nlink > 0;
}

bool OutputFolder::writable() const {
    return ::faccessat(m_fd, ".", W_OK | X_OK, AT_EACCESS) == 0;
}

int OutputFolder::sync() const {
    return ::syncfs(m_fd) == 0 ? 0 : errno;
}

} // namespace quorvane
