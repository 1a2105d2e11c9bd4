// SPDX-License-Identifier: MIT
#include "platform/display.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace jovik {

XDisplayProbe ProbeXDisplay() {
  XDisplayProbe probe;
  if (const char* name = std::getenv("DISPLAY")) probe.name = name;
  if (probe.name.empty()) return probe;
  xcb_connection_t* connection = xcb_connect(probe.name.c_str(), nullptr);
  probe.opens = xcb_connection_has_error(connection) == 0;
  // A failed connection is an object too and must be freed the same way.
  xcb_disconnect(connection);
  return probe;
}

std::string NoXDisplayMessage(const XDisplayProbe& probe) {
  if (probe.name.empty()) return "jovik: no X display to open: DISPLAY is not set";
  return "jovik: cannot open the X display \"" + probe.name + "\"";
}

}  // namespace jovik
