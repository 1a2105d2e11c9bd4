#include "platform/x11_window_manager.h"

#include "platform/x11_frames.h"

namespace jovik {

bool X11WindowManager::HasNativeFrames() const {
  return IsX11();
}

void X11WindowManager::SendBufferedRequests() {
  jovik::SendBufferedRequests();
}

QMargins X11WindowManager::RequestFrameExtents(QWidget* window) {
  QWidget* const windows[] = {window};
  return RequestNativeFrameExtents(windows).front();
}

std::optional<NativeFrame> X11WindowManager::ReadFrame(QWidget* window) {
  return ReadNativeFrame(window);
}

std::optional<NativeFrame> X11WindowManager::WaitForFrame(QWidget* window, int timeoutMs) {
  return WaitForNativeFrame(window, timeoutMs);
}

void X11WindowManager::UseClientPositions(QWidget* window) {
  jovik::UseClientPositions(window);
}

void X11WindowManager::AllowAnyDeviceSize(QWidget* window) {
  jovik::AllowAnyDeviceSize(window);
}

std::optional<NativeFrame> X11WindowManager::MoveFrameTo(QWidget* window, QPoint outerTopLeft,
                                                         QSize clientSize, int timeoutMs) {
  return jovik::MoveFrameTo(window, outerTopLeft, clientSize, timeoutMs);
}

void X11WindowManager::RequestStackingOrder(QWidget* window, bool isAbove) {
  jovik::RequestStackingOrder(window, isAbove, stacking_[window]);
}

}  // namespace jovik
