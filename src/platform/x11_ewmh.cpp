#include "platform/x11_ewmh.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace jovik {
namespace {

xcb_connection_t* Connection() {
  if (!IsX11()) return nullptr;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

xcb_window_t Root(xcb_connection_t* c) {
  return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_window_t IdOf(QWidget* window) {
  return static_cast<xcb_window_t>(window->winId());
}

// A request to the window manager, as EWMH defines them: a client message to the root.
void SendToRoot(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                std::array<std::uint32_t, 5> data) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = type;
  std::memcpy(event.data.data32, data.data(), sizeof event.data.data32);
  xcb_send_event(c, 0, Root(c),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
}

bool IsSupported(xcb_connection_t* c, xcb_atom_t wanted) {
  const auto cookie =
      xcb_get_property(c, 0, Root(c), Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
  bool isFound = false;
  if (reply != nullptr && reply->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int n = xcb_get_property_value_length(reply) / 4;
    for (int i = 0; i < n && !isFound; ++i) isFound = atoms[i] == wanted;
  }
  std::free(reply);
  return isFound;
}

}  // namespace

bool IsX11() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

void MarkSkipTaskbar(QWidget* window) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return;
  const std::array<xcb_atom_t, 2> states = {Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                            Atom(c, "_NET_WM_STATE_SKIP_PAGER")};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, IdOf(window), Atom(c, "_NET_WM_STATE"),
                      XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(states.size()), states.data());
  xcb_flush(c);
}

std::vector<QMargins> RequestFrameExtents(std::span<QWidget* const> windows) {
  std::vector<QMargins> margins = RequestNativeFrameExtents(windows);
  for (std::size_t i = 0; i < margins.size(); ++i) {
    // The window works in logical pixels, rounded as Qt rounds the margins it reports.
    const qreal ratio = windows[i]->devicePixelRatioF();
    const QMargins& m = margins[i];
    const auto logical = [ratio](int px) { return qRound(qreal(px) / ratio); };
    margins[i] =
        QMargins(logical(m.left()), logical(m.top()), logical(m.right()), logical(m.bottom()));
  }
  return margins;
}

// --- Focus of the tool windows --------------------------------------------------------------

void DeclineFocus(QWidget* window) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return;
  const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS");
  const xcb_atom_t takeFocus = Atom(c, "WM_TAKE_FOCUS");
  const auto cookie = xcb_get_property(c, 0, IdOf(window), protocols, XCB_ATOM_ATOM, 0, 64);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
  std::vector<xcb_atom_t> kept;
  bool isOffered = false;
  if (reply != nullptr && reply->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int n = xcb_get_property_value_length(reply) / 4;
    for (int i = 0; i < n; ++i) {
      if (atoms[i] == takeFocus) {
        isOffered = true;
      } else {
        kept.push_back(atoms[i]);
      }
    }
  }
  std::free(reply);
  if (!isOffered) return;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, IdOf(window), protocols, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(kept.size()), kept.data());
  xcb_flush(c);
}

// --- Stacking order --------------------------------------------------------------------------
namespace {

void SendKeepAbove(xcb_connection_t* c, QWidget* window, bool isAbove) {
  constexpr std::uint32_t kRemove = 0, kAdd = 1, kFromApplication = 1;
  SendToRoot(c, IdOf(window), Atom(c, "_NET_WM_STATE"),
             {isAbove ? kAdd : kRemove, Atom(c, "_NET_WM_STATE_ABOVE"), 0, kFromApplication, 0});
}

// The child of the root that holds `window` (its frame), or the window itself.
xcb_window_t TopLevelOf(xcb_connection_t* c, xcb_window_t window) {
  const xcb_window_t root = Root(c);
  for (int depth = 0; depth < 16; ++depth) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (tree == nullptr) return window;
    const xcb_window_t parent = tree->parent;
    std::free(tree);
    if (parent == root || parent == XCB_WINDOW_NONE) return window;
    window = parent;
  }
  return window;
}

