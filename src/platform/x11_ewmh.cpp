// SPDX-License-Identifier: MIT
#include "platform/x11_ewmh.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/x11_requests.h"

namespace jovik {
using namespace x11;

bool IsX11() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

std::string WindowManagerName(Link& conn) {
  xcb_connection_t* c = conn.connection();
  if (c == nullptr) return {};
  const Reply<xcb_get_property_reply_t> check(xcb_get_property_reply(
      c,
      xcb_get_property(c, 0, Root(c), conn.Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
      nullptr));
  if (check == nullptr || check->format != 32 || xcb_get_property_value_length(check.get()) != 4) {
    return {};
  }
  const xcb_window_t wm = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
  const Reply<xcb_get_property_reply_t> name(xcb_get_property_reply(
      c, xcb_get_property(c, 0, wm, conn.Atom("_NET_WM_NAME"), conn.Atom("UTF8_STRING"), 0, 64),
      nullptr));
  if (name == nullptr || name->format != 8) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                     static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
}

void SendBufferedRequests(Link& conn) {
  if (xcb_connection_t* c = conn.connection()) xcb_flush(c);
}

void MarkSkipTaskbar(Link& conn, QWidget* window) {
  xcb_connection_t* c = conn.connection();
  if (c == nullptr) return;
  const std::array<xcb_atom_t, 2> states = {conn.Atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                            conn.Atom("_NET_WM_STATE_SKIP_PAGER")};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, IdOf(window), conn.Atom("_NET_WM_STATE"),
                      XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(states.size()), states.data());
  xcb_flush(c);
}

// --- Focus of the tool windows --------------------------------------------------------------

void DeclineFocus(Link& conn, QWidget* window) {
  xcb_connection_t* c = conn.connection();
  if (c == nullptr) return;
  const xcb_atom_t protocols = conn.Atom("WM_PROTOCOLS");
  const xcb_atom_t takeFocus = conn.Atom("WM_TAKE_FOCUS");
  const auto cookie = xcb_get_property(c, 0, IdOf(window), protocols, XCB_ATOM_ATOM, 0, 64);
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
  std::vector<xcb_atom_t> kept;
  bool isOffered = false;
  if (reply != nullptr && reply->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int n = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < n; ++i) {
      if (atoms[i] == takeFocus) {
        isOffered = true;
      } else {
        kept.push_back(atoms[i]);
      }
    }
  }
  if (!isOffered) return;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, IdOf(window), protocols, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(kept.size()), kept.data());
  xcb_flush(c);
}

// --- Stacking order --------------------------------------------------------------------------
namespace {

void SendKeepAbove(Link& conn, QWidget* window, bool isAbove) {
  xcb_connection_t* c = conn.connection();
  constexpr std::uint32_t kRemove = 0, kAdd = 1, kFromApplication = 1;
  SendToRoot(c, IdOf(window), conn.Atom("_NET_WM_STATE"),
             {isAbove ? kAdd : kRemove, conn.Atom("_NET_WM_STATE_ABOVE"), 0, kFromApplication, 0});
}

// Whether another program's mapped window stands below `frame` among the root's children.
bool IsAboveAnyClient(Link& conn, xcb_window_t frame, xcb_window_t own) {
  xcb_connection_t* c = conn.connection();
  const auto listCookie =
      xcb_get_property(c, 0, Root(c), conn.Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 1024);
  const Reply<xcb_get_property_reply_t> list(xcb_get_property_reply(c, listCookie, nullptr));
  const Reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(c, xcb_query_tree(c, Root(c)), nullptr));
  bool isAbove = false;
  if (list != nullptr && tree != nullptr && list->format == 32) {
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    const int ownIndex = static_cast<int>(std::find(children, children + count, frame) - children);
    const auto* clients = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
    const int n = xcb_get_property_value_length(list.get()) / 4;
    for (int i = 0; i < n && !isAbove; ++i) {
      if (clients[i] == own) continue;
      const xcb_window_t top = TopLevelOf(c, clients[i]);
      const int index = static_cast<int>(std::find(children, children + count, top) - children);
      if (index >= ownIndex) continue;  // above, or not a child of the root
      const Reply<xcb_get_window_attributes_reply_t> attributes(
          xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, top), nullptr));
      isAbove = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
  }
  return isAbove;
}

