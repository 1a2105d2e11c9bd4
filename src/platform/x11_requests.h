// SPDX-License-Identifier: MIT
#pragma once

// The few X11 requests that the window-manager calls of x11_ewmh.h share: plain xcb, on the
// connection Qt has open.

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QWidget;

namespace jovik::x11 {

// Holds what xcb hands over to be freed: a reply or an event.
struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Qt's connection; none on any other platform.
xcb_connection_t* Connection();

// Qt's connection and the atoms interned on it. An atom lives as long as the server; asked
// again, it would cost a round trip at each use. Owned by the one object that makes the
// window-manager requests, and passed to each.
class Link {
 public:
  Link() : c_(Connection()) {}
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  // None on any other platform.
  xcb_connection_t* connection() const { return c_; }
  // Interned once per name; XCB_ATOM_NONE when the server does not answer.
  xcb_atom_t Atom(const char* name);

 private:
  xcb_connection_t* c_;
  std::map<std::string, xcb_atom_t, std::less<>> atoms_;
};

xcb_window_t Root(xcb_connection_t* c);
xcb_window_t IdOf(QWidget* window);
// A request to the window manager, as EWMH defines them: a client message to the root.
void SendToRoot(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                std::array<std::uint32_t, 5> data);
// Whether the window manager lists the atom in _NET_SUPPORTED.
bool IsSupported(Link& conn, xcb_atom_t wanted);
// The child of the root that holds `window` (its frame), or the window itself.
xcb_window_t TopLevelOf(xcb_connection_t* c, xcb_window_t window);

}  // namespace jovik::x11
