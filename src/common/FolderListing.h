#pragma once

#include <dirent.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The names in a folder open as a descriptor, read one at a time. The
// listing reads through a descriptor of its own (closing a listing closes
// the descriptor it reads), so the folder stays open for its owner, who
// then looks at and removes entries relative to it, never through a path
// that could lead elsewhere meanwhile.
class FolderListing {
public:
    explicit FolderListing(int folder);
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    // The next name, "." and ".." passed over; null at the end and where
    // the folder could not be read.
    const char* next();
    // Whether the folder could not be opened for listing or reading it
    // failed before the end.
    bool failed() const { return m_failed; }

    // The names of the regular files in the folder open as `folder` whose
    // names `wanted` accepts. Each accepted name is looked at without
    // following a link, so links, folders and other entries are left out.
    // A folder that cannot be read gives none.
    static std::vector<std::string> regularFiles(int folder,
                                                 const std::function<bool(const char*)>& wanted);

private:
    DIR* m_entries = nullptr;
    bool m_failed = false;
};

} // namespace quorvane
