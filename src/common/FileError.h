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
    // The system's text for errorNumber(), e.g. "No such file or directory".
    std::string reason() const;

    // Builds the error from errno as it stands after a failed call.
    static FileError fromErrno(const std::filesystem::path& path, const std::string& action);

private:
    std::filesystem::path m_path;
    int m_errorNumber;
};

} // namespace quorvane
