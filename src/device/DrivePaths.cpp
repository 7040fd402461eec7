/*
 * Builds a path one name at a time, checking each against the disk. An exact name wins; only when
 * it is missing is the folder listed for another spelling.
 */
#include "DrivePaths.h"

#include "common/Characters.h"

#include <algorithm>
#include <optional>

namespace quorvane {
namespace {

// The name of the entry of `folder` that is `name` apart from letter case.
std::optional<std::string> findIgnoringCase(const std::filesystem::path& folder,
                                            const std::string& name) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    std::optional<std::string> best;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string candidate = entries->path().filename().string();
        // Listing order is unspecified, so the smallest name is kept to make the choice
        // repeatable: of "Artist.db" and "ARTIST.DB", the latter wins. A folder that cannot be
        // listed gives nothing.
        if (equalsIgnoringAsciiCase(candidate, name) && (!best || candidate < *best))
            best = std::move(candidate);
    }
    return best;
}

} // namespace

std::filesystem::path resolveOnDrive(const std::filesystem::path& root,
                                     const std::vector<std::string>& relativeParts) {
    std::filesystem::path result = root;
    bool stillOnDisk = true;
    for (const std::string& part : relativeParts) {
        if (part.empty())
            continue;
        std::error_code error;
        // symlink_status does not follow links, so a dangling link still counts as an exact match.
        if (stillOnDisk &&
            !std::filesystem::exists(std::filesystem::symlink_status(result / part, error))) {
            if (auto found = findIgnoringCase(result, part)) {
                result /= *found;
                continue;
            }
            // Nothing can exist below a missing name, so the remaining parts are appended without
            // touching the disk.
            stillOnDisk = false;
        }
        result /= part;
    }
    return result;
}

} // namespace quorvane
