#pragma once

#include <string>

namespace quorvane {

// Whether the graphical session the environment names (DISPLAY, WAYLAND_DISPLAY)
// answers. Asked before Qt starts its window system, since Qt aborts when the
// display it is given cannot be opened.
//
// Answers empty when one of the displays named answers (or none is named);
// otherwise the displays named, as "DISPLAY=:99" or
// "WAYLAND_DISPLAY=wayland-1", joined by " and ".
std::string unreachableDisplays();

} // namespace quorvane
