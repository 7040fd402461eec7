#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace quorvane {

// A file could not be opened, read or written. Carries the path and the
// system's reason so one catcher can tell the user what went wrong.
class FileError : public std::runtime_error {
public:
    FileError(std::filesystem::path path, int errorNumber, const std::string& what);

    const std::filesystem::path& path() const { return m_path; }
    int errorNumber() const { return m_errorNumber; }
    // Why the file could not be used, e.g. "No such file or directory".
    std::string reason() const;

    // Builds the error from errno as it stands after a failed call.
    static FileError fromErrno(const std::filesystem::path& path, const std::string& action);
    // `path` exists but is a folder, a FIFO, a device or a socket, none of
    // which the program reads: any of them could block or never end.
    static FileError notRegularFile(const std::filesystem::path& path, bool isDirectory);
    // `path` holds more than the program reads from such a file; `reason`
    // says the bound it passed.
    static FileError tooLarge(const std::filesystem::path& path, const std::string& reason);

private:
    FileError(std::filesystem::path path, int errorNumber, const std::string& what,
              std::string reason);

    std::filesystem::path m_path;
    int m_errorNumber;
    std::string m_reason; // empty: the system's text for m_errorNumber
};

} // namespace quorvane
