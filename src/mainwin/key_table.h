#pragma once

#include <cstdint>
#include <span>

#include "core/calc_state.h"
#include "settings/settings_values.h"

namespace jovik {

enum class KeyAction {
  None,
  Add,
  Subtract,
  SubtractOrEquals,  // the minus key: equals while Shift is held
  Multiply,
  Divide,
  Power,
  Remainder,
  Equals,
  DeleteLastChar,
  ClearEntry,
  ClearCalc,
  ToggleSign,
  ToggleMemoWindow,
  ToggleHistoryWindow,
  AddMemo,
  ClearMemo,
  ClearHistory,
  ToggleHelpWindow,
  StartNew,
  CopyResult,
  PasteEntry,
  SaveMemo,
  ShowLastResult,
  ShowPrevAccumulator,
  PopupMenu,
  ShiftDown,
  CtrlDown,
  EnterDigit,
  EnterDecimalPoint,
};

enum class KeyCondition { None, ShiftDown, CtrlDown };

struct CodeRange {
  std::int16_t first = -1;
  std::int16_t last = -1;
};

// A row matches a fixed code range (up to two) or the code held in one of the settings values.
struct KeyRow {
  CodeRange codes[2];
  std::int16_t SettingsValues::*assignable = nullptr;
  KeyCondition condition = KeyCondition::None;
  KeyAction action = KeyAction::None;
};

// The main window's keyboard map, in the order in which a key is compared.
std::span<const KeyRow> KeyTable();

struct KeyDecision {
  KeyAction action = KeyAction::None;
  std::int16_t digit = 0;  // for EnterDigit
};

// The first row whose code equals the key decides, whether or not its condition holds.
KeyDecision DecideKeyDown(int virtualKey, const CalcState& state, const SettingsValues& settings);

}  // namespace jovik
