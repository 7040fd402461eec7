#include "SpeechErrors.h"

#include <cerrno>
#include <map>
#include <system_error>

namespace quorvane {
namespace {

bool folderExists(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ignored;
    return std::filesystem::is_directory(folder, ignored);
}

std::uint32_t win32FromErrno(int errorNumber, const std::filesystem::path& path) {
    switch (errorNumber) {
    case ENOENT:
        return path.empty() || !folderExists(path) ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case EISDIR:
        return ERROR_DIRECTORY;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL:
    case EILSEQ:
        return ERROR_INVALID_NAME;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case ETXTBSY:
    case EBUSY:
        return ERROR_SHARING_VIOLATION;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case EFBIG:
        return ERROR_FILE_TOO_LARGE;
    default:
        return ERROR_WRITE_FAULT; // EIO and everything else: the device failed us
    }
}

const std::map<HRESULT, std::string>& messageTexts() {
    static const std::map<HRESULT, std::string> kTexts = {
        {S_OK, "The operation completed successfully.\r\n"},
        {E_FAIL, "Unspecified error\r\n"},
        {E_OUTOFMEMORY,
         "Not enough memory resources are available to complete this operation.\r\n"},
        {E_INVALIDARG, "The parameter is incorrect.\r\n"},
        {E_POINTER, "Invalid pointer\r\n"},
        {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
         "The system cannot find the file specified.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND),
         "The system cannot find the path specified.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES), "The system cannot open the file.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), "Access is denied.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY),
         "Not enough memory resources are available to process this command.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_WRITE_PROTECT), "The media is write protected.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_NOT_SAME_DEVICE),
         "The system cannot move the file to a different disk drive.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_WRITE_FAULT),
         "The system cannot write to the specified device.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION),
         "The process cannot access the file because it is being used by another process.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_FILE_EXISTS), "The file exists.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_DISK_FULL), "There is not enough space on the disk.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_INVALID_NAME),
         "The filename, directory name, or volume label syntax is incorrect.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_DIR_NOT_EMPTY), "The directory is not empty.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE),
         "The filename or extension is too long.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE),
         "The file size exceeds the limit allowed and cannot be saved.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_DIRECTORY), "The directory name is invalid.\r\n"},
        {HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED), "The device is not connected.\r\n"},
    };
    return kTexts;
}

} // namespace

HRESULT hresultFromErrno(int errorNumber, const std::filesystem::path& path) {
    if (errorNumber == 0)
        return E_FAIL; // a failure without a reason is still a failure
    return HRESULT_FROM_WIN32(win32FromErrno(errorNumber, path));
}

std::string systemMessageText(HRESULT code) {
    const auto& texts = messageTexts();
    const auto it = texts.find(code);
    return it == texts.end() ? std::string() : it->second;
}

} // namespace quorvane
