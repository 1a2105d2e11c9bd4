// SPDX-License-Identifier: MIT
#include "placement/window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "placement/on_screen.h"
#include "units/twips.h"

namespace jovik {
namespace {

// How long a show waits for the window manager, which answers within milliseconds when it
// works; one that never answers costs this much once.
constexpr int kFrameTimeoutMs = 1000;
constexpr int kMoveTimeoutMs = 500;

int LogicalOf(int devicePixels, double ratio) {
  return ClampedInt(std::llround(double(devicePixels) / ratio));
}

std::int32_t ClampedSide(std::int32_t twips, int minimumPixels, int screenPixels) {
  const std::int32_t lowest = TwipsOf(minimumPixels);
  return std::clamp(twips, lowest, std::max(lowest, TwipsOf(screenPixels)));
}

// Runs `then` from the event loop after the watched window's first paint, or after a second
// for a window that is never painted; deleted with the window or once run.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget* window, std::function<void()> then)
      : QObject(window), then_(std::move(then)) {
    window->installEventFilter(this);
    QTimer::singleShot(1000, this, [this] { Run(); });
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) QTimer::singleShot(0, this, [this] { Run(); });
    return QObject::eventFilter(watched, e);
  }

 private:
  void Run() {
    if (!then_) return;
    const std::function<void()> then = std::move(then_);
    then_ = nullptr;
    deleteLater();
    then();
  }

  std::function<void()> then_;
};

}  // namespace

void WindowPlace::Attach(QWidget* window, NormalFrameTracker* normalFrame) {
  window_ = window;
  normalFrame_ = normalFrame;
  if (sizing_ == Sizing::Sizable) window_->setMinimumSize(kMinimumClientSize);
  Apply();
}

void WindowPlace::Set(const TwipsPlace& outer) {
  place_ = outer;
  if (sizing_ == Sizing::Sizable) {
    // At most the whole virtual screen: a larger window costs memory and time and shows
    // nothing more.
    const QScreen* screen =
        window_ != nullptr ? window_->screen() : QGuiApplication::primaryScreen();
    const QSize most = screen != nullptr ? screen->virtualSize() : QSize(1 << 15, 1 << 15);
    place_.width = ClampedSide(outer.width, kMinimumClientSize.width(), most.width());
    place_.height = ClampedSide(outer.height, kMinimumClientSize.height(), most.height());
  }
  Apply();
  if (isShown()) AfterShow();
}

bool WindowPlace::isShown() const {
  return window_ != nullptr && window_->isVisible() && window_->windowHandle() != nullptr;
}

double WindowPlace::ratio() const {
  return window_ != nullptr ? window_->devicePixelRatioF() : 1.0;
}

QRect WindowPlace::TargetOuter() const {
  const double r = ratio();
  return QRect(DevicePixelsOf(place_.left, r), DevicePixelsOf(place_.top, r),
               DevicePixelsOf(place_.width, r), DevicePixelsOf(place_.height, r));
}

QSize WindowPlace::ClientSizeIn(const QRect& outer) const {
  const double r = ratio();
  const QSize least(DevicePixelsOf(TwipsOf(kMinimumClientSize.width()), r),
                    DevicePixelsOf(TwipsOf(kMinimumClientSize.height()), r));
  return QSize(outer.width() - margins_.left() - margins_.right(),
               outer.height() - margins_.top() - margins_.bottom())
      .expandedTo(least);
}

TwipsPlace WindowPlace::Get() const {
  if (!isShown() || isSettling()) return place_;
  // A maximised or minimised window reports the place it returns to.
  const std::optional<QRect> normal =
      normalFrame_ != nullptr ? normalFrame_->NormalFrame() : std::nullopt;
  WindowManager& wm = manager();
  if (!wm.HasNativeFrames()) {
    const QRect frame = normal ? *normal : window_->windowHandle()->frameGeometry();
    return {TwipsOf(frame.x()), TwipsOf(frame.y()), TwipsOf(frame.width()),
            TwipsOf(frame.height())};
  }
  QRect outer;
  if (normal) {
    outer = *normal;
  } else if (const std::optional<NativeFrame> frame = wm.ReadFrame(window_)) {
    outer = frame->Outer();
  } else {
    return place_;
  }
  const double r = ratio();
  const QRect target = TargetOuter();
  TwipsPlace now{TwipsOfDevicePixels(outer.x(), r), TwipsOfDevicePixels(outer.y(), r),
                 TwipsOfDevicePixels(outer.width(), r), TwipsOfDevicePixels(outer.height(), r)};
  // A window where its place put it reports that place, so a place that falls between two
  // device pixels is kept as it was given.
  if (outer.topLeft() == target.topLeft()) {
    now.left = place_.left;
    now.top = place_.top;
  }
  if (sizing_ == Sizing::Sizable && outer.size() == target.size()) {
    now.width = place_.width;
    now.height = place_.height;
  }
  return now;
}

