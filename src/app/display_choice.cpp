// SPDX-License-Identifier: MIT
#include "app/display_choice.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include "platform/display.h"
#include "platform/wayland_display.h"

namespace jovik {
namespace {

// What QT_QPA_PLATFORM leaves to the program: a list (";") of plugin names, each perhaps with
// options after ':'. Unset, or only xcb and wayland plugins, the choice is the program's; a
// list that names wayland, or none, lets it run natively on Wayland where X is missing.
struct Leeway {
  bool choosesItself = true;
  bool allowsWayland = true;
};

Leeway LeewayOf(const QByteArray& platforms) {
  Leeway leeway;
  bool namesWayland = false;
  bool namesAny = false;
  for (const QByteArray& entry : platforms.split(';')) {
    const qsizetype options = entry.indexOf(':');
    const QByteArray name = (options < 0 ? entry : entry.left(options)).trimmed();
    if (name.isEmpty()) continue;
    namesAny = true;
    if (name.startsWith("wayland")) {
      namesWayland = true;
    } else if (name != "xcb") {
      leeway.choosesItself = false;
    }
  }
  leeway.allowsWayland = namesWayland || !namesAny;
  return leeway;
}

}  // namespace

ChosenDisplay ChooseDisplay() {
  const Leeway leeway = LeewayOf(qgetenv("QT_QPA_PLATFORM"));
  if (!leeway.choosesItself) return {DisplayChoice::Other, {}};
  const XDisplayProbe x = ProbeXDisplay();
  if (x.opens) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    return {DisplayChoice::X11, {}};
  }
  if (leeway.allowsWayland && WaylandDisplayOpens()) {
    qputenv("QT_QPA_PLATFORM", "wayland");
    return {DisplayChoice::NativeWayland, {}};
  }
  return {DisplayChoice::None, NoXDisplayMessage(x)};
}

}  // namespace jovik
