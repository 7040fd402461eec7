#pragma once

#include <sys/resource.h>
#include <time.h>

namespace quorvane::bench {

// The process's CPU time: the figure to compare on a machine that others
// share, where wall time measures them as much as the program.
inline double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The most memory the process has held so far.
inline double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace quorvane::bench