// Whether another program's mapped window stands below `frame` among the root's children.
bool IsAboveAnyClient(xcb_connection_t* c, xcb_window_t frame, xcb_window_t own) {
  const auto listCookie =
      xcb_get_property(c, 0, Root(c), Atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 1024);
  xcb_get_property_reply_t* list = xcb_get_property_reply(c, listCookie, nullptr);
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, Root(c)), nullptr);
  bool isAbove = false;
  if (list != nullptr && tree != nullptr && list->format == 32) {
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    const int ownIndex = static_cast<int>(std::find(children, children + count, frame) - children);
    const auto* clients = static_cast<const xcb_window_t*>(xcb_get_property_value(list));
    const int n = xcb_get_property_value_length(list) / 4;
    for (int i = 0; i < n && !isAbove; ++i) {
      if (clients[i] == own) continue;
      const xcb_window_t top = TopLevelOf(c, clients[i]);
      const int index = static_cast<int>(std::find(children, children + count, top) - children);
      if (index >= ownIndex) continue;  // above, or not a child of the root
      xcb_get_window_attributes_reply_t* attributes =
          xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, top), nullptr);
      isAbove = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
      std::free(attributes);
    }
  }
  std::free(list);
  std::free(tree);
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

  BottomGuard(QWidget* window, xcb_connection_t* c)
      : QObject(window->windowHandle()), window_(window), c_(c) {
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
    if (IsAboveAnyClient(c_, frame_, own_)) {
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
  xcb_connection_t* c_;
  xcb_window_t own_ = XCB_WINDOW_NONE;
  xcb_window_t frame_ = XCB_WINDOW_NONE;
  int lowerings_ = 0;
  bool isStopped_ = false;
};

void SendStackingOrder(QWidget* window, bool isAbove) {
  xcb_connection_t* c = Connection();
  if (c != nullptr) {
    SendKeepAbove(c, window, isAbove);
    xcb_flush(c);
  }
  if (window->windowHandle() != nullptr) {
    for (QObject* child : window->windowHandle()->children()) {
      if (auto* guard = dynamic_cast<BottomGuard*>(child)) guard->Stop();
    }
  }
  if (isAbove) {
    window->raise();
    return;
  }
  window->lower();
  if (c != nullptr) new BottomGuard(window, c);  // owned by the window's handle, deleted when done
}

// Holds a stacking request for a window the manager has not mapped yet and sends it at the
// window's first exposure, when the manager has taken the window in: managers drop a state
// message for an unmapped window, put a new window on top after an earlier lowering, and icewm
// keeps an above state written as the initial property past every later removal.
class PendingStacking : public QObject {
 public:
  PendingStacking(QWidget* window, bool isAbove)
      : QObject(window->windowHandle()), window_(window), isAbove_(isAbove) {
    window->windowHandle()->installEventFilter(this);
  }
  void Replace(bool isAbove) { isAbove_ = isAbove; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Expose && window_->windowHandle()->isExposed()) {
      watched->removeEventFilter(this);
      SendStackingOrder(window_, isAbove_);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* window_;
  bool isAbove_;
};

}  // namespace

void RequestStackingOrder(QWidget* window, bool isAbove) {
  QWindow* handle = window->windowHandle();
  if (handle == nullptr || !window->isVisible() || handle->isExposed() || !IsX11()) {
    SendStackingOrder(window, isAbove);
    return;
  }
  for (QObject* child : handle->children()) {
    if (auto* pending = dynamic_cast<PendingStacking*>(child)) {
      pending->Replace(isAbove);
      return;
    }
  }
  new PendingStacking(window, isAbove);  // owned by the window's handle, deleted when sent
}

}  // namespace jovik

// --- Frames and geometry, in device pixels ------------------------------------------------

namespace jovik {
namespace {

constexpr std::uint32_t kNorthWestGravity = 1;

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> ReadFrameExtents(xcb_connection_t* c, xcb_window_t window) {
  const auto cookie =
      xcb_get_property(c, 0, window, Atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
  std::optional<QMargins> extents;
  if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    extents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
  }
  std::free(reply);
  return extents;
}

// The window's rectangle on the root, its border included.
std::optional<QRect> RootGeometry(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  if (g == nullptr) return std::nullopt;
  const int border = g->border_width;
  const QSize size(g->width + 2 * border, g->height + 2 * border);
  std::free(g);
  // The translated origin is that of the inside, within the border.
  xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, window, Root(c), 0, 0), nullptr);
  if (t == nullptr) return std::nullopt;
  const QPoint corner(t->dst_x - border, t->dst_y - border);
  std::free(t);
  return QRect(corner, size);
}

// Without _NET_FRAME_EXTENTS, `isTreeEnough` takes the frame window's geometry instead.
std::optional<NativeFrame> ReadFrame(QWidget* window, bool isTreeEnough) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return std::nullopt;
  const xcb_window_t id = IdOf(window);
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
  const bool isViewable = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  if (!isViewable) return std::nullopt;
  const std::optional<QRect> client = RootGeometry(c, id);
  if (!client) return std::nullopt;
  if (const std::optional<QMargins> extents = ReadFrameExtents(c, id)) {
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

void Pause() {
  QThread::usleep(1000);
}

}  // namespace

