#pragma once

#include <cstdint>
#include <string>

namespace quorvane {

// "database 3.1 of 10.0 GB read": how far a pass is through its database,
// for the progress window and the command line. Both figures in the unit
// that suits `size`.
std::string bytesReadText(std::uint64_t read, std::uint64_t size);

} // namespace quorvane
