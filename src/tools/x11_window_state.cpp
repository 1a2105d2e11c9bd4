/*
 * Writes window-manager hints over Qt's own xcb connection, and does nothing where Qt runs on
 * another platform or gives no connection.
 */
#include "tools/x11_window_state.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <cstring>

namespace jovik {
namespace {

xcb_connection_t* Connection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// Waits one round trip for the server, which creates the atom if it does not exist yet; a failed
// request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_ATOM_NONE;
  std::free(reply);
  return atom;
}

}  // namespace

bool IsX11() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

void MarkSkipTaskbar(QWidget* window) {
  if (!IsX11()) return;
  xcb_connection_t* c = Connection();
  if (c == nullptr) return;
  // winId() creates the native window if there is none, so the property can be written before the
  // first show.
  const auto id = static_cast<xcb_window_t>(window->winId());
  const std::array<xcb_atom_t, 2> states = {Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                            Atom(c, "_NET_WM_STATE_SKIP_PAGER")};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
  // xcb only queues the request; without the flush it could reach the server after the window is
  // mapped.
  xcb_flush(c);
}

}  // namespace jovik
