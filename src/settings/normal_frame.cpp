#include "settings/normal_frame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>

namespace jovik {
namespace {

constexpr Qt::WindowStates kZoomed = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

QRect NormalClientFrom(std::span<const SeenPlace> seen, qint64 maximisedAtMs) {
  if (seen.empty()) return QRect();
  for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
    if (it->atMs <= maximisedAtMs - kMaximiseStepsMs) return it->client;
  }
  return seen.front().client;
}

bool IsOutOfNormalState(const QWidget& window) {
  return (window.windowState() & (kZoomed | Qt::WindowMinimized)) != 0;
}

NormalFrameTracker::NormalFrameTracker(QWidget* window) : QObject(window), window_(window) {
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
    normal_ = NormalClientFrom(std::span<const SeenPlace>(seen_.data(), count_), clock_.elapsed());
  }
  return false;
}

void NormalFrameTracker::Record() {
  // Also the moves and resizes sent just before the window is first shown.
  const SeenPlace place{window_->geometry(), clock_.elapsed()};
  if (window_->windowHandle() != nullptr && !window_->windowHandle()->frameMargins().isNull()) {
    margins_ = window_->windowHandle()->frameMargins();
  }
  if (count_ > 0 && seen_[count_ - 1].client == place.client) return;
  if (count_ == seen_.size()) {
    std::rotate(seen_.begin(), seen_.begin() + 1, seen_.end());
    --count_;
  }
  seen_[count_++] = place;
}

std::optional<QRect> NormalFrameTracker::NormalClient() const {
  const Qt::WindowStates state = window_->windowState();
  if ((state & kZoomed) != 0) {
    if (!normal_.isEmpty()) return normal_;
  } else if ((state & Qt::WindowMinimized) != 0 && count_ > 0) {
    return seen_[count_ - 1].client;
  }
  return std::nullopt;
}

namespace {

const NormalFrameTracker* TrackerOf(const QWidget& window) {
  for (const QObject* child : window.children()) {
    if (const auto* tracker = dynamic_cast<const NormalFrameTracker*>(child)) return tracker;
  }
  return nullptr;
}

}  // namespace

std::optional<QRect> NormalFrameOf(const QWidget& window, QMargins known) {
  const NormalFrameTracker* tracker = TrackerOf(window);
  const std::optional<QRect> client =
      tracker != nullptr ? tracker->NormalClient() : std::optional<QRect>();
  if (!client) return std::nullopt;
  return client->marginsAdded(known.isNull() ? tracker->NormalMargins() : known);
}

QMargins NormalMarginsOf(const QWidget& window, QMargins known) {
  if (!IsOutOfNormalState(window)) return window.windowHandle()->frameMargins();
  const NormalFrameTracker* tracker = TrackerOf(window);
  return known.isNull() && tracker != nullptr ? tracker->NormalMargins() : known;
}

}  // namespace jovik
