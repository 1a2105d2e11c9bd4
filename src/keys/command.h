#pragma once

namespace jovik {

// Every command of the program, whether a key or a menu item runs it.
enum class Command {
  None,
  Add,  // the operator keys: Evaluate with their operator
  Subtract,
  Multiply,
  Divide,
  Power,
  Remainder,
  Equals,  // Evaluate with no operator
  EnterDigit,
  EnterDecimalPoint,
  DeleteLastChar,
  ClearEntry,
  ClearCalc,
  ToggleSign,
  CopyResult,
  PasteEntry,
  ShowLastResult,       // Ctrl+Y
  ShowPrevAccumulator,  // Ctrl+Z
  StartNew,
  AddMemo,
  ClearMemo,
  SaveMemo,
  RecallMemo,  // a double-click in the memo list
  ClearHistory,
  RecallHistory,  // a double-click in the calculation history
  ToggleMemoWindow,
  ToggleHistoryWindow,
  ToggleHelpWindow,
  PopupMenu,
  ShowSettingsWindow,
  EndProgram,  // at once: nothing written, no window's close handling
  ShiftDown,
  CtrlDown,
};

// A command and its one argument: the digit of EnterDigit, the list row of a recall.
struct CommandCall {
  Command command = Command::None;
  int argument = 0;
};

}  // namespace jovik
