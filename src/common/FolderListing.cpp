/*
 * Walks a folder through a directory stream on a second descriptor, leaving the caller's open and
 * its read position untouched. regularFiles drives the walk with next and looks each name up
 * relative to the caller's descriptor.
 */
#include "FolderListing.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {

FolderListing::FolderListing(int folder) {
    // Opening "." gives an independent read position; a dup would share the caller's.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed >= 0)
        m_entries = ::fdopendir(listed);
    // fdopendir takes over the descriptor only when it succeeds.
    if (listed >= 0 && m_entries == nullptr)
        ::close(listed);
    m_failed = m_entries == nullptr;
}

FolderListing::~FolderListing() {
    if (m_entries != nullptr)
        ::closedir(m_entries);
}

const char* FolderListing::next() {
    if (m_entries == nullptr)
        return nullptr;
    for (;;) {
        // readdir returns null both at the end and on an error; only errno, cleared first, tells
        // them apart.
        errno = 0;
        const dirent* entry = ::readdir(m_entries);
        if (entry == nullptr) {
            m_failed = m_failed || errno != 0;
            return nullptr;
        }
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            return entry->d_name;
    }
}

std::vector<std::string> FolderListing::regularFiles(int folder,
                                                     const std::function<bool(const char*)>& wanted) {
    std::vector<std::string> names;
    FolderListing listing(folder);
    while (const char* name = listing.next()) {
        if (!wanted(name))
            continue;
        struct stat info {};
        // An entry removed since it was listed fails here and is left out.
        if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            names.emplace_back(name);
    }
    return names;
}

} // namespace quorvane
