#pragma once

namespace quorvane {

// The window-menu command that opens the About box.
constexpr unsigned IDM_ABOUTBOX = 0x0010;

} // namespace quorvane
