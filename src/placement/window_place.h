// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "placement/desktop.h"
#include "placement/normal_frame.h"
#include "units/twips_place.h"

namespace jovik {

// A top-level window's outer place, settable and readable also while the window is hidden or
// not yet built. The window is put by its client rectangle with the frame margins taken off;
// once the window manager has framed it, the real frame is read back and the window moved
// where the place says if the manager put it elsewhere. Where the window stands is read in
// device pixels from the X server, so a place read back is the one set at any display scale
// and never drifts over repeated hide, show and restart.
class WindowPlace {
 public:
  using Sizing = FrameSizing;
  WindowPlace(Sizing sizing, Desktop& desktop) : sizing_(sizing), desktop_(desktop) {}

  WindowManager& manager() const { return desktop_.manager(); }
  // The window this place belongs to, put there at once. A window that the user may maximise
  // or minimise passes the tracker of its normal place, which outlives this object's use and
  // notes where the window stands once the manager has framed it.
  void Attach(QWidget* window, NormalFrameTracker* normalFrame = nullptr);
  // Sizes are kept within what a screen can show and a user can use; positions as given.
  void Set(const TwipsPlace& outer);
  // A shown window reports where it is; a hidden one where it will be shown.
  TwipsPlace Get() const;

  // Puts the window at its place; a place with too little of the frame on the screens that exist
  // now is first moved onto the nearest one, its size kept.
  void BeforeShow();
  // Right after a show: learns the real frame and corrects the place the manager chose, as the
  // manager answers, while the program goes on.
  void AfterShow();
  // Whether the window is still waiting for the manager to frame it or move it to its place;
  // meanwhile it reports the place it was asked to stand at.
  bool isSettling() const { return isSettling_; }
  // The same once the window has painted its first picture (or a second has passed), so the
  // wait for the window manager does not delay that picture.
  void AfterFirstPaint();
  void BeforeHide();

 private:
  void Apply();
  // The rest of AfterShow once the manager has framed the window (or has not in time).
  void FinishShow(const std::optional<NativeFrame>& frame);
  void EndSettling();
  // The frame as far as it is known (a fixed window's from its client and the margins).
  QRect OuterGuess() const;
  void KeepOnScreens();
  void MoveTo(QPoint outerTopLeft);
  bool isShown() const;
  double ratio() const;
  // The outer frame, in device pixels, that the place asks for.
  QRect TargetOuter() const;
  QSize ClientSizeIn(const QRect& outer) const;

  Sizing sizing_;
  Desktop& desktop_;
  QPointer<QWidget> window_;
  QPointer<NormalFrameTracker> normalFrame_;
  TwipsPlace place_;
  QMargins margins_;  // the frame, in device pixels
  bool hasMargins_ = false;
  // Shown at its frame's corner with north-west gravity, until the real frame is known.
  bool isPlacedByFrame_ = false;
  // The screen the window was brought onto at this show, fitted onto again once its real frame
  // is known.
  std::optional<QRect> broughtOnto_;
  bool isScreenCheckDue_ = false;
  // The receiver of the manager's answers: replaced at each show, which drops the answers to an
  // earlier one.
  std::unique_ptr<QObject> settling_;
  bool isSettling_ = false;
};

// The smallest client area of a sizable window, in logical pixels.
inline constexpr QSize kMinimumClientSize(48, 32);

}  // namespace jovik
