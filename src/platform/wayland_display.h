// SPDX-License-Identifier: MIT
#pragma once

namespace jovik {

// Whether a Wayland compositor accepts a connection on the socket that WAYLAND_DISPLAY names
// (a name in XDG_RUNTIME_DIR, or an absolute path); false when it is unset.
bool WaylandDisplayOpens();

}  // namespace jovik
