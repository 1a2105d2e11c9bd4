// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "core/calculator.h"

namespace jovik::testing {

class FakeClipboard : public Clipboard {
 public:
  void PutText(const std::string& utf8) override { text = utf8; }
  bool ReadText(const std::function<bool(std::string_view)>& take) override {
    take(text);
    return true;
  }
  std::string text;
};

// Records each message, and what the displays showed while the box was open.
class FakeErrorBox : public ErrorBox {
 public:
  void ShowError(const std::string& utf8Message) override {
    messages.push_back(utf8Message);
    if (display != nullptr) shownBehind.push_back(*display);
  }
  std::vector<std::string> messages;
  const Display* display = nullptr;
  std::vector<Display> shownBehind;
};

// A calculator driven the way the keys drive it.
struct CalcFixture {
  FakeClipboard clipboard;
  FakeErrorBox errorBox;
  Calculator calc{clipboard, errorBox};

  CalcFixture() { errorBox.display = &calc.display; }

  // Types a sequence: digits, ".", "+-*/^%" for the operators, "=" for Enter, "<" Backspace,
  // "~" sign change, "D" Delete, "C" clear.
  void Type(std::string_view keys) {
    for (const char k : keys) {
      switch (k) {
        case '+':
          calc.Evaluate(OpAdd);
          break;
        case '-':
          calc.Evaluate(OpSubtract);
          break;
        case '*':
          calc.Evaluate(OpMultiply);
          break;
        case '/':
          calc.Evaluate(OpDivide);
          break;
        case '^':
          calc.Evaluate(OpPower);
          break;
        case '%':
          calc.Evaluate(OpRemainder);
          break;
        case '=':
          calc.Evaluate(OpNone);
          break;
        case '.':
          calc.EnterDecimalPoint();
          break;
        case '<':
          calc.DeleteLastChar();
          break;
        case '~':
          calc.ToggleSign();
          break;
        case 'D':
          calc.ClearEntry();
          break;
        case 'C':
          calc.ClearCalc();
          break;
        default:
          calc.EnterDigit(static_cast<std::int16_t>(k - '0'));
          break;
      }
    }
  }
  const std::string& acc() const { return calc.display.keisan1; }
  const std::string& entry() const { return calc.display.keisan2; }
};

}  // namespace jovik::testing
