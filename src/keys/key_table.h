#pragma once

#include <cstdint>

#include "core/calc_state.h"
#include "keys/command.h"

namespace jovik {

enum class KeyCondition { None, ShiftDown, CtrlDown };

struct CodeRange {
  int first = -1;
  int last = -1;
};

// The five key codes the user assigns, as the settings values of the same names hold them.
struct AssignedKeys {
  std::int16_t KeyAddMemo = 0;
  std::int16_t KeyRefMemo = 0;
  std::int16_t KeyViewMemo = 0;
  std::int16_t KeyViewHist = 0;
  std::int16_t KeyRefHist = 0;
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
