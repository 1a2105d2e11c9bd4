// SPDX-License-Identifier: MIT
#include "keys/key_table.h"

#include <gtest/gtest.h>

#include "keys/virtual_key_codes.h"
#include "settings/settings_values.h"

namespace jovik {
namespace {

// A row holds at most one modifier; the loop below turns it into the two flags of CalcState.
enum class Held { None, Shift, Ctrl };

struct KeyTableCase {
  const char* name;
  int virtualKey;
  Held held;
  Command command;
  // The digit for EnterDigit, so keypad 7 expects 7; the other rows expect 0.
  int argument;
};

// The keys the settings start with (M, R, H, K, I).
constexpr const AssignedKeys& kDefaults = kDefaultSettings;

TEST(KeyTableTest, TheFirstRowWithTheKeyDecides) {
  const KeyTableCase cases[] = {
      {"keypad plus", vk::kKeypadAdd, Held::None, Command::Add, 0},
      {"semicolon alone", vk::kSemicolon, Held::None, Command::None, 0},
      {"Shift+semicolon adds", vk::kSemicolon, Held::Shift, Command::Add, 0},
      {"minus", vk::kMinus, Held::None, Command::Subtract, 0},
      {"Shift+minus is equals", vk::kMinus, Held::Shift, Command::Equals, 0},
      {"Shift+colon multiplies", vk::kColon, Held::Shift, Command::Multiply, 0},
      {"yen", vk::kYen, Held::None, Command::Remainder, 0},
      {"ro", vk::kBackslash, Held::None, Command::Remainder, 0},
      {"keypad 7", vk::kKeypad0 + 7, Held::None, Command::EnterDigit, 7},
      {"main-row 0", '0', Held::None, Command::EnterDigit, 0},
      {"main-row 9 with Shift", '9', Held::Shift, Command::EnterDigit, 9},
      {"keypad decimal", vk::kKeypadDecimal, Held::None, Command::EnterDecimalPoint, 0},
      {"M notes a memo", 'M', Held::None, Command::AddMemo, 0},
      {"Ctrl+M still notes", 'M', Held::Ctrl, Command::AddMemo, 0},
      {"C alone does nothing", 'C', Held::None, Command::None, 0},
      {"Ctrl+C copies", 'C', Held::Ctrl, Command::CopyResult, 0},
      {"F1", vk::kF1, Held::None, Command::ToggleHelpWindow, 0},
      {"menu key", vk::kApplications, Held::None, Command::PopupMenu, 0},
      {"Shift", vk::kShift, Held::None, Command::ShiftDown, 0},
      {"unknown key", vk::kF1 + 1, Held::None, Command::None, 0},
      {"no virtual key", 0, Held::None, Command::None, 0},
  };
  for (const KeyTableCase& c : cases) {
    // A fresh state for each row keeps a modifier from leaking into the next one.
    CalcState state;
    state.shiftDown = c.held == Held::Shift;
    state.ctrlDown = c.held == Held::Ctrl;
    const CommandCall call = DecideKeyDown(c.virtualKey, state, kDefaults);
    EXPECT_EQ(call.command, c.command) << c.name;
    EXPECT_EQ(call.argument, c.argument) << c.name;
  }
}

// The assigned codes come after the operator and editing keys and before F1 and the Ctrl
// shortcuts, and are compared as they are at the moment of the key.
TEST(KeyTableTest, AssignedKeysTakeTheirPlaceInTheOrder) {
  const CalcState none;
  AssignedKeys keys = kDefaults;
  keys.KeyAddMemo = vk::kEnter;
  // Enter keeps its fixed meaning although a memo key is assigned to it, whereas F1 below loses
  // its help command to the assignment.
  EXPECT_EQ(DecideKeyDown(vk::kEnter, none, keys).command, Command::Equals);
  keys.KeyAddMemo = vk::kF1;
  EXPECT_EQ(DecideKeyDown(vk::kF1, none, keys).command, Command::AddMemo);
  keys.KeyAddMemo = 'Z';
  EXPECT_EQ(DecideKeyDown('Z', none, keys).command, Command::AddMemo);
  // M had its command only through the default code 77, so it does nothing once that assignment
  // has moved to Z.
  EXPECT_EQ(DecideKeyDown('M', none, keys).command, Command::None);
  keys.KeyRefHist = 'H';  // the memo window's key comes first
  EXPECT_EQ(DecideKeyDown('H', none, keys).command, Command::ToggleMemoWindow);
}

}  // namespace
}  // namespace jovik
