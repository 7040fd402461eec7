/*
 * Ends the process at a named point chosen through the environment, which is read once, at the
 * first call.
 */
#include "KillPoint.h"

#include <csignal>
#include <cstdlib>
#include <string>

namespace quorvane {

void killPoint(std::string_view point) {
    static const char* const asked = std::getenv("QUORVANE_KILL_AT");
    if (asked == nullptr)
        return;
    std::string_view wanted = asked;
    long times = 1;
    if (const std::size_t colon = wanted.find(':'); colon != std::string_view::npos) {
        times = std::atol(std::string(wanted.substr(colon + 1)).c_str());
        wanted = wanted.substr(0, colon);
    }
    // Counts only calls whose point matches: with "save:3", the third "save" kills.
    static long reached = 0;
    if (wanted == point && ++reached >= times)
        ::raise(SIGKILL);
}

} // namespace quorvane
