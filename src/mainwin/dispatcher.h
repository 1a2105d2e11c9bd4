// SPDX-License-Identifier: MIT
#pragma once

#include "core/calculator.h"
#include "keys/command.h"
#include "mainwin/form1.h"
#include "settings/settings_values.h"

namespace jovik {

enum class ToolWindowId { Memo, History, Help };  // Form2, Form3, Form4

// What a command needs beyond the calculator: the windows the application object owns, and
// the end of the program.
class DispatcherHost {
 public:
  virtual ~DispatcherHost() = default;
  virtual void ToggleWindow(ToolWindowId window) = 0;
  virtual void OpenPopupMenu() = 0;
  virtual void ShowSettingsWindow() = 0;
  virtual void EndProgram() = 0;
};

// Runs every command, from a key, the menu or a list, and then shows the calculator's display
// in the main window: no command can forget to.
class Dispatcher {
 public:
  Dispatcher(Calculator& calc, const SettingsValues& settings, MemoSink& memoFile, Form1& form1,
             DispatcherHost& host);

  // The main window's key-down: the accumulator's normal colour, then the key's command.
  void KeyDown(int virtualKey);
  // Only the modifier flags follow key-ups; nothing is shown differently.
  void KeyUp(int virtualKey);
  void Run(CommandCall call);

 private:
  void Execute(CommandCall call);

  Calculator& calc_;
  const SettingsValues& settings_;
  MemoSink& memoFile_;
  Form1& form1_;
  DispatcherHost& host_;
};

}  // namespace jovik
