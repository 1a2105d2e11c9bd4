/*
 * Decides what a main-window key does by walking one ordered table from the top. The first row
 * that matches the key is final: if its Shift or Ctrl condition fails, the key does nothing. Rows
 * match either fixed codes or a code read from the settings on each call, so a changed assignment
 * applies at the next key. The modifiers come from the caller's CalcState, which this code only
 * reads.
 */
#include "mainwin/key_table.h"

namespace jovik {
namespace {

using A = KeyAction;
using C = KeyCondition;
using S = SettingsValues;

// One code is a range with equal ends; the second range keeps its -1 defaults and matches nothing.
constexpr KeyRow Code(std::int16_t code, C condition, A action) {
  return KeyRow{{{code, code}, {}}, nullptr, condition, action};
}
constexpr KeyRow Assigned(std::int16_t S::*value, A action) {
  return KeyRow{{}, value, C::None, action};
}

// Order decides clashes. An assigned key set to 67 takes C from CopyResult, even with Ctrl held,
// and one set to 49 takes the digit 1, since those rows come later; one set to 107 never gets past
// keypad +.
constexpr KeyRow kRows[] = {
    Code(107, C::None, A::Add),               // keypad +
    Code(187, C::ShiftDown, A::Add),          // ; (Shift: +)
    Code(109, C::None, A::Subtract),          // keypad -
    Code(189, C::None, A::SubtractOrEquals),  // - (Shift: =)
    Code(106, C::None, A::Multiply),          // keypad *
    Code(186, C::ShiftDown, A::Multiply),     // : (Shift: *)
    Code(111, C::None, A::Divide),            // keypad /
    Code(191, C::None, A::Divide),            // /
    Code(222, C::None, A::Power),             // ^
    Code(220, C::None, A::Remainder),         // yen
    Code(226, C::None, A::Remainder),         // backslash (ro)
    Code(13, C::None, A::Equals),             // Enter
    Code(8, C::None, A::DeleteLastChar),      // Backspace
    Code(46, C::None, A::ClearEntry),         // Delete
    Code(32, C::None, A::ClearCalc),          // Space
    Code(27, C::None, A::ClearCalc),          // Esc
    Code(40, C::None, A::ToggleSign),         // Down
    Assigned(&S::KeyViewMemo, A::ToggleMemoWindow),
    Assigned(&S::KeyViewHist, A::ToggleHistoryWindow),
    Assigned(&S::KeyAddMemo, A::AddMemo),
    Assigned(&S::KeyRefMemo, A::ClearMemo),
    Assigned(&S::KeyRefHist, A::ClearHistory),
    Code(112, C::None, A::ToggleHelpWindow),        // F1
    Code(78, C::CtrlDown, A::StartNew),             // N
    Code(67, C::CtrlDown, A::CopyResult),           // C
    Code(86, C::CtrlDown, A::PasteEntry),           // V
    Code(83, C::CtrlDown, A::SaveMemo),             // S
    Code(89, C::CtrlDown, A::ShowLastResult),       // Y
    Code(90, C::CtrlDown, A::ShowPrevAccumulator),  // Z
    Code(93, C::None, A::PopupMenu),                // Applications key
    Code(16, C::None, A::ShiftDown),
    Code(17, C::None, A::CtrlDown),
    KeyRow{{{96, 105}, {48, 57}}, nullptr, C::None, A::EnterDigit},
    KeyRow{{{110, 110}, {190, 190}}, nullptr, C::None, A::EnterDecimalPoint},
};

bool Matches(const KeyRow& row, int key, const SettingsValues& settings) {
  // Keys arrive here above 0, so a setting of 0 or less matches no key.
  if (row.assignable != nullptr) return key == settings.*row.assignable;
  for (const CodeRange& range : row.codes) {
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

std::span<const KeyRow> KeyTable() {
  return kRows;
}

KeyDecision DecideKeyDown(int key, const CalcState& state, const SettingsValues& settings) {
  if (key <= 0) return {};  // no virtual key: the key is unknown to the map
  for (const KeyRow& row : kRows) {
    if (!Matches(row, key, settings)) continue;
    // Code 187 without Shift ends here, for instance, with an empty decision.
    if (!Holds(row.condition, state)) return {};
    switch (row.action) {
      case A::SubtractOrEquals:
        return {state.shiftDown ? A::Equals : A::Subtract};
      case A::EnterDigit:
        // Keypad 101 gives 101 - 96 = 5 and main-row 53 gives 53 - 48 = 5. The row admits only 48
        // to 57 and 96 to 105, so one comparison tells them apart.
        return {A::EnterDigit, static_cast<std::int16_t>(key >= 96 ? key - 96 : key - 48)};
      default:
        return {row.action};
    }
  }
  return {};
}

}  // namespace jovik
