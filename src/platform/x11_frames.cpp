// SPDX-License-Identifier: MIT
#include "platform/x11_frames.h"

#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/x11_ewmh.h"
#include "platform/x11_frame_wait.h"
#include "platform/x11_requests.h"

namespace jovik {
using namespace x11;
namespace {

constexpr std::uint32_t kNorthWestGravity = 1;

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> ReadFrameExtents(Link& conn, xcb_window_t window) {
  xcb_connection_t* c = conn.connection();
  const auto cookie =
      xcb_get_property(c, 0, window, conn.Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4);
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
  std::optional<QMargins> extents;
  if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    extents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
  }
  return extents;
}

// The window's rectangle on the root, its border included.
std::optional<QRect> RootGeometry(xcb_connection_t* c, xcb_window_t window) {
  const Reply<xcb_get_geometry_reply_t> g(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
  if (g == nullptr) return std::nullopt;
  const int border = g->border_width;
  const QSize size(g->width + 2 * border, g->height + 2 * border);
  // The translated origin is that of the inside, within the border.
  const Reply<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, window, Root(c), 0, 0), nullptr));
  if (t == nullptr) return std::nullopt;
  const QPoint corner(t->dst_x - border, t->dst_y - border);
  return QRect(corner, size);
}

// Without _NET_FRAME_EXTENTS, `isTreeEnough` takes the frame window's geometry instead.
std::optional<NativeFrame> ReadFrame(Link& conn, QWidget* window, bool isTreeEnough) {
  xcb_connection_t* c = conn.connection();
  if (c == nullptr) return std::nullopt;
  const xcb_window_t id = IdOf(window);
  const Reply<xcb_get_window_attributes_reply_t> a(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
  const bool isViewable = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
  if (!isViewable) return std::nullopt;
  const std::optional<QRect> client = RootGeometry(c, id);
  if (!client) return std::nullopt;
  if (const std::optional<QMargins> extents = ReadFrameExtents(conn, id)) {
    return NativeFrame{*client, *extents};
  }
  if (!isTreeEnough) return std::nullopt;
  const xcb_window_t top = TopLevelOf(c, id);
  const std::optional<QRect> outer = top == id ? client : RootGeometry(c, top);
  if (!outer) return std::nullopt;
  return NativeFrame{
      *client, QMargins(client->left() - outer->left(), client->top() - outer->top(),
                        outer->right() - client->right(), outer->bottom() - client->bottom())};
}

// WM_SIZE_HINTS: 18 numbers, the flags first and the gravity last.
using SizeHints = std::array<std::uint32_t, 18>;
constexpr std::size_t kGravity = 17;

// Reads the window's size hints, lets `edit` change them and writes them back when it says it
// did; a window without hints of that shape is left alone.
void EditSizeHints(Link& conn, QWidget* window, const std::function<bool(SizeHints&)>& edit) {
  xcb_connection_t* c = conn.connection();
  if (c == nullptr) return;
  const xcb_window_t id = IdOf(window);
  const std::uint32_t length = std::tuple_size_v<SizeHints>;
  const auto cookie =
      xcb_get_property(c, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, length);
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
  if (reply != nullptr && reply->format == 32 &&
      xcb_get_property_value_length(reply.get()) == int(length * 4)) {
    SizeHints hints{};
    std::memcpy(hints.data(), xcb_get_property_value(reply.get()), sizeof hints);
    if (edit(hints)) {
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS,
                          XCB_ATOM_WM_SIZE_HINTS, 32, length, hints.data());
      xcb_flush(c);
    }
  }
}

void Pause() {
  QThread::usleep(1000);
}

}  // namespace

std::vector<QMargins> RequestNativeFrameExtents(Link& conn, std::span<QWidget* const> windows) {
  std::vector<QMargins> margins(windows.size());
  xcb_connection_t* c = conn.connection();
  if (c == nullptr) return margins;
  const xcb_atom_t request = conn.Atom("_NET_REQUEST_FRAME_EXTENTS");
  if (!IsSupported(conn, request)) return margins;
  for (QWidget* w : windows) SendToRoot(c, IdOf(w), request, {});
  xcb_flush(c);
  // The answer is a property on each window; a window manager that answers does so at once,
  // so a short wait suffices, and a missing answer leaves zero margins. This one wait blocks:
  // the window's place and size on its first show depend on the answer, and the window is to
  // be visible when the call that shows it returns. It only runs when the manager lists the
  // request among what it supports, so a missing answer is a broken manager's.
  std::vector<bool> isAnswered(windows.size(), false);
  QElapsedTimer clock;
  clock.start();
  std::size_t answered = 0;
  while (answered < windows.size() && clock.elapsed() < 200) {
    for (std::size_t i = 0; i < windows.size(); ++i) {
      if (isAnswered[i]) continue;
      if (const std::optional<QMargins> extents = ReadFrameExtents(conn, IdOf(windows[i]))) {
        margins[i] = *extents;
        isAnswered[i] = true;
        ++answered;
      }
    }
    if (answered < windows.size()) Pause();
  }
  return margins;
}

