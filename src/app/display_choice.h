// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace jovik {

enum class DisplayChoice {
  X11,            // an X display opens: places and stacking work
  NativeWayland,  // no X display, a Wayland one: everything but places and stacking
  Other,          // QT_QPA_PLATFORM names a platform of neither kind (offscreen): left alone
  None,           // no display at all: `message` says which was looked for
};

struct ChosenDisplay {
  DisplayChoice choice = DisplayChoice::None;
  std::string message;
};

// Chooses the Qt platform before the application exists and sets QT_QPA_PLATFORM to it. Unset,
// or naming xcb or wayland (some desktops set "wayland" or "wayland;xcb" for every program),
// it runs on X whenever an X display opens, since window places and stacking need X; natively
// on Wayland only where no X display exists (and QT_QPA_PLATFORM, if set, names wayland).
ChosenDisplay ChooseDisplay();

}  // namespace jovik
