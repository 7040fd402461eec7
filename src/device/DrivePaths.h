#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane {

// The path of `relativeParts` (one file or folder name each) under `root`,
// matched as Windows would match names on the drive: where a name does not
// exist exactly, an existing entry whose name differs only in ASCII letter
// case is used instead (the first such name in byte order). From the first
// name that matches nothing on, the names are kept as written, so messages
// and later opens name the expected path. Empty parts are left out.
std::filesystem::path resolveOnDrive(const std::filesystem::path& root,
                                     const std::vector<std::string>& relativeParts);

} // namespace quorvane