std::optional<NativeFrame> ReadNativeFrame(Link& conn, QWidget* window) {
  return ReadFrame(conn, window, true);
}

void WhenNativeFramed(Link& conn, QWidget* window, int timeoutMs, QObject* receiver,
                      WindowManager::FrameReport then) {
  xcb_connection_t* c = conn.connection();
  if (c == nullptr) {
    QTimer::singleShot(0, receiver, [then = std::move(then)] { then(std::nullopt); });
    return;
  }
  xcb_flush(c);
  // The window manager sets _NET_FRAME_EXTENTS as it frames the window; one that never does
  // is known by its frame window once half the time has passed, and one that does not list it
  // among what it supports (i3) by its frame window at once.
  const bool isTellingExtents = IsSupported(conn, conn.Atom("_NET_FRAME_EXTENTS"));
  const QPointer<QWidget> watched = window;
  const auto read = [&conn, watched, isTellingExtents, timeoutMs](qint64 elapsedMs) {
    const bool isLate = !isTellingExtents || elapsedMs >= timeoutMs / 2;
    return watched != nullptr ? ReadFrame(conn, watched, isLate) : std::nullopt;
  };
  const auto isFramed = [](const std::optional<NativeFrame>& frame) { return frame.has_value(); };
  FrameWait::Start(window, timeoutMs, read, isFramed, receiver, std::move(then))
      ->CheckAt(timeoutMs / 2);
}

void UseClientPositions(Link& conn, QWidget* window) {
  constexpr std::uint32_t kGravityGiven = 1 << 9;
  EditSizeHints(conn, window, [](SizeHints& hints) {
    if ((hints[0] & kGravityGiven) != 0 && hints[kGravity] == XCB_GRAVITY_STATIC) return false;
    hints[0] |= kGravityGiven;
    hints[kGravity] = XCB_GRAVITY_STATIC;
    return true;
  });
}

void AllowAnyDeviceSize(Link& conn, QWidget* window) {
  if (!window->sizeIncrement().isEmpty()) return;
  // Base size and increments are flagged apart.
  constexpr std::uint32_t kResizeIncrements = 1 << 6, kBaseSize = 1 << 8;
  EditSizeHints(conn, window, [](SizeHints& hints) {
    if ((hints[0] & (kResizeIncrements | kBaseSize)) == 0) return false;
    hints[0] &= ~(kResizeIncrements | kBaseSize);
    return true;
  });
}

void MoveFrameTo(Link& conn, QWidget* window, QPoint outerTopLeft, QSize clientSize, int timeoutMs,
                 QObject* receiver, WindowManager::FrameReport then) {
  xcb_connection_t* c = conn.connection();
  if (c == nullptr) {
    QTimer::singleShot(0, receiver, [then = std::move(then)] { then(std::nullopt); });
    return;
  }
  const xcb_atom_t moveResize = conn.Atom("_NET_MOVERESIZE_WINDOW");
  // A manager that tells no frame extents (i3) takes any position asked for, whatever the
  // gravity, as the client's: it is given the client's.
  if (ReadFrameExtents(conn, IdOf(window)) && IsSupported(conn, moveResize)) {
    // North-west gravity: the position is that of the frame's outer corner. The size is always
    // given, as a manager may change a size left out.
    constexpr std::uint32_t kAllFields = 0xf << 8, kFromApplication = 1 << 12;
    SendToRoot(
        c, IdOf(window), moveResize,
        {kNorthWestGravity | kAllFields | kFromApplication,
         static_cast<std::uint32_t>(outerTopLeft.x()), static_cast<std::uint32_t>(outerTopLeft.y()),
         static_cast<std::uint32_t>(clientSize.width()),
         static_cast<std::uint32_t>(clientSize.height())});
  } else {
    // A plain request places the client, as the window's static gravity says; the frame is the
    // one the manager put, read from its frame window where it tells no extents.
    const std::optional<NativeFrame> now = ReadNativeFrame(conn, window);
    const QPoint client =
        outerTopLeft + (now ? QPoint(now->frame.left(), now->frame.top()) : QPoint());
    const std::uint32_t values[] = {static_cast<std::uint32_t>(client.x()),
                                    static_cast<std::uint32_t>(client.y()),
                                    static_cast<std::uint32_t>(clientSize.width()),
                                    static_cast<std::uint32_t>(clientSize.height())};
    xcb_configure_window(c, IdOf(window),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
  }
  xcb_flush(c);
  const QPointer<QWidget> watched = window;
  const auto read = [&conn, watched](qint64) {
    return watched != nullptr ? ReadNativeFrame(conn, watched) : std::nullopt;
  };
  const auto isThere = [outerTopLeft, clientSize](const std::optional<NativeFrame>& frame) {
    return frame && frame->Outer().topLeft() == outerTopLeft && frame->client.size() == clientSize;
  };
  FrameWait::Start(window, timeoutMs, read, isThere, receiver, std::move(then));
}

}  // namespace jovik
