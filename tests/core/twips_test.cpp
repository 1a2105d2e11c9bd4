// SPDX-License-Identifier: MIT
#include "units/twips.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace jovik {
namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();

TEST(TwipsTest, ConversionsOfExtremesDoNotOverflow) {
  EXPECT_EQ(PixelsOf(kMost), 143165576);
  EXPECT_EQ(PixelsOf(kLeast), -143165577);
  EXPECT_EQ(PixelsOf(22), 1);
  EXPECT_EQ(PixelsOf(-23), -2);
  EXPECT_EQ(TwipsOf(std::numeric_limits<int>::max()), kMost);
  EXPECT_EQ(TwipsOf(std::numeric_limits<int>::min()), kLeast);
  EXPECT_EQ(DevicePixelsOf(kMost, 1.75), 250539759);
  EXPECT_EQ(TwipsOfDevicePixels(std::numeric_limits<int>::max(), 1.25), kMost);
}

// Every device pixel value saved as twips comes back as the same device pixels, so a window
// placed by what was saved is saved again unchanged.
TEST(TwipsTest, DevicePixelsRoundTripAtEveryScale) {
  for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
    for (int px = -5000; px <= 5000; ++px) {
      const std::int32_t twips = TwipsOfDevicePixels(px, ratio);
      ASSERT_EQ(DevicePixelsOf(twips, ratio), px)
          << "ratio " << ratio << ": " << px << " device pixels -> " << twips << " twips";
    }
  }
}

}  // namespace
}  // namespace jovik
