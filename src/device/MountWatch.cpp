/*
 * Keeps one read-only descriptor of the mount table open for as long as the object lives.
 */
#include "MountWatch.h"

#include <fcntl.h>
#include <unistd.h>

namespace quorvane {

MountWatch::MountWatch(const std::filesystem::path& mountTable)
    : m_fd(::open(mountTable.c_str(), O_RDONLY | O_CLOEXEC)) {}

MountWatch::~MountWatch() {
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace quorvane