bool AskNativeFrameExtents(QWidget* window) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return false;
  const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  if (!IsSupported(c, request)) return false;
  SendToRoot(c, IdOf(window), request, {});
  xcb_flush(c);
  return true;
}

QMargins AnsweredNativeFrameExtents(QWidget* window, QDeadlineTimer deadline) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return {};
  for (;;) {
    if (const std::optional<QMargins> extents = ReadFrameExtents(c, IdOf(window))) return *extents;
    if (deadline.hasExpired()) return {};
    Pause();
  }
}

std::vector<QMargins> RequestNativeFrameExtents(std::span<QWidget* const> windows) {
  std::vector<QMargins> margins(windows.size());
  xcb_connection_t* c = Connection();
  if (c == nullptr) return margins;
  for (QWidget* w : windows) {
    if (!AskNativeFrameExtents(w)) return margins;
  }
  // The answer is a property on each window; a window manager that answers does so at once,
  // so a short wait suffices, and a missing answer leaves zero margins.
  std::vector<bool> isAnswered(windows.size(), false);
  QElapsedTimer clock;
  clock.start();
  std::size_t answered = 0;
  while (answered < windows.size() && clock.elapsed() < 200) {
    for (std::size_t i = 0; i < windows.size(); ++i) {
      if (isAnswered[i]) continue;
      if (const std::optional<QMargins> extents = ReadFrameExtents(c, IdOf(windows[i]))) {
        margins[i] = *extents;
        isAnswered[i] = true;
        ++answered;
      }
    }
    if (answered < windows.size()) Pause();
  }
  return margins;
}

std::optional<NativeFrame> ReadNativeFrame(QWidget* window) {
  return ReadFrame(window, true);
}

std::optional<NativeFrame> WaitForNativeFrame(QWidget* window, int timeoutMs) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return std::nullopt;
  xcb_flush(c);
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    // The window manager sets _NET_FRAME_EXTENTS as it frames the window; one that never does
    // is known by its frame window once half the time has passed.
    const bool isLate = clock.elapsed() >= timeoutMs / 2;
    if (std::optional<NativeFrame> frame = ReadFrame(window, isLate)) return frame;
    if (clock.elapsed() >= timeoutMs) return std::nullopt;
    Pause();
  }
}

void AllowAnyDeviceSize(QWidget* window) {
  xcb_connection_t* c = Connection();
  if (c == nullptr || !window->sizeIncrement().isEmpty()) return;
  const xcb_window_t id = IdOf(window);
  // WM_SIZE_HINTS: 18 numbers, the flags first; base size and increments are flagged apart.
  constexpr std::uint32_t kResizeIncrements = 1 << 6, kBaseSize = 1 << 8;
  constexpr std::uint32_t kLength = 18;
  const auto cookie =
      xcb_get_property(c, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, kLength);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
  if (reply != nullptr && reply->format == 32 &&
      xcb_get_property_value_length(reply) == int(kLength * 4)) {
    std::array<std::uint32_t, kLength> hints{};
    std::memcpy(hints.data(), xcb_get_property_value(reply), sizeof hints);
    if ((hints[0] & (kResizeIncrements | kBaseSize)) != 0) {
      hints[0] &= ~(kResizeIncrements | kBaseSize);
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS,
                          XCB_ATOM_WM_SIZE_HINTS, 32, kLength, hints.data());
      xcb_flush(c);
    }
  }
  std::free(reply);
}

std::optional<NativeFrame> MoveFrameTo(QWidget* window, QPoint outerTopLeft, QSize clientSize,
                                       int timeoutMs) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return std::nullopt;
  const xcb_atom_t moveResize = Atom(c, "_NET_MOVERESIZE_WINDOW");
  if (IsSupported(c, moveResize)) {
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
    // A plain request places the client, as the window's static gravity says.
    const std::optional<NativeFrame> now = ReadNativeFrame(window);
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
  QElapsedTimer clock;
  clock.start();
  std::optional<NativeFrame> frame;
  for (;;) {
    frame = ReadNativeFrame(window);
    const bool isThere =
        frame && frame->Outer().topLeft() == outerTopLeft && frame->client.size() == clientSize;
    if (isThere || clock.elapsed() >= timeoutMs) return frame;
    Pause();
  }
}

}  // namespace jovik
