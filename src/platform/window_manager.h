// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

class QObject;
class QWidget;

namespace jovik {

// Where a mapped top-level window stands on the screen, as the X server and the window
// manager see it, in device pixels: the client rectangle and the frame around it.
struct NativeFrame {
  QRect client;
  QMargins frame;
  QRect Outer() const { return client.marginsAdded(frame); }
};

// What the windows' places and stacking ask of the window manager: the X11 one through EWMH
// (x11_window_manager.h), a scripted one in the tests. Everything in device pixels.
class WindowManager {
 public:
  virtual ~WindowManager() = default;

  // Whether frames and places are read from the manager; without one (offscreen) a window's
  // place is the one Qt reports.
  virtual bool HasNativeFrames() const = 0;
  // Whether the manager puts windows where they ask at all; one that does not (weston's
  // XWayland manager) places every window itself.
  virtual bool PlacesWindows() const = 0;
  // Sends what is buffered (a map request, say) now rather than when the event loop next runs.
  virtual void SendBufferedRequests() = 0;
  // The frame the manager will put around a window never shown; zero margins where nothing
  // answers.
  virtual QMargins RequestFrameExtents(QWidget* window) = 0;
  // The window's frame now; nothing when the manager has not mapped it.
  virtual std::optional<NativeFrame> ReadFrame(QWidget* window) = 0;
  // What a wait for the manager reports: the window's frame then, or nothing when the manager
  // has not mapped it.
  using FrameReport = std::function<void(std::optional<NativeFrame>)>;
  // Reports through `then` the window's frame once the manager has mapped it in one, or nothing
  // after `timeoutMs`. The caller goes on meanwhile: `then` runs from the event loop, never
  // before this returns, and not once `receiver` is gone.
  virtual void WhenFramed(QWidget* window, int timeoutMs, QObject* receiver, FrameReport then) = 0;
  // Later positions asked for, by this program or another, are those of the client.
  virtual void UseClientPositions(QWidget* window) = 0;
  // Lets a sizable window take any size in device pixels at a display scale.
  virtual void AllowAnyDeviceSize(QWidget* window) = 0;
  // Asks for the frame's outer corner at `outerTopLeft` and the client at `clientSize`; reports
  // through `then`, as WhenFramed does, where the frame stands once it stands there or after
  // `timeoutMs`.
  virtual void MoveFrameTo(QWidget* window, QPoint outerTopLeft, QSize clientSize, int timeoutMs,
                           QObject* receiver, FrameReport then) = 0;
  // Keeps a shown window above all ordinary windows, or ends that and puts it at the bottom of
  // the stacking order; for a window not mapped yet, once it is.
  virtual void RequestStackingOrder(QWidget* window, bool isAbove) = 0;
  // Keeps a window out of the task bar and the pager; written on the hidden window before each
  // show, as the manager drops it at the unmap.
  virtual void MarkSkipTaskbar(QWidget* window) = 0;
  // Keeps the manager from ever giving the window the focus; before each show too.
  virtual void DeclineFocus(QWidget* window) = 0;
  // The screens that exist now.
  virtual std::vector<QRect> Screens() const = 0;
};

}  // namespace jovik
