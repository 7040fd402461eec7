#include "CatalogueStamp.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace quorvane {
namespace {

// More files than a profile folder holds; a folder past it is stamped by
// its own state only.
constexpr std::size_t kMostProfileFiles = 4096;

} // namespace

CatalogueStamp::FileState CatalogueStamp::stateOf(const std::string& path) {
    return {path, FileStamp::of(path)};
}

CatalogueStamp CatalogueStamp::of(const NameSources& sources) {
    CatalogueStamp stamp;
    const CategoryFlags& kinds = sources.categories;
    stamp.m_sources = sources.databaseFile + '\n' + sources.profileDir.string() + '\n' +
                      sources.outputDir + '\n' + char('0' + kinds.playlist) +
                      char('0' + kinds.track) + char('0' + kinds.artist) +
                      char('0' + kinds.album) + char('0' + kinds.genre);
    stamp.m_files.push_back(stateOf(sources.databaseFile));
    stamp.m_files.push_back(stateOf(sources.outputDir));
    if (sources.profileDir.empty())
        return stamp;
    stamp.m_files.push_back(stateOf(sources.profileDir.string()));
    // A playlist rewritten in place leaves its folder as it was.
    std::vector<std::string> playlists;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(sources.profileDir, error), end;
         !error && entry != end && playlists.size() < kMostProfileFiles; entry.increment(error))
        playlists.push_back(entry->path().string());
    std::sort(playlists.begin(), playlists.end());
    for (const std::string& playlist : playlists)
        stamp.m_files.push_back(stateOf(playlist));
    return stamp;
}

} // namespace quorvane
