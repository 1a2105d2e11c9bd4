// SPDX-License-Identifier: MIT
#include "placement/normal_frame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>

namespace jovik {
namespace {

constexpr Qt::WindowStates kZoomed = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

QRect NormalFrameFrom(std::span<const SeenPlace> seen, qint64 maximisedAtMs) {
  if (seen.empty()) return QRect();
  for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
    if (it->atMs <= maximisedAtMs - kMaximiseStepsMs) return it->frame;
  }
  return seen.front().frame;
}

bool IsOutOfNormalState(const QWidget& window) {
  return (window.windowState() & (kZoomed | Qt::WindowMinimized)) != 0;
}

NormalFrameTracker::NormalFrameTracker(QWidget* window, WindowManager& manager)
    : QObject(window), window_(window), manager_(manager) {
  clock_.start();
  window_->installEventFilter(this);
}

bool NormalFrameTracker::eventFilter(QObject* watched, QEvent* e) {
  if (watched != window_) return false;
  if (e->type() == QEvent::Hide && !e->spontaneous()) {
    // Hidden by the program (not minimised): shown again, it starts afresh at its place.
    count_ = 0;
    normal_ = QRect();
  } else if ((e->type() == QEvent::Move || e->type() == QEvent::Resize ||
              e->type() == QEvent::Show) &&
             !IsOutOfNormalState(*window_)) {
    Record();
  } else if (e->type() == QEvent::WindowStateChange &&
             (static_cast<QWindowStateChangeEvent*>(e)->oldState() & kZoomed) == 0 &&
             (window_->windowState() & kZoomed) != 0) {
    normal_ = NormalFrameFrom(std::span<const SeenPlace>(seen_.data(), count_), clock_.elapsed());
  }
  return false;
}

void NormalFrameTracker::Record() {
  SeenPlace place{QRect(), clock_.elapsed()};
  if (manager_.HasNativeFrames()) {
    // Only a window the manager has framed: the moves and resizes sent before the first show
    // are not places the window stood at.
    const std::optional<NativeFrame> native = manager_.ReadFrame(window_);
    if (!native) return;
    place.frame = native->Outer();
  } else if (window_->windowHandle() != nullptr) {
    place.frame = window_->windowHandle()->frameGeometry();
  } else {
    return;
  }
  if (count_ > 0 && seen_[count_ - 1].frame == place.frame) return;
  if (count_ == seen_.size()) {
    std::rotate(seen_.begin(), seen_.begin() + 1, seen_.end());
    --count_;
  }
  seen_[count_++] = place;
}

std::optional<QRect> NormalFrameTracker::NormalFrame() const {
  const Qt::WindowStates state = window_->windowState();
  if ((state & kZoomed) != 0) {
    if (!normal_.isEmpty()) return normal_;
  } else if ((state & Qt::WindowMinimized) != 0 && count_ > 0) {
    return seen_[count_ - 1].frame;
  }
  return std::nullopt;
}

}  // namespace jovik
