// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace jovik {

// Places are kept in twips; the windows work in logical pixels, 15 twips each (96 dpi at
// scale 1). The sums are taken in 64 bits, so every 32-bit value converts without overflow.
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int ClampedInt(std::int64_t v) {
  return static_cast<int>(v < std::numeric_limits<int>::min()   ? std::numeric_limits<int>::min()
                          : v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                : v);
}
inline constexpr int PixelsOf(std::int32_t twips) {
  const std::int64_t t = twips;
  return ClampedInt(t >= 0 ? (t + kTwipsPerPixel / 2) / kTwipsPerPixel
                           : -((-t + kTwipsPerPixel / 2) / kTwipsPerPixel));
}
inline constexpr std::int32_t TwipsOf(int pixels) {
  return ClampedInt(std::int64_t{pixels} * kTwipsPerPixel);
}

// Device pixels at a device pixel ratio, `ratio` of them to a logical pixel, each way with
// one rounding. For ratios below 15 a twips value is finer than a device pixel, so the
// twips of a device pixel value convert back to that value exactly.
inline int DevicePixelsOf(std::int32_t twips, double ratio) {
  return ClampedInt(std::llround(double(twips) * ratio / kTwipsPerPixel));
}
inline std::int32_t TwipsOfDevicePixels(int devicePixels, double ratio) {
  return ClampedInt(std::llround(double(devicePixels) * kTwipsPerPixel / ratio));
}

}  // namespace jovik
