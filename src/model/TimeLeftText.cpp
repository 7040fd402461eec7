/*
 * Words a remaining time, rounded to whole seconds, as one of three translated sentences.
 */
#include "TimeLeftText.h"

#include "common/Translation.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

std::string timeLeftText(double seconds) {
    const long whole = std::lround(std::max(0.0, seconds));
    if (whole < 1)
        return translated("TimeLeftText", "Less than a second left");
    if (whole < 60)
        return filledIn(translated("TimeLeftText", "About %1 s left"), {std::to_string(whole)});
    // 59.6 rounds to 60 and so reads 1 min 0 s.
    return filledIn(translated("TimeLeftText", "About %1 min %2 s left"),
                    {std::to_string(whole / 60), std::to_string(whole % 60)});
}

} // namespace quorvane
