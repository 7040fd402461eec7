#pragma once

#include <string_view>

namespace quorvane {

// For the tests of what a killed program leaves behind: with the
// environment variable QUORVANE_KILL_AT set to "<point>" or "<point>:<n>",
// the program kills itself (SIGKILL, as a crash or a power cut ends it)
// the first, or the n-th, time it reaches `point`. Without the variable
// this does nothing.
void killPoint(std::string_view point);

} // namespace quorvane
