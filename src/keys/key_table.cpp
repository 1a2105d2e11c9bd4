/*
 * Turns a virtual-key number into a command by walking one table from the top and stopping at the
 * first row that matches the key. Row order is therefore part of the behaviour: an assigned key
 * equal to 'C' hides Ctrl+C further down, while one equal to Enter is never reached.
 */
#include "keys/key_table.h"

#include "keys/virtual_key_codes.h"

namespace jovik {
namespace {

using C = KeyCondition;
using Cmd = Command;
using A = AssignedKeys;

constexpr KeyRow Code(int code, C condition, Cmd command) {
  return KeyRow{{{code, code}, {}}, nullptr, condition, command};
}
// Holds a pointer to a member, not a key number, so the table stays constant and the current
// assignment is read at every lookup.
constexpr KeyRow Assigned(std::int16_t A::*value, Cmd command) {
  return KeyRow{{}, value, C::None, command};
}

// In the order in which a key is compared.
constexpr KeyRow kRows[] = {
    Code(vk::kKeypadAdd, C::None, Cmd::Add),
    Code(vk::kSemicolon, C::ShiftDown, Cmd::Add),  // Shift: +
    Code(vk::kKeypadSubtract, C::None, Cmd::Subtract),
    KeyRow{
        {{vk::kMinus, vk::kMinus}, {}}, nullptr, C::None, Cmd::Subtract, Cmd::Equals},  // Shift: =
    Code(vk::kKeypadMultiply, C::None, Cmd::Multiply),
    Code(vk::kColon, C::ShiftDown, Cmd::Multiply),  // Shift: *
    Code(vk::kKeypadDivide, C::None, Cmd::Divide),
    Code(vk::kSlash, C::None, Cmd::Divide),
    Code(vk::kCaret, C::None, Cmd::Power),
    Code(vk::kYen, C::None, Cmd::Remainder),
    Code(vk::kBackslash, C::None, Cmd::Remainder),
    Code(vk::kEnter, C::None, Cmd::Equals),
    Code(vk::kBackspace, C::None, Cmd::DeleteLastChar),
    Code(vk::kDelete, C::None, Cmd::ClearEntry),
    Code(vk::kSpace, C::None, Cmd::ClearCalc),
    Code(vk::kEscape, C::None, Cmd::ClearCalc),
    Code(vk::kDown, C::None, Cmd::ToggleSign),
    Assigned(&A::KeyViewMemo, Cmd::ToggleMemoWindow),
    Assigned(&A::KeyViewHist, Cmd::ToggleHistoryWindow),
    Assigned(&A::KeyAddMemo, Cmd::AddMemo),
    Assigned(&A::KeyRefMemo, Cmd::ClearMemo),
    Assigned(&A::KeyRefHist, Cmd::ClearHistory),
    Code(vk::kF1, C::None, Cmd::ToggleHelpWindow),
    Code('N', C::CtrlDown, Cmd::StartNew),
    Code('C', C::CtrlDown, Cmd::CopyResult),
    Code('V', C::CtrlDown, Cmd::PasteEntry),
    Code('S', C::CtrlDown, Cmd::SaveMemo),
    Code('Y', C::CtrlDown, Cmd::ShowLastResult),
    Code('Z', C::CtrlDown, Cmd::ShowPrevAccumulator),
    Code(vk::kApplications, C::None, Cmd::PopupMenu),
    Code(vk::kShift, C::None, Cmd::ShiftDown),
    Code(vk::kCtrl, C::None, Cmd::CtrlDown),
    KeyRow{{{vk::kKeypad0, vk::kKeypad0 + 9}, {'0', '9'}}, nullptr, C::None, Cmd::EnterDigit},
    KeyRow{{{vk::kKeypadDecimal, vk::kKeypadDecimal}, {vk::kPeriod, vk::kPeriod}},
           nullptr,
           C::None,
           Cmd::EnterDecimalPoint},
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
    case C::None:
      return true;
    case C::ShiftDown:
      return state.shiftDown;
    case C::CtrlDown:
      return state.ctrlDown;
  }
  return false;
}

}  // namespace

CommandCall DecideKeyDown(int key, const CalcState& state, const AssignedKeys& assigned) {
  // Also keeps an assigned code of 0 from matching.
  if (key <= 0) return {};  // no virtual key: the key is unknown to the map
  for (const KeyRow& row : kRows) {
    if (!Matches(row, key, assigned)) continue;
    // A failed condition ends the search: ";" without Shift gives no command, even if an assigned
    // row further down holds the same code.
    if (!Holds(row.condition, state)) return {};
    if (row.command == Cmd::EnterDigit) {
      // Main-row digits are 48 to 57, below the keypad's 96 to 105, so one comparison separates
      // them: 101 and 53 both give 5.
      return {Cmd::EnterDigit, key >= vk::kKeypad0 ? key - vk::kKeypad0 : key - '0'};
    }
    // Other rows ignore Shift here; "-" gives Subtract, and Equals with Shift held.
    if (state.shiftDown && row.withShift != Cmd::None) return {row.withShift};
    return {row.command};
  }
  return {};
}

}  // namespace jovik
