// SPDX-License-Identifier: MIT
#include "mainwin/dispatcher.h"

#include "keys/key_table.h"
#include "keys/virtual_key_codes.h"

namespace jovik {
Dispatcher::Dispatcher(Calculator& calc, const SettingsValues& settings, MemoSink& memoFile,
                       Form1& form1, DispatcherHost& host)
    : calc_(calc), settings_(settings), memoFile_(memoFile), form1_(form1), host_(host) {}

void Dispatcher::KeyDown(int virtualKey) {
  calc_.ResetAccumulatorColour();
  // The codes as they are now: the settings window changes them at once.
  Run(DecideKeyDown(virtualKey, calc_.state, settings_));
}

void Dispatcher::KeyUp(int virtualKey) {
  if (virtualKey == vk::kShift) calc_.state.shiftDown = false;
  if (virtualKey == vk::kCtrl) calc_.state.ctrlDown = false;
}

void Dispatcher::Run(CommandCall call) {
  Execute(call);
  // After the command, not within it: a failed evaluation's box still shows the old texts.
  form1_.Show(calc_.display);
}

void Dispatcher::Execute(CommandCall call) {
  switch (call.command) {
    case Command::None:
      break;
    case Command::Add:
      calc_.Evaluate(OpAdd);
      break;
    case Command::Subtract:
      calc_.Evaluate(OpSubtract);
      break;
    case Command::Multiply:
      calc_.Evaluate(OpMultiply);
      break;
    case Command::Divide:
      calc_.Evaluate(OpDivide);
      break;
    case Command::Power:
      calc_.Evaluate(OpPower);
      break;
    case Command::Remainder:
      calc_.Evaluate(OpRemainder);
      break;
    case Command::Equals:
      calc_.Evaluate(OpNone);
      break;
    case Command::EnterDigit:
      // The key map puts the digit itself, 0 to 9, in the argument, so the narrowing loses
      // nothing.
      calc_.EnterDigit(static_cast<std::int16_t>(call.argument));
      break;
    case Command::EnterDecimalPoint:
      calc_.EnterDecimalPoint();
      break;
    case Command::DeleteLastChar:
      calc_.DeleteLastChar();
      break;
    case Command::ClearEntry:
      calc_.ClearEntry();
      break;
    case Command::ClearCalc:
      calc_.ClearCalc();
      break;
    case Command::ToggleSign:
      calc_.ToggleSign();
      break;
    case Command::CopyResult:
      calc_.CopyResult();
      break;
    case Command::PasteEntry:
      calc_.PasteEntry();
      break;
    case Command::ShowLastResult:
      calc_.ShowLastResult();
      break;
    case Command::ShowPrevAccumulator:
      calc_.ShowPrevAccumulator();
      break;
    case Command::StartNew:
      calc_.StartNew();
      break;
    case Command::AddMemo:
      calc_.AddMemo();
      break;
    case Command::ClearMemo:
      calc_.ClearMemo();
      break;
    case Command::SaveMemo:
      calc_.SaveMemo(memoFile_);
      break;
    case Command::RecallMemo:
      // No row (-1): nothing to recall.
      if (call.argument >= 0) calc_.RecallMemo(static_cast<std::size_t>(call.argument));
      break;
    case Command::ClearHistory:
      calc_.ClearHistory();
      break;
    case Command::RecallHistory:
      // The same rule as for memos: -1 cast to an unsigned size_t would become a huge row number.
      if (call.argument >= 0) calc_.RecallHistory(static_cast<std::size_t>(call.argument));
      break;
    case Command::ToggleMemoWindow:
      host_.ToggleWindow(ToolWindowId::Memo);
      break;
    case Command::ToggleHistoryWindow:
      host_.ToggleWindow(ToolWindowId::History);
      break;
    case Command::ToggleHelpWindow:
      host_.ToggleWindow(ToolWindowId::Help);
      break;
    case Command::PopupMenu:
      host_.OpenPopupMenu();
      break;
    case Command::ShowSettingsWindow:
      host_.ShowSettingsWindow();
      break;
    case Command::EndProgram:
      // Run still uses form1_ after this returns, so the host must not destroy the window within
      // the call.
      host_.EndProgram();
      break;
    case Command::ShiftDown:
      calc_.state.shiftDown = true;
      break;
    case Command::CtrlDown:
      calc_.state.ctrlDown = true;
      break;
  }
}

}  // namespace jovik
