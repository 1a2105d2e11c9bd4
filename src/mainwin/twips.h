#pragma once

#include <QRect>

namespace jovik {

// Places are kept in twips; Qt works in logical pixels, 15 twips each (96 dpi at scale 1).
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int PixelsOf(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                    : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}
inline constexpr int TwipsOf(int pixels) {
  return pixels * kTwipsPerPixel;
}
inline QRect PixelRectOf(int left, int top, int width, int height) {
  return QRect(PixelsOf(left), PixelsOf(top), PixelsOf(width), PixelsOf(height));
}

}  // namespace jovik
