#include "TextFile.h"

#include "FileError.h"

#include <cerrno>
#include <sys/stat.h>

namespace quorvane {

TextFile::TextFile(std::FILE* file, std::filesystem::path path)
    : m_file(file), m_path(std::move(path)) {}

TextFile TextFile::openForReading(const std::filesystem::path& path) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
        throw FileError::fromErrno(path, "open");
    struct stat info {};
    if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        throw FileError::fromErrno(path, "open");
    }
    return TextFile(file, path);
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

void TextFile::close() {
    if (!m_file)
        return;
    errno = 0;
    const int result = std::fclose(m_file.release());
    if (result != 0)
        throw FileError::fromErrno(m_path, "close");
}

} // namespace quorvane
