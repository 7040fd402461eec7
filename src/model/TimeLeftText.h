#pragma once

#include <string>

namespace quorvane {

// "About 3 min 20 s left", for the progress window and the command line.
std::string timeLeftText(double seconds);

} // namespace quorvane
