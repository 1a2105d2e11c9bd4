// SPDX-License-Identifier: MIT
#include "platform/x11_window_manager.h"

#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "platform/x11_frames.h"
#include "platform/x11_requests.h"

namespace jovik {

X11WindowManager::X11WindowManager()
    : conn_(std::make_unique<x11::Link>()),
      isPlacingWindows_(WindowManagerName(*conn_) != "Weston WM") {}

X11WindowManager::~X11WindowManager() = default;

bool X11WindowManager::HasNativeFrames() const {
  return IsX11() && isPlacingWindows_;
}

void X11WindowManager::SendBufferedRequests() {
  jovik::SendBufferedRequests(*conn_);
}

QMargins X11WindowManager::RequestFrameExtents(QWidget* window) {
  QWidget* const windows[] = {window};
  return RequestNativeFrameExtents(*conn_, windows).front();
}

std::optional<NativeFrame> X11WindowManager::ReadFrame(QWidget* window) {
  return ReadNativeFrame(*conn_, window);
}

void X11WindowManager::WhenFramed(QWidget* window, int timeoutMs, QObject* receiver,
                                  FrameReport then) {
  WhenNativeFramed(*conn_, window, timeoutMs, receiver, std::move(then));
}

void X11WindowManager::UseClientPositions(QWidget* window) {
  jovik::UseClientPositions(*conn_, window);
}

void X11WindowManager::AllowAnyDeviceSize(QWidget* window) {
  jovik::AllowAnyDeviceSize(*conn_, window);
}

void X11WindowManager::MoveFrameTo(QWidget* window, QPoint outerTopLeft, QSize clientSize,
                                   int timeoutMs, QObject* receiver, FrameReport then) {
  jovik::MoveFrameTo(*conn_, window, outerTopLeft, clientSize, timeoutMs, receiver,
                     std::move(then));
}

void X11WindowManager::RequestStackingOrder(QWidget* window, bool isAbove) {
  jovik::RequestStackingOrder(*conn_, window, isAbove, stacking_[window]);
}

void X11WindowManager::MarkSkipTaskbar(QWidget* window) {
  jovik::MarkSkipTaskbar(*conn_, window);
}

void X11WindowManager::DeclineFocus(QWidget* window) {
  jovik::DeclineFocus(*conn_, window);
}

std::vector<QRect> X11WindowManager::Screens() const {
  std::vector<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect logical = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    screens.emplace_back(qRound(logical.x() * ratio), qRound(logical.y() * ratio),
                         qRound(logical.width() * ratio), qRound(logical.height() * ratio));
  }
  return screens;
}

}  // namespace jovik
