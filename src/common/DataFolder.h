#pragma once

#include <filesystem>

namespace quorvane {

// The folder of the program's installed files (the example rule file, the
// sample drive, the translation catalogues), found from the folder the
// program itself is in, so that an installation works under any prefix and
// after it is moved. Empty when the program runs from a build folder, which
// has no such files.
std::filesystem::path installedDataFolder(const std::filesystem::path& programFolder);

} // namespace quorvane
