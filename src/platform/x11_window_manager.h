#pragma once

#include <unordered_map>

#include "platform/window_manager.h"
#include "platform/x11_ewmh.h"

namespace jovik {

// The window manager of the X11 display Qt has open, reached through EWMH; on any other
// platform it has no frames and its requests do nothing.
class X11WindowManager : public WindowManager {
 public:
  bool HasNativeFrames() const override;
  void SendBufferedRequests() override;
  QMargins RequestFrameExtents(QWidget* window) override;
  std::optional<NativeFrame> ReadFrame(QWidget* window) override;
  std::optional<NativeFrame> WaitForFrame(QWidget* window, int timeoutMs) override;
  void UseClientPositions(QWidget* window) override;
  void AllowAnyDeviceSize(QWidget* window) override;
  std::optional<NativeFrame> MoveFrameTo(QWidget* window, QPoint outerTopLeft, QSize clientSize,
                                         int timeoutMs) override;
  // Destroy the windows asked about before this object.
  void RequestStackingOrder(QWidget* window, bool isAbove) override;
  // Qt's screens, in device pixels.
  std::vector<QRect> Screens() const override;

 private:
  std::unordered_map<const QWidget*, StackingRequests> stacking_;
};

}  // namespace jovik
