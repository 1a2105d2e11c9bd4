// SPDX-License-Identifier: MIT
#include "platform/x11_requests.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "platform/x11_ewmh.h"

namespace jovik::x11 {

xcb_connection_t* Connection() {
  if (!IsX11()) return nullptr;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Link::Atom(const char* name) {
  if (const auto it = atoms_.find(name); it != atoms_.end()) return it->second;
  if (c_ == nullptr) return XCB_ATOM_NONE;
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c_, cookie, nullptr));
  if (reply == nullptr) return XCB_ATOM_NONE;
  atoms_.emplace(name, reply->atom);
  return reply->atom;
}

xcb_window_t Root(xcb_connection_t* c) {
  return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_window_t IdOf(QWidget* window) {
  // winId() creates the native window if there is none yet, so this works before the first show.
  return static_cast<xcb_window_t>(window->winId());
}

void SendToRoot(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                std::array<std::uint32_t, 5> data) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = type;
  std::memcpy(event.data.data32, data.data(), sizeof event.data.data32);
  // The event goes to the clients that selected either mask on the root, which the window manager
  // does.
  xcb_send_event(c, 0, Root(c),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
}

bool IsSupported(Link& conn, xcb_atom_t wanted) {
  xcb_connection_t* c = conn.connection();
  const auto cookie =
      xcb_get_property(c, 0, Root(c), conn.Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096);
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
  bool isFound = false;
  if (reply != nullptr && reply->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int n = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < n && !isFound; ++i) isFound = atoms[i] == wanted;
  }
  return isFound;
}

xcb_window_t TopLevelOf(xcb_connection_t* c, xcb_window_t window) {
  const xcb_window_t root = Root(c);
  for (int depth = 0; depth < 16; ++depth) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (tree == nullptr) return window;
    const xcb_window_t parent = tree->parent;
    if (parent == root || parent == XCB_WINDOW_NONE) return window;
    window = parent;
  }
  return window;
}

}  // namespace jovik::x11
