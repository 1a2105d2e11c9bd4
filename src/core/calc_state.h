// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/operator_code.h"

namespace jovik {

// The calculator's one record besides the display texts; zeroed at start.
struct CalcState {
  OperatorCode pendingOp = OpNone;
  bool decimalEntered = false;
  std::int32_t historyCount = 0;
  double prevAccumulator = 0;
  double lastResult = 0;
  bool addHistory = false;
  // 16-bit: the memo list ends at 32767 entries.
  std::int16_t memoCount = 0;
  bool shiftDown = false;
  bool ctrlDown = false;
};

}  // namespace jovik
