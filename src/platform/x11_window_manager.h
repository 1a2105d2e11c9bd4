// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/window_manager.h"
#include "platform/x11_ewmh.h"

namespace jovik {

// The window manager of the X11 display Qt has open, reached through EWMH; on any other
// platform it has no frames and its requests do nothing.
class X11WindowManager : public WindowManager {
 public:
  X11WindowManager();
  ~X11WindowManager() override;
  X11WindowManager(const X11WindowManager&) = delete;
  X11WindowManager& operator=(const X11WindowManager&) = delete;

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
  void MarkSkipTaskbar(QWidget* window) override;
  void DeclineFocus(QWidget* window) override;
  // Qt's screens, in device pixels.
  std::vector<QRect> Screens() const override;

 private:
  // The connection every request goes over, with its atoms; made first, as the rest asks it.
  std::unique_ptr<x11::Link> conn_;
  bool isPlacingWindows_ = true;
  std::unordered_map<const QWidget*, StackingRequests> stacking_;
};

}  // namespace jovik