// fluxbox raises the window it gives the focus to, a moment later (its "auto raise"), and so
// undoes a lowering of the main window at start or when the settings window closes. For a short
// while after a lowering, and until the user types or clicks, a raise by the manager is undone
// (a few times at most). The manager's raise shows as a restack of the window's frame.
class BottomGuard : public QObject, public QAbstractNativeEventFilter {
 public:
  static constexpr int kGuardMs = 1500;
  static constexpr int kMaxLowerings = 3;

  BottomGuard(QWidget* window, Link& conn)
      : QObject(window->windowHandle()), window_(window), conn_(conn), c_(conn.connection()) {
    xcb_connection_t* c = c_;
    own_ = IdOf(window);
    frame_ = TopLevelOf(c, own_);
    if (frame_ == own_) {
      isStopped_ = true;  // no frame: nothing but the program itself restacks the window
      deleteLater();
      return;
    }
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, frame_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    qApp->installNativeEventFilter(this);
    qApp->installEventFilter(this);
    QTimer::singleShot(kGuardMs, this, [this] { Stop(); });
  }
  ~BottomGuard() override { qApp->removeNativeEventFilter(this); }

  void Stop() {
    if (isStopped_) return;
    isStopped_ = true;
    const std::uint32_t mask = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(c_, frame_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c_);
    qApp->removeNativeEventFilter(this);
    qApp->removeEventFilter(this);
    deleteLater();
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (isStopped_ || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) return false;
    if (reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window != frame_) {
      return false;
    }
    // The first restack seen may come before the manager has done the lowering itself.
    if (IsAboveAnyClient(conn_, frame_, own_)) {
      window_->lower();
      if (++lowerings_ == kMaxLowerings) Stop();
    }
    return false;
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) Stop();
    return false;
  }

 private:
  QWidget* window_;
  Link& conn_;
  xcb_connection_t* c_;
  xcb_window_t own_ = XCB_WINDOW_NONE;
  xcb_window_t frame_ = XCB_WINDOW_NONE;
  int lowerings_ = 0;
  bool isStopped_ = false;
};

void SendStackingOrder(Link& conn, QWidget* window, bool isAbove, StackingRequests& requests) {
  xcb_connection_t* c = conn.connection();
  if (c != nullptr) {
    SendKeepAbove(conn, window, isAbove);
    xcb_flush(c);
  }
  if (requests.guard != nullptr) static_cast<BottomGuard*>(requests.guard.data())->Stop();
  if (isAbove) {
    window->raise();
    return;
  }
  window->lower();
  // Owned by the window's handle, deleted when done.
  if (c != nullptr) requests.guard = new BottomGuard(window, conn);
}

// Holds a stacking request for a window the manager has not mapped yet and sends it at the
// window's first exposure, when the manager has taken the window in: managers drop a state
// message for an unmapped window, put a new window on top after an earlier lowering, and icewm
// keeps an above state written as the initial property past every later removal.
class PendingStacking : public QObject {
 public:
  PendingStacking(Link& conn, QWidget* window, bool isAbove, StackingRequests& requests)
      : QObject(window->windowHandle()),
        conn_(conn),
        window_(window),
        isAbove_(isAbove),
        requests_(requests) {
    window->windowHandle()->installEventFilter(this);
  }
  void Replace(bool isAbove) { isAbove_ = isAbove; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Expose && window_->windowHandle()->isExposed()) {
      watched->removeEventFilter(this);
      SendStackingOrder(conn_, window_, isAbove_, requests_);
      deleteLater();
    }
    return false;
  }

 private:
  Link& conn_;
  QWidget* window_;
  bool isAbove_;
  StackingRequests& requests_;
};

}  // namespace

void RequestStackingOrder(Link& conn, QWidget* window, bool isAbove, StackingRequests& requests) {
  QWindow* handle = window->windowHandle();
  if (handle == nullptr || !window->isVisible() || handle->isExposed() || !IsX11()) {
    SendStackingOrder(conn, window, isAbove, requests);
    return;
  }
  if (requests.pending != nullptr) {
    static_cast<PendingStacking*>(requests.pending.data())->Replace(isAbove);
    return;
  }
  // Owned by the window's handle, deleted when sent.
  requests.pending = new PendingStacking(conn, window, isAbove, requests);
}

}  // namespace jovik
