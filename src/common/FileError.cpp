#include "FileError.h"

#include <cerrno>
#include <cstring>

namespace quorvane {

FileError::FileError(std::filesystem::path path, int errorNumber, const std::string& what)
    : FileError(std::move(path), errorNumber, what, {}) {}

FileError::FileError(std::filesystem::path path, int errorNumber, const std::string& what,
                     std::string reason)
    : std::runtime_error(what), m_path(std::move(path)), m_errorNumber(errorNumber),
      m_reason(std::move(reason)) {}

std::string FileError::reason() const {
    if (!m_reason.empty())
        return m_reason;
    return m_errorNumber != 0 ? std::strerror(m_errorNumber) : "Input/output error";
}

FileError FileError::fromErrno(const std::filesystem::path& path, const std::string& action) {
    const int error = errno != 0 ? errno : EIO;
    return FileError(path, error,
                     "Unable to " + action + " " + path.string() + ": " + std::strerror(error));
}

FileError FileError::notRegularFile(const std::filesystem::path& path, bool isDirectory) {
    // A folder keeps the system's own wording; the other kinds have no errno
    // that says what is wrong with them.
    const int error = isDirectory ? EISDIR : EINVAL;
    const std::string reason = isDirectory ? std::strerror(EISDIR) : "Not a regular file";
    return FileError(path, error, "Unable to open " + path.string() + ": " + reason, reason);
}

FileError FileError::tooLarge(const std::filesystem::path& path, const std::string& reason) {
    return FileError(path, EFBIG, "Unable to read " + path.string() + ": " + reason, reason);
}

} // namespace quorvane
