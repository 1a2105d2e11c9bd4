// SPDX-License-Identifier: MIT
#include "platform/x11_frame_wait.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace jovik::x11 {
namespace {

// Managers send the client a ConfigureNotify for every move of its frame; a read at this pace
// only catches one that does not.
constexpr int kFallbackMs = 20;

// The window an event tells about, for the events that can change a frame.
xcb_window_t WindowOf(const xcb_generic_event_t* e) {
  switch (e->response_type & 0x7f) {
    case XCB_MAP_NOTIFY:
      return reinterpret_cast<const xcb_map_notify_event_t*>(e)->window;
    case XCB_REPARENT_NOTIFY:
      return reinterpret_cast<const xcb_reparent_notify_event_t*>(e)->window;
    case XCB_CONFIGURE_NOTIFY:
      return reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window;
    case XCB_PROPERTY_NOTIFY:
      return reinterpret_cast<const xcb_property_notify_event_t*>(e)->window;
    default:
      return XCB_WINDOW_NONE;
  }
}

}  // namespace

FrameWait* FrameWait::Start(QWidget* window, int timeoutMs, Read read, IsDone isDone,
                            QObject* receiver, WindowManager::FrameReport then) {
  return new FrameWait(window, timeoutMs, std::move(read), std::move(isDone), receiver,
                       std::move(then));
}

FrameWait::FrameWait(QWidget* window, int timeoutMs, Read read, IsDone isDone, QObject* receiver,
                     WindowManager::FrameReport then)
    : QObject(window),
      id_(static_cast<std::uint32_t>(window->winId())),
      read_(std::move(read)),
      isDone_(std::move(isDone)),
      receiver_(receiver),
      then_(std::move(then)) {
  clock_.start();
  soon_.setSingleShot(true);
  connect(&soon_, &QTimer::timeout, this, [this] { Check(false); });
  connect(&fallback_, &QTimer::timeout, this, [this] { Check(false); });
  fallback_.start(kFallbackMs);
  deadline_.setSingleShot(true);
  deadline_.setTimerType(Qt::PreciseTimer);
  connect(&deadline_, &QTimer::timeout, this, [this] { Check(true); });
  deadline_.start(timeoutMs);
  QCoreApplication::instance()->installNativeEventFilter(this);
  soon_.start(0);
}

FrameWait::~FrameWait() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
}

void FrameWait::CheckAt(int ms) {
  QTimer::singleShot(std::max<qint64>(0, ms - clock_.elapsed()), Qt::PreciseTimer, this,
                     [this] { Check(false); });
}

bool FrameWait::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (!then_ || type != "xcb_generic_event_t") return false;
  // Read once Qt has taken the event in, and once for a burst of them.
  if (WindowOf(static_cast<const xcb_generic_event_t*>(message)) == id_ && !soon_.isActive()) {
    soon_.start(0);
  }
  return false;
}

void FrameWait::Check(bool isDeadline) {
  if (!then_) return;
  const std::optional<NativeFrame> frame = read_(clock_.elapsed());
  if (!isDone_(frame) && !isDeadline) return;
  const WindowManager::FrameReport then = std::move(then_);
  then_ = nullptr;
  const QPointer<QObject> receiver = receiver_;
  QCoreApplication::instance()->removeNativeEventFilter(this);
  deleteLater();
  if (receiver != nullptr) then(frame);
}

}  // namespace jovik::x11
