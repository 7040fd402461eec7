#pragma once

#include "device/MountWatch.h"

#include <cerrno>
#include <poll.h>

namespace quorvane::test {

// Whether the mount table `watch` looks at changed since the last look (a
// first look after opening answers for changes since then), waiting up to
// `timeoutMs`: what the window's notifier hears, without an event loop.
inline bool waitForMountChange(const MountWatch& watch, int timeoutMs) {
    if (watch.descriptor() < 0)
        return false;
    pollfd watched{watch.descriptor(), POLLPRI, 0};
    int ready;
    while ((ready = ::poll(&watched, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    return ready > 0 && (watched.revents & (POLLPRI | POLLERR)) != 0;
}

} // namespace quorvane::test
