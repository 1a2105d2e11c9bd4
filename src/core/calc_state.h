#pragma once

#include <cstdint>

namespace jovik {

// Flags are 16-bit integers with True = -1, as the settings and key code values are 16-bit too.
using Flag = std::int16_t;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;

// The calculator's one record besides the display texts; zeroed at start.
struct CalcState {
  std::int16_t pendingOp = 0;  // an OperatorCode
  Flag decimalEntered = kFalse;
  std::int32_t historyCount = 0;
  double prevAccumulator = 0;
  double lastResult = 0;
  Flag addHistory = kFalse;
  std::int16_t memoCount = 0;
  Flag shiftDown = kFalse;
  Flag ctrlDown = kFalse;
};

}  // namespace jovik
