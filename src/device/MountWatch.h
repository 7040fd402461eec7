#pragma once

#include <filesystem>

namespace quorvane {

// Tells when a volume is mounted or unmounted. The kernel marks the mount
// table (/proc/self/mountinfo) as changed after every mount and unmount of
// the process's namespace, and poll() reports that as POLLPRI | POLLERR on an
// open descriptor of it; nothing needs to be read, and no timer looks again
// and again. An event loop watches descriptor() for exceptional conditions
// (the window does, with a notifier).
class MountWatch {
public:
    // Opens `mountTable`; isWatching() says whether that worked (a machine
    // without /proc has nothing to watch, and the program goes on without).
    explicit MountWatch(const std::filesystem::path& mountTable);
    ~MountWatch();
    MountWatch(const MountWatch&) = delete;
    MountWatch& operator=(const MountWatch&) = delete;

    bool isWatching() const { return m_fd >= 0; }
    // The descriptor to poll for POLLPRI; -1 when not watching.
    int descriptor() const { return m_fd; }

private:
    int m_fd = -1;
};

} // namespace quorvane
