#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <array>
#include <optional>
#include <span>

class QWidget;

namespace jovik {

// A client rectangle a window was seen at in normal state, and when (milliseconds on one clock).
struct SeenPlace {
  QRect client;
  qint64 atMs = 0;
};

// How long before the maximised state is reported the manager may already move and resize the
// window for it: fluxbox sends the new size and position first, in steps, while the window
// still reads as normal; openbox sends the state first.
inline constexpr qint64 kMaximiseStepsMs = 300;

// The normal client rectangle of a window reported maximised at `maximisedAtMs`, from the places
// it was seen at, oldest first: the last one seen before the manager began the maximise, or the
// first one when all are that recent. Empty when nothing was seen.
QRect NormalClientFrom(std::span<const SeenPlace> seen, qint64 maximisedAtMs);

// Watches a tool window's places in normal state, so that a maximised or minimised window still
// reports the place the user gave it and returns to.
class NormalFrameTracker : public QObject {
 public:
  explicit NormalFrameTracker(QWidget* window);

  // The client rectangle in normal state while the window is maximised, full screen or
  // minimised; nothing while it is normal.
  std::optional<QRect> NormalClient() const;
  // The frame margins seen last in normal state, once the manager had framed the window.
  QMargins NormalMargins() const { return margins_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Record();

  QWidget* window_;
  QElapsedTimer clock_;
  std::array<SeenPlace, 8> seen_{};  // the most recent last
  std::size_t count_ = 0;
  QRect normal_;  // fixed when the window was reported maximised
  QMargins margins_;
};

// Whether the window is maximised, full screen or minimised, so that its frame and margins are
// not those of its normal state.
bool IsOutOfNormalState(const QWidget& window);

// The outer frame a window out of normal state returns to, from its tracker, with the margins
// `known` or, when those are not known, the ones the tracker saw; nothing for a window in normal
// state or without a tracker.
std::optional<QRect> NormalFrameOf(const QWidget& window, QMargins known);

// The frame margins of a shown window in normal state: its own while it is normal, else
// `known` or, when those are not known, the ones its tracker saw.
QMargins NormalMarginsOf(const QWidget& window, QMargins known);

}  // namespace jovik
