#include "FileError.h"

#include <cerrno>
#include <cstring>

namespace quorvane {

FileError::FileError(std::filesystem::path path, int errorNumber, const std::string& what)
    : std::runtime_error(what), m_path(std::move(path)), m_errorNumber(errorNumber) {}

std::string FileError::reason() const {
    return m_errorNumber != 0 ? std::strerror(m_errorNumber) : "Input/output error";
}

FileError FileError::fromErrno(const std::filesystem::path& path, const std::string& action) {
    const int error = errno != 0 ? errno : EIO;
    return FileError(path, error,
                     "Unable to " + action + " " + path.string() + ": " + std::strerror(error));
}

} // namespace quorvane
