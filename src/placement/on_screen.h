// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>
#include <optional>
#include <span>

namespace jovik {

// How much of a window's outer frame, title bar included, must lie on one screen for the user to
// see the window and drag it back: a window left on a monitor that is gone, or below a screen
// that became smaller, shows less than this.
inline constexpr QSize kUsablePart(40, 20);

// The screen nearest to an outer frame whose usable part lies on none of the screens; nothing
// when it lies on one (or there are no screens to tell).
std::optional<QRect> ScreenToBringOnto(const QRect& outer, std::span<const QRect> screens);

// The frame moved, at its size, fully onto the screen as far as it fits there (a frame larger
// than the screen keeps its top-left corner on it).
QRect FittedOnto(const QRect& outer, const QRect& screen);

// The outer frame unchanged when its usable part lies on one of the screens; otherwise fitted
// onto the nearest one.
QRect OntoScreens(const QRect& outer, std::span<const QRect> screens);

}  // namespace jovik
