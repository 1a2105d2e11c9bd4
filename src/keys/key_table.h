// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/calc_state.h"
#include "keys/assigned_keys.h"
#include "keys/command.h"

namespace jovik {

enum class KeyCondition { None, ShiftDown, CtrlDown };

struct CodeRange {
  int first = -1;
  int last = -1;
};

// A row matches a fixed code range (up to two) or one of the assigned codes.
struct KeyRow {
  CodeRange codes[2];
  std::int16_t AssignedKeys::*assignable = nullptr;
  KeyCondition condition = KeyCondition::None;
  Command command = Command::None;
  // The command instead while Shift is held; None: the same command.
  Command withShift = Command::None;
};

// The main window's keyboard map: the first row whose code equals the key decides, whether or
// not its condition holds.
CommandCall DecideKeyDown(int virtualKey, const CalcState& state, const AssignedKeys& assigned);

}  // namespace jovik
