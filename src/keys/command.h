// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <iterator>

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

// Every command by name, in the enum's order (for tests and messages); the check below fails
// the build when a command is added to the enum but not here, or the order differs.
struct CommandName {
  Command command;
  const char* name;
};
inline constexpr CommandName kCommandNames[] = {
    {Command::None, "None"},
    {Command::Add, "Add"},
    {Command::Subtract, "Subtract"},
    {Command::Multiply, "Multiply"},
    {Command::Divide, "Divide"},
    {Command::Power, "Power"},
    {Command::Remainder, "Remainder"},
    {Command::Equals, "Equals"},
    {Command::EnterDigit, "EnterDigit"},
    {Command::EnterDecimalPoint, "EnterDecimalPoint"},
    {Command::DeleteLastChar, "DeleteLastChar"},
    {Command::ClearEntry, "ClearEntry"},
    {Command::ClearCalc, "ClearCalc"},
    {Command::ToggleSign, "ToggleSign"},
    {Command::CopyResult, "CopyResult"},
    {Command::PasteEntry, "PasteEntry"},
    {Command::ShowLastResult, "ShowLastResult"},
    {Command::ShowPrevAccumulator, "ShowPrevAccumulator"},
    {Command::StartNew, "StartNew"},
    {Command::AddMemo, "AddMemo"},
    {Command::ClearMemo, "ClearMemo"},
    {Command::SaveMemo, "SaveMemo"},
    {Command::RecallMemo, "RecallMemo"},
    {Command::ClearHistory, "ClearHistory"},
    {Command::RecallHistory, "RecallHistory"},
    {Command::ToggleMemoWindow, "ToggleMemoWindow"},
    {Command::ToggleHistoryWindow, "ToggleHistoryWindow"},
    {Command::ToggleHelpWindow, "ToggleHelpWindow"},
    {Command::PopupMenu, "PopupMenu"},
    {Command::ShowSettingsWindow, "ShowSettingsWindow"},
    {Command::EndProgram, "EndProgram"},
    {Command::ShiftDown, "ShiftDown"},
    {Command::CtrlDown, "CtrlDown"},
};

constexpr bool CommandNamesFollowTheEnum() {
  for (std::size_t i = 0; i < std::size(kCommandNames); ++i) {
    if (static_cast<std::size_t>(kCommandNames[i].command) != i) return false;
  }
  return static_cast<std::size_t>(Command::CtrlDown) + 1 == std::size(kCommandNames);
}
static_assert(CommandNamesFollowTheEnum());

// A command and its one argument: the digit of EnterDigit, the list row of a recall.
struct CommandCall {
  Command command = Command::None;
  int argument = 0;
};

}  // namespace jovik
