#include "TextFile.h"

#include "FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {

TextFile::TextFile(std::FILE* file, std::filesystem::path path)
    : m_file(file), m_path(std::move(path)) {}

namespace {

// Opened without blocking, so that a FIFO without a writer or a device
// cannot stall the program before it is refused.
int openWithoutBlocking(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

} // namespace

bool TextFile::canOpenForReading(const std::filesystem::path& path) noexcept {
    const int fd = openWithoutBlocking(path);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular;
}

TextFile TextFile::openForReading(const std::filesystem::path& path) {
    errno = 0;
    const int fd = openWithoutBlocking(path);
    if (fd < 0)
        throw FileError::fromErrno(path, "open");
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const FileError error = FileError::fromErrno(path, "open");
        ::close(fd);
        throw error;
    }
    // Only a regular file has an end: a FIFO or a device may never give
    // one, or block every read.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw FileError::notRegularFile(path, S_ISDIR(info.st_mode));
    }
    const int flags = fcntl(fd, F_GETFL);
    std::FILE* file = nullptr;
    if (flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
        file = fdopen(fd, "r");
    if (file == nullptr) {
        const FileError error = FileError::fromErrno(path, "open");
        ::close(fd);
        throw error;
    }
    // stdio's own buffer is one 4 KiB block: a read call per block. A larger
    // one reads a database five times faster, which counts when a line of
    // gigabytes is read only to be dropped.
    auto buffer = std::make_unique<char[]>(kReadBufferSize);
    std::setvbuf(file, buffer.get(), _IOFBF, kReadBufferSize);
    TextFile opened(file, path);
    opened.m_readBuffer = std::move(buffer);
    return opened;
}

TextFile TextFile::openForWriting(const std::filesystem::path& path) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        throw FileError::fromErrno(path, "open");
    return TextFile(file, path);
}

void TextFile::writeLine(const std::string& line) {
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), m_file.get()) != line.size() ||
        std::fputc('\n', m_file.get()) == EOF || std::fflush(m_file.get()) != 0)
        throw FileError::fromErrno(m_path, "write");
}

TextFile& TextFile::operator=(TextFile&& other) noexcept {
    m_file = std::move(other.m_file);
    m_readBuffer = std::move(other.m_readBuffer);
    m_path = std::move(other.m_path);
    return *this;
}

void TextFile::close() {
    if (!m_file)
        return;
    errno = 0;
    const int result = std::fclose(m_file.release());
    if (result != 0)
        throw FileError::fromErrno(m_path, "close");
}

std::optional<std::string> TextFile::readWhole(const std::filesystem::path& path,
                                               std::size_t limit) {
    TextFile file = openForReading(path);
    std::string bytes;
    char buffer[1 << 14];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, file.stream())) {
        bytes.append(buffer, count);
        if (bytes.size() > limit)
            return std::nullopt;
    }
    if (std::ferror(file.stream()))
        throw FileError::fromErrno(path, "read");
    return bytes;
}

} // namespace quorvane
