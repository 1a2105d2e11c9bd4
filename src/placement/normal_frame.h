// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <array>
#include <optional>
#include <span>

#include "platform/window_manager.h"

class QWidget;

namespace jovik {

// An outer frame a window was seen at in normal state, and when (milliseconds on one clock):
// on X11 the frame the window manager really put, in device pixels, as Qt's own idea of the
// place can be off after the manager moved the window itself; elsewhere Qt's logical frame.
struct SeenPlace {
  QRect frame;
  qint64 atMs = 0;
};

// How long before the maximised state is reported the manager may already move and resize the
// window for it: fluxbox sends the new size and position first, in steps, while the window
// still reads as normal; openbox sends the state first.
inline constexpr qint64 kMaximiseStepsMs = 300;

// The normal frame of a window reported maximised at `maximisedAtMs`, from the places it was
// seen at, oldest first: the last one seen before the manager began the maximise, or the first
// one when all are that recent. Empty when nothing was seen.
QRect NormalFrameFrom(std::span<const SeenPlace> seen, qint64 maximisedAtMs);

// Watches a tool window's places in normal state, so that a maximised or minimised window still
// reports the place the user gave it and returns to.
class NormalFrameTracker : public QObject {
 public:
  NormalFrameTracker(QWidget* window, WindowManager& manager);

  // The frame (see SeenPlace) in normal state while the window is maximised, full screen or
  // minimised; nothing while it is normal.
  std::optional<QRect> NormalFrame() const;
  // Notes where the window stands now; also called once the manager has framed a shown window,
  // which may send no move of its own.
  void Record();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QWidget* window_;
  WindowManager& manager_;
  QElapsedTimer clock_;
  std::array<SeenPlace, 8> seen_{};  // the most recent last
  std::size_t count_ = 0;
  QRect normal_;  // fixed when the window was reported maximised
};

// Whether the window is maximised, full screen or minimised, so that its frame and margins are
// not those of its normal state.
bool IsOutOfNormalState(const QWidget& window);

}  // namespace jovik
