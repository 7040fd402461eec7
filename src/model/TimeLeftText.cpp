#include "TimeLeftText.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

std::string timeLeftText(double seconds) {
    const long whole = std::lround(std::max(0.0, seconds));
    if (whole < 1)
        return "Less than a second left";
    if (whole < 60)
        return "About " + std::to_string(whole) + " s left";
    return "About " + std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s left";
}

} // namespace quorvane
