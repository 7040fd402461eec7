/*
 * Words the progress of a pass, choosing one unit from the total so that both figures can be
 * compared.
 */
#include "BytesReadText.h"

#include <algorithm>
#include <cstdio>

namespace quorvane {

std::string bytesReadText(std::uint64_t read, std::uint64_t size) {
    static const char* const kUnits[] = {"bytes", "KB", "MB", "GB", "TB"};
    std::size_t unit = 0;
    double scale = 1;
    // 1536 bytes pass one step and show as 1.5 KB; from TB on the scale stays, as no larger unit
    // follows.
    while (unit + 1 < std::size(kUnits) && static_cast<double>(size) >= 1024 * scale) {
        scale *= 1024;
        ++unit;
    }
    // A count beyond `size` is shown as `size`.
    const double done = static_cast<double>(std::min(read, size)) / scale;
    const double total = static_cast<double>(size) / scale;
    char text[96];
    if (unit == 0)
        std::snprintf(text, sizeof text, "database %.0f of %.0f %s read", done, total,
                      kUnits[unit]);
    else
        std::snprintf(text, sizeof text, "database %.1f of %.1f %s read", done, total,
                      kUnits[unit]);
    return text;
}

} // namespace quorvane
