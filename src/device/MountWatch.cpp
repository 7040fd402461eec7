#include "MountWatch.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace quorvane {

MountWatch::MountWatch(const std::filesystem::path& mountTable)
    : m_fd(::open(mountTable.c_str(), O_RDONLY | O_CLOEXEC)) {}

MountWatch::~MountWatch() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool MountWatch::waitForChange(int timeoutMs) {
    if (m_fd < 0)
        return false;
    pollfd watched{m_fd, POLLPRI, 0};
    int ready;
    while ((ready = ::poll(&watched, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    return ready > 0 && (watched.revents & (POLLPRI | POLLERR)) != 0;
}

} // namespace quorvane
