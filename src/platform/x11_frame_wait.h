// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/window_manager.h"

class QWidget;

namespace jovik::x11 {

// A wait for a window's frame that leaves the event loop running, so keys typed meanwhile are
// handled at once: the frame is read again at each event the X server sends about the window
// (its map, reparenting, a move or resize, a new property such as _NET_FRAME_EXTENTS), now and
// then for a manager that moves a frame without telling the client, and at the deadline.
// Owned by the window, so it ends with it.
class FrameWait : public QObject, public QAbstractNativeEventFilter {
 public:
  // Reads the frame, `elapsedMs` after the wait began.
  using Read = std::function<std::optional<NativeFrame>(qint64 elapsedMs)>;
  // Whether the frame read is the one waited for.
  using IsDone = std::function<bool(const std::optional<NativeFrame>&)>;

  // Reports through `then` the first frame read that `isDone` takes, or the last one read at
  // `timeoutMs`; from the event loop, never before this returns, and not once `receiver` is
  // gone. The wait is owned by the window, deleted once it has reported.
  static FrameWait* Start(QWidget* window, int timeoutMs, Read read, IsDone isDone,
                          QObject* receiver, WindowManager::FrameReport then);
  // Reads the frame again `ms` after the wait began, for a state that shows by no event.
  void CheckAt(int ms);

  ~FrameWait() override;
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  FrameWait(QWidget* window, int timeoutMs, Read read, IsDone isDone, QObject* receiver,
            WindowManager::FrameReport then);
  void Check(bool isDeadline);

  std::uint32_t id_;
  Read read_;
  IsDone isDone_;
  QPointer<QObject> receiver_;
  WindowManager::FrameReport then_;
  QElapsedTimer clock_;
  QTimer soon_;      // a read right after the events of one burst
  QTimer fallback_;  // a read now and then
  QTimer deadline_;
};

}  // namespace jovik::x11
