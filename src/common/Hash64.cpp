#include "Hash64.h"

#include <cstdio>

namespace quorvane {

std::string Hash64::hex() const {
    // Room for sixteen digits, zero-padded, and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_state));
    return text;
}

} // namespace quorvane
