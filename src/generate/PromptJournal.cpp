/*
 * Keeps a list on disk of the prompt file names a pass is about to make. note() opens the file at
 * the first non-empty list, puts two header lines into an empty file, appends one escaped name a
 * line and returns only after the sync. The descriptor then stays open for later notes until
 * remove(), a move or the destructor gives it up. read() needs no object: it checks both header
 * lines against the caller's folder and returns the names.
 */
#include "PromptJournal.h"

#include "PromptRecord.h"

#include "common/DescriptorIo.h"
#include "common/FileError.h"
#include "common/TextLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorvane {
namespace {

constexpr std::string_view kFirstLine = "quorvane prompt journal 1";
constexpr std::string_view kFolderKey = "folder ";

} // namespace

PromptJournal::PromptJournal(std::filesystem::path file, std::string identity)
    : m_file(std::move(file)), m_identity(std::move(identity)) {}

PromptJournal::~PromptJournal() {
    close();
}

// Leaves -1 in the source, so that its destructor does not close the descriptor this object now
// owns.
PromptJournal::PromptJournal(PromptJournal&& other) noexcept
    : m_file(std::move(other.m_file)), m_identity(std::move(other.m_identity)),
      m_fd(std::exchange(other.m_fd, -1)) {}

PromptJournal& PromptJournal::operator=(PromptJournal&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far goes first, as the exchange below overwrites its number and
        // it could no longer be closed.
        close();
        m_file = std::move(other.m_file);
        m_identity = std::move(other.m_identity);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

// May be called repeatedly: m_fd is -1 before the descriptor is closed, so a second call does
// nothing and a later note() opens the file again.
void PromptJournal::close() {
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
}

void PromptJournal::note(const std::vector<std::string_view>& names) {
    // With no names, not even the file is created; with no path, as when there is no cache folder,
    // noting is silently off.
    if (names.empty() || m_file.empty())
        return;
    std::string bytes;
    if (m_fd < 0) {
        std::error_code error;
        std::filesystem::create_directories(m_file.parent_path(), error);
        // Appended to what a pass whose record could not be saved noted:
        // those files are still not known.
        m_fd = ::open(m_file.c_str(),
                      O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
        struct stat info {};
        if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            // Built before close(), which may change errno.
            const FileError failure = FileError::fromErrno(m_file, "write");
            close();
            throw failure;
        }
        if (info.st_size == 0)
            bytes = std::string(kFirstLine) + "\n" + std::string(kFolderKey) +
                    PromptRecord::escaped(m_identity) + "\n";
    }
    for (const std::string_view name : names)
        bytes += PromptRecord::escaped(name) + "\n";
    if (!writeAll(m_fd, bytes))
        throw FileError::fromErrno(m_file, "write");
    // Synced before the renderers get the jobs: a note that could be lost
    // with the power would not be a note.
    if (::fdatasync(m_fd) != 0)
        throw FileError::fromErrno(m_file, "write");
}

void PromptJournal::remove() {
    close();
    if (!m_file.empty())
        ::unlink(m_file.c_str());
}

std::vector<std::string> PromptJournal::read(const std::filesystem::path& file,
                                             const std::string& identity,
                                             std::optional<RecordProblem>& problem) {
    problem.reset();
    std::vector<std::string> names;
    const auto bytes = PromptRecord::readBounded(file, kMaxFileBytes, problem);
    // readBounded() leaves the path out of a problem, so it is filled in here to tell the
    // journal's problems from the record's.
    if (problem)
        problem->journal = file;
    if (!bytes)
        return names;
    std::string_view rest = *bytes;
    std::size_t lineNumber = 0;
    // A line cut short was being written when the pass ended: its jobs had
    // not gone out, as they go only once the note is synced.
    while (const auto taken = takeLine(rest)) {
        const std::string_view line = *taken;
        ++lineNumber;
        if (lineNumber == 1) {
            if (line != kFirstLine) {
                problem = RecordProblem{RecordFault::NotOurs, 0, {}, file};
                return {};
            }
        } else if (lineNumber == 2) {
            const auto folder = line.starts_with(kFolderKey)
                                    ? PromptRecord::unescaped(line.substr(kFolderKey.size()))
                                    : std::nullopt;
            if (!folder || *folder != identity) {
                problem = RecordProblem{RecordFault::OtherFolder, 0, {}, file};
                return {};
            }
        } else if (auto name = PromptRecord::unescaped(line);
                   name && PromptRecord::isPromptName(*name)) {
            // A line that does not unescape, or gives no prompt name, is passed over without
            // spoiling the others. Duplicates are kept.
            names.push_back(std::move(*name));
        }
    }
    return names;
}

} // namespace quorvane
