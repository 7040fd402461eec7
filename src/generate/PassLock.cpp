#include "PassLock.h"

#include "PromptRecord.h"

#include "common/TextLines.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorvane {
namespace {

constexpr std::string_view kFirstLine = "quorvane pass lock 1";

// "quorvane generate": the program's name and its first argument when that
// is a command, so that a window and a command line tell apart.
std::string thisProgram() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string program;
    std::string argument;
    std::getline(in, program, '\0');
    std::getline(in, argument, '\0');
    program = std::filesystem::path(program).filename().string();
    if (!argument.empty() && argument.front() != '-' && argument.size() < 40)
        program += " " + argument;
    return program;
}

std::string holderText() {
    return std::string(kFirstLine) + "\nprogram " + thisProgram() + "\nprocess " +
           std::to_string(::getpid()) + "\nstarted " + std::to_string(std::time(nullptr)) + "\n";
}

template <typename T> void parseInto(std::string_view text, T& value) {
    std::from_chars(text.data(), text.data() + text.size(), value);
}

// What the holder wrote; fields it did not write stay empty. Read from the
// start of the file, at most a few hundred bytes: the holder may be writing.
PassHolder readHolder(int fd) {
    char bytes[512];
    const ssize_t got = ::pread(fd, bytes, sizeof bytes, 0);
    PassHolder holder;
    std::string_view rest(bytes, got > 0 ? static_cast<std::size_t>(got) : 0);
    while (const auto taken = takeLine(rest)) {
        const std::string_view line = *taken;
        if (line.starts_with("program "))
            holder.program = std::string(line.substr(8));
        else if (line.starts_with("process "))
            parseInto(line.substr(8), holder.processId);
        else if (line.starts_with("started "))
            parseInto(line.substr(8), holder.startedAt);
    }
    return holder;
}

int openLockFile(const std::filesystem::path& file, int flags) {
    return ::open(file.c_str(), flags | O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK,
                  0600);
}

} // namespace

PassLock PassLock::take(const std::string& identity) {
    PassLock lock;
    const std::filesystem::path file = PromptRecord::fileFor(identity, ".lock");
    if (file.empty()) {
        lock.m_problem = "there is no cache folder (HOME is not set)";
        return lock;
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    lock.m_fd = openLockFile(file, O_CREAT);
    struct stat info {};
    if (lock.m_fd >= 0 && (::fstat(lock.m_fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(std::exchange(lock.m_fd, -1));
        errno = EINVAL;
    }
    if (lock.m_fd < 0) {
        lock.m_problem = file.string() + ": " + std::strerror(errno);
        return lock;
    }
    int locked;
    while ((locked = ::flock(lock.m_fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        if (errno == EWOULDBLOCK) {
            lock.m_outcome = Outcome::Held;
            lock.m_holder = readHolder(lock.m_fd);
        } else {
            lock.m_problem = file.string() + ": " + std::strerror(errno);
        }
        ::close(std::exchange(lock.m_fd, -1));
        return lock;
    }
    lock.m_outcome = Outcome::Taken;
    // Best effort: who holds the folder is for the message of another pass.
    const std::string text = holderText();
    if (::ftruncate(lock.m_fd, 0) == 0)
        (void)!::pwrite(lock.m_fd, text.data(), text.size(), 0);
    return lock;
}

bool PassLock::isFree(const std::filesystem::path& lockFile) {
    const int fd = openLockFile(lockFile, 0);
    if (fd < 0)
        return errno == ENOENT;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd); // lets the lock go again
    return free;
}

PassLock::PassLock(PassLock&& other) noexcept
    : m_outcome(other.m_outcome), m_holder(std::move(other.m_holder)),
      m_problem(std::move(other.m_problem)), m_fd(std::exchange(other.m_fd, -1)) {
    other.m_outcome = Outcome::Unavailable;
}

PassLock& PassLock::operator=(PassLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_outcome = std::exchange(other.m_outcome, Outcome::Unavailable);
        m_holder = std::move(other.m_holder);
        m_problem = std::move(other.m_problem);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

PassLock::~PassLock() {
    // Closing the last descriptor of the open file lets the lock go. The
    // file stays: removing it would let a pass that opened it just before
    // hold a lock on a file no later pass finds.
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace quorvane
