#pragma once

#include "ResultCodes.h"

#include <filesystem>
#include <string>

namespace quorvane {

// Win32 error numbers that file failures are reported with: a box shows the
// code made from one (0x80070002 for a missing file) with its text, a code
// that users and their help pages can look up.
constexpr std::uint32_t ERROR_FILE_NOT_FOUND = 2;
constexpr std::uint32_t ERROR_PATH_NOT_FOUND = 3;
constexpr std::uint32_t ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr std::uint32_t ERROR_ACCESS_DENIED = 5;
constexpr std::uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr std::uint32_t ERROR_WRITE_PROTECT = 19;
constexpr std::uint32_t ERROR_WRITE_FAULT = 29;
constexpr std::uint32_t ERROR_SHARING_VIOLATION = 32;
constexpr std::uint32_t ERROR_FILE_EXISTS = 80;
constexpr std::uint32_t ERROR_DISK_FULL = 112;
constexpr std::uint32_t ERROR_INVALID_NAME = 123;
constexpr std::uint32_t ERROR_DIR_NOT_EMPTY = 145;
constexpr std::uint32_t ERROR_FILENAME_EXCED_RANGE = 206;
constexpr std::uint32_t ERROR_FILE_TOO_LARGE = 223;
constexpr std::uint32_t ERROR_DIRECTORY = 267;
constexpr std::uint32_t ERROR_NOT_SAME_DEVICE = 17;
constexpr std::uint32_t ERROR_DEVICE_NOT_CONNECTED = 1167;

// The code for a failed file operation on `path` from its errno. A missing
// entry is "path not found" when the folder that should hold `path` is
// missing, "file not found" otherwise.
HRESULT hresultFromErrno(int errorNumber, const std::filesystem::path& path = {});

// The system's text for `code`, each ending with "\r\n" as the system gives
// it; empty for codes without a text (the speech layer's own SPERR_* codes).
std::string systemMessageText(HRESULT code);

} // namespace quorvane
