// SPDX-License-Identifier: MIT
#include "keys/key_table.h"

#include "keys/virtual_key_codes.h"

namespace jovik {
namespace {

constexpr KeyRow Code(int code, KeyCondition condition, Command command) {
  return KeyRow{{{code, code}, {}}, nullptr, condition, command};
}
constexpr KeyRow Assigned(std::int16_t AssignedKeys::*value, Command command) {
  return KeyRow{{}, value, KeyCondition::None, command};
}

// In the order in which a key is compared.
constexpr KeyRow kRows[] = {
    Code(vk::kKeypadAdd, KeyCondition::None, Command::Add),
    Code(vk::kSemicolon, KeyCondition::ShiftDown, Command::Add),  // Shift: +
    Code(vk::kKeypadSubtract, KeyCondition::None, Command::Subtract),
    KeyRow{{{vk::kMinus, vk::kMinus}, {}},
           nullptr,
           KeyCondition::None,
           Command::Subtract,
           Command::Equals},  // Shift: =
    Code(vk::kKeypadMultiply, KeyCondition::None, Command::Multiply),
    Code(vk::kColon, KeyCondition::ShiftDown, Command::Multiply),  // Shift: *
    Code(vk::kKeypadDivide, KeyCondition::None, Command::Divide),
    Code(vk::kSlash, KeyCondition::None, Command::Divide),
    Code(vk::kCaret, KeyCondition::None, Command::Power),
    Code(vk::kYen, KeyCondition::None, Command::Remainder),
    Code(vk::kBackslash, KeyCondition::None, Command::Remainder),
    Code(vk::kEnter, KeyCondition::None, Command::Equals),
    Code(vk::kBackspace, KeyCondition::None, Command::DeleteLastChar),
    Code(vk::kDelete, KeyCondition::None, Command::ClearEntry),
    Code(vk::kSpace, KeyCondition::None, Command::ClearCalc),
    Code(vk::kEscape, KeyCondition::None, Command::ClearCalc),
    Code(vk::kDown, KeyCondition::None, Command::ToggleSign),
    Assigned(&AssignedKeys::KeyViewMemo, Command::ToggleMemoWindow),
    Assigned(&AssignedKeys::KeyViewHist, Command::ToggleHistoryWindow),
    Assigned(&AssignedKeys::KeyAddMemo, Command::AddMemo),
    Assigned(&AssignedKeys::KeyRefMemo, Command::ClearMemo),
    Assigned(&AssignedKeys::KeyRefHist, Command::ClearHistory),
    Code(vk::kF1, KeyCondition::None, Command::ToggleHelpWindow),
    Code('N', KeyCondition::CtrlDown, Command::StartNew),
    Code('C', KeyCondition::CtrlDown, Command::CopyResult),
    Code('V', KeyCondition::CtrlDown, Command::PasteEntry),
    Code('S', KeyCondition::CtrlDown, Command::SaveMemo),
    Code('Y', KeyCondition::CtrlDown, Command::ShowLastResult),
    Code('Z', KeyCondition::CtrlDown, Command::ShowPrevAccumulator),
    Code(vk::kApplications, KeyCondition::None, Command::PopupMenu),
    Code(vk::kShift, KeyCondition::None, Command::ShiftDown),
    Code(vk::kCtrl, KeyCondition::None, Command::CtrlDown),
    KeyRow{{{vk::kKeypad0, vk::kKeypad0 + 9}, {'0', '9'}},
           nullptr,
           KeyCondition::None,
           Command::EnterDigit},
    KeyRow{{{vk::kKeypadDecimal, vk::kKeypadDecimal}, {vk::kPeriod, vk::kPeriod}},
           nullptr,
           KeyCondition::None,
           Command::EnterDecimalPoint},
};

bool Matches(const KeyRow& row, int key, const AssignedKeys& assigned) {
  if (row.assignable != nullptr) return key == assigned.*row.assignable;
  for (const CodeRange& range : row.codes) {
    // An unfilled second range is -1..-1, and the test on first keeps it from matching.
    if (key >= range.first && key <= range.last && range.first >= 0) return true;
  }
  return false;
}

bool Holds(KeyCondition condition, const CalcState& state) {
  switch (condition) {
    case KeyCondition::None:
      return true;
    case KeyCondition::ShiftDown:
      return state.shiftDown;
    case KeyCondition::CtrlDown:
      return state.ctrlDown;
  }
  return false;
}

}  // namespace

CommandCall DecideKeyDown(int key, const CalcState& state, const AssignedKeys& assigned) {
  if (key <= 0) return {};  // no virtual key: the key is unknown to the map
  for (const KeyRow& row : kRows) {
    if (!Matches(row, key, assigned)) continue;
    if (!Holds(row.condition, state)) return {};
    if (row.command == Command::EnterDigit) {
      return {Command::EnterDigit, key >= vk::kKeypad0 ? key - vk::kKeypad0 : key - '0'};
    }
    if (state.shiftDown && row.withShift != Command::None) return {row.withShift};
    return {row.command};
  }
  return {};
}

}  // namespace jovik
