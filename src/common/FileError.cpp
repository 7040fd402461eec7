#include "FileError.h"

#include "Translation.h"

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
    return std::strerror(m_errorNumber != 0 ? m_errorNumber : EIO);
}

namespace {

// "Unable to <action> <path>: <reason>" as one whole sentence for each
// action the program names, so that a translation words each its own way.
std::string unableText(const std::string& action, const std::string& path,
                       const std::string& reason) {
    if (action == "open")
        return filledIn(translated("FileError", "Unable to open %1: %2"), {path, reason});
    if (action == "read")
        return filledIn(translated("FileError", "Unable to read %1: %2"), {path, reason});
    if (action == "write")
        return filledIn(translated("FileError", "Unable to write %1: %2"), {path, reason});
    if (action == "create")
        return filledIn(translated("FileError", "Unable to create %1: %2"), {path, reason});
    if (action == "close")
        return filledIn(translated("FileError", "Unable to close %1: %2"), {path, reason});
    if (action == "replace")
        return filledIn(translated("FileError", "Unable to replace %1: %2"), {path, reason});
    // Any other action is quoted as its caller wrote it.
    return filledIn(translated("FileError", "Unable to %1 %2: %3"), {action, path, reason});
}

} // namespace

FileError FileError::fromErrno(const std::filesystem::path& path, const std::string& action) {
    const int error = errno != 0 ? errno : EIO;
    return FileError(path, error, unableText(action, path.string(), std::strerror(error)));
}

FileError FileError::notRegularFile(const std::filesystem::path& path, bool isDirectory) {
    // A folder keeps the system's own wording; the other kinds have no errno
    // that says what is wrong with them.
    const int error = isDirectory ? EISDIR : EINVAL;
    const std::string reason =
        isDirectory ? std::strerror(EISDIR) : translated("FileError", "Not a regular file");
    return FileError(path, error, unableText("open", path.string(), reason), reason);
}

FileError FileError::tooLarge(const std::filesystem::path& path, const std::string& reason) {
    return FileError(path, EFBIG, unableText("read", path.string(), reason), reason);
}

} // namespace quorvane
