#include "DataFolder.h"

namespace quorvane {

std::filesystem::path installedDataFolder(const std::filesystem::path& programFolder) {
    // QUORVANE_DATA_FROM_BIN is the install layout's way from bin to the
    // data folder, "../share/quorvane" unless the install folders were changed.
    const std::filesystem::path folder =
        (programFolder / QUORVANE_DATA_FROM_BIN).lexically_normal();
    std::error_code error;
    return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

} // namespace quorvane
