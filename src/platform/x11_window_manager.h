#pragma once

#include <unordered_map>

#include "platform/window_manager.h"
#include "platform/x11_ewmh.h"

namespace jovik {

// The window manager of the X11 display Qt has open, reached through EWMH; on any other
// platform it has no frames and its requests do nothing.
class X11WindowManager : public WindowManager {
 public:
  X11WindowManager();

  // Not where the manager places windows itself: its frame window is no frame to keep (weston's
  // holds a drop shadow), so places are then Qt's.
  bool HasNativeFrames() const override;
  bool PlacesWindows() const override { return isPlacingWindows_; }
  void SendBufferedRequests() override;
  QMargins RequestFrameExtents(QWidget* window) override;
  std::optional<NativeFrame> ReadFrame(QWidget* window) override;
  void WhenFramed(QWidget* window, int timeoutMs, QObject* receiver, FrameReport then) override;
  void UseClientPositions(QWidget* window) override;
  void AllowAnyDeviceSize(QWidget* window) override;
  void MoveFrameTo(QWidget* window, QPoint outerTopLeft, QSize clientSize, int timeoutMs,
                   QObject* receiver, FrameReport then) override;
  // Destroy the windows asked about before this object.
  void RequestStackingOrder(QWidget* window, bool isAbove) override;
  // Qt's screens, in device pixels.
  std::vector<QRect> Screens() const override;

 private:
  bool isPlacingWindows_ = true;
  std::unordered_map<const QWidget*, StackingRequests> stacking_;
};

}  // namespace jovik
