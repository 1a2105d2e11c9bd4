// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/calc_state.h"
#include "core/operator_code.h"
#include "core/ports.h"
#include "core/text_list.h"

namespace jovik {

enum class AccumulatorColour { LightGreen, Pink, LightCyan };

// What the main window shows; the window only copies these onto its labels and title.
struct Display {
  std::string keisan1 = "0";    // accumulator
  std::string keisan2 = "0";    // entry
  std::string lblEnzanshi;      // pending operator's symbol
  std::string title = "Jovik";  // the main window's caption, with the memos newest first
  // Counts the changes of the title, so the window need not compare a long title at every key.
  std::uint64_t titleRevision = 0;
  AccumulatorColour keisan1Colour = AccumulatorColour::LightGreen;
};

// Appends one line to the memo file; false when nothing was written.
class MemoSink {
 public:
  virtual ~MemoSink() = default;
  virtual bool AppendLine(const std::string& utf8Line) = 0;
};

// One line of the calculation history from the display texts of the accumulator, the entry
// and the rounded result. Texts, not numbers: Evaluate has written them already for the sum
// and the labels, and writing each number a second time costs half an evaluation again.
std::string HistoryLine(std::string_view acc, std::string_view entry, OperatorCode op,
                        std::string_view result);

// floor(r * 1e15 + 0.5) / 1e15; values too large for the product are whole numbers and stay.
double RoundTo15Places(double r);

class Calculator {
 public:
  static constexpr std::int32_t kHistoryCapacity = 32768;
  static constexpr std::int16_t kMemoCapacity = 32767;

  Calculator(Clipboard& clipboard, ErrorBox& errorBox);

  void Evaluate(OperatorCode op);
  void ClearCalc();
  void EnterDigit(std::int16_t digit);
  void EnterDecimalPoint();
  void DeleteLastChar();
  void ToggleSign();
  void ClearEntry();
  void CopyResult();
  void PasteEntry();
  void ShowLastResult();       // Ctrl+Y
  void ShowPrevAccumulator();  // Ctrl+Z

  void ClearHistory();
  void RecallHistory(std::size_t index);

  void AddMemo();
  void ClearMemo();
  void SaveMemo(MemoSink& file);
  void RecallMemo(std::size_t index);
  std::string MemoLine() const;

  void StartNew();
  // Every key-down in the main window restores the normal colour first.
  void ResetAccumulatorColour() { display.keisan1Colour = AccumulatorColour::LightGreen; }

  CalcState state;
  Display display;
  TextList history;  // lstKeisan
  TextList memos;    // lstMemo

 private:
  void FailEvaluation();

  Clipboard& clipboard_;
  ErrorBox& errorBox_;
};

}  // namespace jovik
