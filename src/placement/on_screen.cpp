// SPDX-License-Identifier: MIT
#include "placement/on_screen.h"

#include <algorithm>
#include <cstdint>

namespace jovik {
namespace {

bool IsUsableOn(const QRect& outer, const QRect& screen) {
  const QRect seen = outer.intersected(screen);
  return seen.width() >= std::min(kUsablePart.width(), outer.width()) &&
         seen.height() >= std::min(kUsablePart.height(), outer.height());
}

// The squared distance between two rectangles, 0 when they touch or overlap.
std::int64_t DistanceSquared(const QRect& a, const QRect& b) {
  const std::int64_t dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
  const std::int64_t dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
  return dx * dx + dy * dy;
}

// `start` moved as little as needed for `length` from it to fit in [low, low + room); the low
// end when it does not fit at all.
int Fitted(int start, int length, int low, int room) {
  return std::max(low, std::min(start, low + room - length));
}

}  // namespace

std::optional<QRect> ScreenToBringOnto(const QRect& outer, std::span<const QRect> screens) {
  if (screens.empty() || outer.isEmpty()) return std::nullopt;
  for (const QRect& screen : screens) {
    if (IsUsableOn(outer, screen)) return std::nullopt;
  }
  const QRect* nearest = &screens.front();
  for (const QRect& screen : screens) {
    if (DistanceSquared(outer, screen) < DistanceSquared(outer, *nearest)) nearest = &screen;
  }
  return *nearest;
}

QRect FittedOnto(const QRect& outer, const QRect& screen) {
  QRect moved = outer;
  moved.moveTo(Fitted(outer.x(), outer.width(), screen.x(), screen.width()),
               Fitted(outer.y(), outer.height(), screen.y(), screen.height()));
  return moved;
}

QRect OntoScreens(const QRect& outer, std::span<const QRect> screens) {
  const std::optional<QRect> screen = ScreenToBringOnto(outer, screens);
  return screen ? FittedOnto(outer, *screen) : outer;
}

}  // namespace jovik
