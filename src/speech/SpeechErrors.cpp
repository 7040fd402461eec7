/*
 * Turns errno values from failed file operations into Windows-style result codes, and result codes
 * into the text shown with them. The two steps meet only in the code: an errno is first mapped to
 * a Win32 number, wrapped as an HRESULT, and a later lookup finds the words for that HRESULT. The
 * mapping looks at the path only for a missing entry, where it asks the file system whether the
 * parent folder exists. No state is kept between calls.
 */
#include "SpeechErrors.h"

#include "common/Translation.h"

#include <cerrno>
#include <system_error>

namespace quorvane {
namespace {

// Looks at the disk after the operation has failed, so the answer describes the folder as it is
// now, not as it was at the failure.
bool folderExists(const std::filesystem::path& path) {
    // A bare name such as "a.wav" has an empty parent path, which is_directory would answer with
    // false; "." stands in for it.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // The error_code overload keeps the check from throwing while a failure is being reported; a
    // folder that can't be examined counts as missing.
    std::error_code ignored;
    return std::filesystem::is_directory(folder, ignored);
}

std::uint32_t win32FromErrno(int errorNumber, const std::filesystem::path& path) {
    switch (errorNumber) {
    case ENOENT:
        // ENOENT doesn't say which part is missing. For "out/a.wav" the result is 2 when "out" is
        // a directory and 3 when it isn't. The empty path is tested first because folderExists
        // would check "." for it and give 2.
        return path.empty() || !folderExists(path) ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENOSPC:
    // A used-up quota reads as a full disk, even if the disk itself has room.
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

// The system's words for `code`; empty for a code that has none.
std::string wordsFor(HRESULT code) {
    // Every number win32FromErrno returns has a case here; one added there without a case here
    // would be shown without words.
    switch (code) {
    case S_OK:
        return translated("SpeechErrors", "The operation completed successfully.");
    case E_FAIL:
        return translated("SpeechErrors", "Unspecified error");
    case E_OUTOFMEMORY:
        return translated("SpeechErrors",
                          "Not enough memory resources are available to complete this operation.");
    case E_INVALIDARG:
        return translated("SpeechErrors", "The parameter is incorrect.");
    case E_POINTER:
        return translated("SpeechErrors", "Invalid pointer");
    case HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND):
        return translated("SpeechErrors", "The system cannot find the file specified.");
    case HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND):
        return translated("SpeechErrors", "The system cannot find the path specified.");
    case HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES):
        return translated("SpeechErrors", "The system cannot open the file.");
    case HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED):
        return translated("SpeechErrors", "Access is denied.");
    case HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY):
        return translated("SpeechErrors",
                          "Not enough memory resources are available to process this command.");
    case HRESULT_FROM_WIN32(ERROR_WRITE_PROTECT):
        return translated("SpeechErrors", "The media is write protected.");
    case HRESULT_FROM_WIN32(ERROR_NOT_SAME_DEVICE):
        return translated("SpeechErrors",
                          "The system cannot move the file to a different disk drive.");
    case HRESULT_FROM_WIN32(ERROR_WRITE_FAULT):
        return translated("SpeechErrors", "The system cannot write to the specified device.");
    case HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION):
        return translated("SpeechErrors", "The process cannot access the file because it is "
                                          "being used by another process.");
    case HRESULT_FROM_WIN32(ERROR_FILE_EXISTS):
        return translated("SpeechErrors", "The file exists.");
    case HRESULT_FROM_WIN32(ERROR_DISK_FULL):
        return translated("SpeechErrors", "There is not enough space on the disk.");
    case HRESULT_FROM_WIN32(ERROR_INVALID_NAME):
        return translated("SpeechErrors",
                          "The filename, directory name, or volume label syntax is incorrect.");
    case HRESULT_FROM_WIN32(ERROR_DIR_NOT_EMPTY):
        return translated("SpeechErrors", "The directory is not empty.");
    case HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE):
        return translated("SpeechErrors", "The filename or extension is too long.");
    case HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE):
        return translated("SpeechErrors",
                          "The file size exceeds the limit allowed and cannot be saved.");
    case HRESULT_FROM_WIN32(ERROR_DIRECTORY):
        return translated("SpeechErrors", "The directory name is invalid.");
    case HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED):
        return translated("SpeechErrors", "The device is not connected.");
    default:
        return {};
    }
}

} // namespace

HRESULT hresultFromErrno(int errorNumber, const std::filesystem::path& path) {
    // Zero would otherwise reach the default of win32FromErrno and be reported as a write fault of
    // the device.
    if (errorNumber == 0)
        return E_FAIL; // a failure without a reason is still a failure
    return HRESULT_FROM_WIN32(win32FromErrno(errorNumber, path));
}

std::string systemMessageText(HRESULT code) {
    const std::string words = wordsFor(code);
    // Unknown codes stay wholly empty rather than becoming a lone line break, so callers can test
    // for empty.
    return words.empty() ? words : words + "\r\n";
}

} // namespace quorvane