void WindowPlace::BeforeShow() {
  if (window_ == nullptr || window_->isVisible()) return;
  if (sizing_ == Sizing::Sizable) {
    // An unset base size is -1 logical pixels, which Qt scales into the size hints, and a
    // window manager that sizes by it (fluxbox) makes the window 65535 - 1 pixels wide.
    window_->winId();
    if (QWindow* handle = window_->windowHandle()) handle->setBaseSize(QSize(0, 0));
  }
  bool isByFrame = false;
  if (!hasMargins_) {
    if (const std::optional<QMargins>& last = desktop_.lastFrame(sizing_)) {
      margins_ = *last;
    } else if (sizing_ == Sizing::Fixed && manager().HasNativeFrames()) {
      // Its size does not depend on the frame, so the window need not wait for the manager to
      // tell the frame before it is shown: without margins, Apply puts the client where the
      // frame's corner is to stand, and the manager reads it so under north-west gravity.
      margins_ = QMargins();
      isByFrame = true;
    } else {
      margins_ = manager().RequestFrameExtents(window_);
    }
  }
  // Without its frame, a fixed window's place on the screens is judged once the frame is known.
  isScreenCheckDue_ = isByFrame;
  if (!isByFrame) KeepOnScreens();
  Apply();
  if (!isByFrame) return;
  window_->winId();
  if (QWindow* handle = window_->windowHandle()) {
    handle->setFramePosition(window_->geometry().topLeft());
    isPlacedByFrame_ = true;
  }
}

void WindowPlace::AfterShow() {
  WindowManager& wm = manager();
  if (!isShown() || !wm.HasNativeFrames()) return;
  if (sizing_ == Sizing::Sizable) wm.AllowAnyDeviceSize(window_);
  settling_ = std::make_unique<QObject>();
  isSettling_ = true;
  wm.WhenFramed(window_, kFrameTimeoutMs, settling_.get(),
                [this](std::optional<NativeFrame> frame) { FinishShow(frame); });
}

void WindowPlace::FinishShow(const std::optional<NativeFrame>& frame) {
  if (!frame || !isShown()) {
    EndSettling();
    return;
  }
  WindowManager& wm = manager();
  if (isPlacedByFrame_) {
    wm.UseClientPositions(window_);
    isPlacedByFrame_ = false;
  }
  // The frame the manager really put, which a guess or its answer before the map may miss.
  margins_ = frame->frame;
  hasMargins_ = true;
  desktop_.lastFrame(sizing_) = margins_;
  if (isScreenCheckDue_) {
    isScreenCheckDue_ = false;
    KeepOnScreens();
  } else if (broughtOnto_) {
    // Fitted with a guessed frame; now with the real one.
    MoveTo(FittedOnto(OuterGuess(), *broughtOnto_).topLeft());
  }
  broughtOnto_.reset();
  const QRect target = TargetOuter();
  const QSize client = sizing_ == Sizing::Fixed ? frame->client.size() : ClientSizeIn(target);
  if (frame->Outer().topLeft() == target.topLeft() && frame->client.size() == client) {
    EndSettling();
    return;
  }
  wm.MoveFrameTo(window_, target.topLeft(), client, kMoveTimeoutMs, settling_.get(),
                 [this](std::optional<NativeFrame>) { EndSettling(); });
}

void WindowPlace::EndSettling() {
  isSettling_ = false;
  if (normalFrame_ != nullptr && isShown()) normalFrame_->Record();
}

void WindowPlace::AfterFirstPaint() {
  if (!isShown() || !manager().HasNativeFrames()) return;
  new FirstPaintWatch(window_, [this] { AfterShow(); });
}

void WindowPlace::BeforeHide() {
  if (!isShown()) return;
  place_ = Get();
  settling_.reset();
  isSettling_ = false;
}

QRect WindowPlace::OuterGuess() const {
  QRect outer = TargetOuter();
  if (sizing_ == Sizing::Fixed) {
    const double r = ratio();
    outer.setSize(QSize(DevicePixelsOf(TwipsOf(window_->width()), r),
                        DevicePixelsOf(TwipsOf(window_->height()), r))
                      .grownBy(margins_));
  }
  return outer;
}

void WindowPlace::KeepOnScreens() {
  const QRect outer = OuterGuess();
  const std::vector<QRect> screens = manager().Screens();
  broughtOnto_ = ScreenToBringOnto(outer, screens);
  if (broughtOnto_) MoveTo(FittedOnto(outer, *broughtOnto_).topLeft());
}

void WindowPlace::MoveTo(QPoint outerTopLeft) {
  const double r = ratio();
  place_.left = TwipsOfDevicePixels(outerTopLeft.x(), r);
  place_.top = TwipsOfDevicePixels(outerTopLeft.y(), r);
}

void WindowPlace::Apply() {
  if (window_ == nullptr) return;
  const double r = ratio();
  const QRect outer = TargetOuter();
  const QPoint client(LogicalOf(outer.x() + margins_.left(), r),
                      LogicalOf(outer.y() + margins_.top(), r));
  if (sizing_ == Sizing::Fixed) {
    window_->setGeometry(QRect(client, window_->size()));
    return;
  }
  const QSize size = ClientSizeIn(outer);
  window_->setGeometry(QRect(client, QSize(LogicalOf(size.width(), r), LogicalOf(size.height(), r))
                                         .expandedTo(kMinimumClientSize)));
}

}  // namespace jovik
