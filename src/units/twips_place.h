// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace jovik {

// A window's outer place in twips: left and top of its frame, width and height with the frame.
struct TwipsPlace {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const TwipsPlace&) const = default;
};

}  // namespace jovik
