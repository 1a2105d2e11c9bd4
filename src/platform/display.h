// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace jovik {

// Whether an X display opens, and the name it was looked for under: DISPLAY's value, empty
// when DISPLAY is unset or empty.
struct XDisplayProbe {
  bool opens = false;
  std::string name;
};

// Connects to the X display that DISPLAY names and disconnects again.
XDisplayProbe ProbeXDisplay();

// The line standard error gets when no X display opens.
std::string NoXDisplayMessage(const XDisplayProbe& probe);

}  // namespace jovik
