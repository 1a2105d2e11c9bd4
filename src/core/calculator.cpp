// SPDX-License-Identifier: MIT
#include "core/calculator.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "core/num_text.h"

namespace jovik {
namespace {

constexpr char kErrorMessage[] = "\u30A8\u30E9\u30FC\u767A\u751F";  // エラー発生
constexpr char kTitle[] = "Jovik";
constexpr std::size_t kTitleLength = sizeof kTitle - 1;
constexpr std::size_t kEntryLimit = 16;

// Nearest 32-bit integer, halves to the even neighbour; nothing when it does not fit.
std::optional<std::int32_t> ToInt32(double x) {
  const double r = std::nearbyint(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
  return static_cast<std::int32_t>(r);
}

std::vector<std::string_view> SplitAtSpaces(std::string_view line) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t space = line.find(' ', start);
    parts.push_back(line.substr(start, space - start));
    if (space == std::string_view::npos) return parts;
    start = space + 1;
  }
}

// The entry as a number: a text that Backspace cut into its exponent ("1E+") counts by the
// number it starts with, so the digit limit and the sign change still have a value to use.
double EntryValue(const std::string& entry) {
  const std::optional<double> whole = NumOf(entry);
  return whole ? *whole : ValOf(entry);
}

}  // namespace

std::string HistoryLine(std::string_view acc, std::string_view entry, OperatorCode op,
                        std::string_view result) {
  const std::string_view symbol = SymbolOf(op);
  std::string line;
  line.reserve(acc.size() + symbol.size() + entry.size() + result.size() + 5);
  line.append(acc).append(1, ' ').append(symbol).append(1, ' ');
  line.append(entry).append(" = ").append(result);
  return line;
}

double RoundTo15Places(double r) {
  constexpr double kScale = 1e15;
  if (!(std::fabs(r) < DBL_MAX / kScale)) return r;
  return std::floor(r * kScale + 0.5) / kScale;
}

Calculator::Calculator(Clipboard& clipboard, ErrorBox& errorBox)
    : clipboard_(clipboard), errorBox_(errorBox) {}

void Calculator::Evaluate(OperatorCode op) {
  // No display text changes before the end, so a failure leaves the old texts until the reset.
  const double a = ValOf(display.keisan1);
  const double e = ValOf(display.keisan2);
  state.prevAccumulator = a;
  double r = a;
  // The operands' display texts serve the sum and the history line alike.
  std::string textA, textE;
  const auto texts = [&] {
    if (textA.empty()) {
      textA = NumText(a);
      textE = NumText(e);
    }
  };
  if (e == 0) {
    state.addHistory = false;
  } else {
    switch (state.pendingOp) {
      case OpAdd:
        texts();
        r = ValOf(textA) + ValOf(textE);
        break;
      case OpSubtract:
        texts();
        r = ValOf(textA) - ValOf(textE);
        break;
      case OpMultiply:
        r = a * e;
        break;
      case OpDivide:
        r = a / e;
        break;
      case OpPower:
        if ((a < 0 && e != std::floor(e)) || (a == 0 && e < 0)) return FailEvaluation();
        r = std::pow(a, e);
        break;
      case OpRemainder: {
        const auto dividend = ToInt32(a);
        const auto divisor = ToInt32(e);
        if (!dividend || !divisor || *divisor == 0 || (*dividend == INT32_MIN && *divisor == -1)) {
          return FailEvaluation();
        }
        r = *dividend % *divisor;
        break;
      }
      default:  // no operator pending: the entry becomes the accumulator
        r = e;
        break;
    }
    if (!std::isfinite(r)) return FailEvaluation();
    state.addHistory = state.pendingOp >= OpAdd && state.pendingOp <= OpRemainder;
  }
  r = RoundTo15Places(r);
  state.lastResult = r;
  std::string textR = NumText(r);
  if (state.addHistory) {
    if (state.historyCount >= kHistoryCapacity) return FailEvaluation();
    texts();
    history.Append(HistoryLine(textA, textE, state.pendingOp, textR));
    ++state.historyCount;
  }
  state.pendingOp = op;
  display.keisan1 = std::move(textR);
  display.keisan2 = "0";
  state.decimalEntered = false;
  display.lblEnzanshi = SymbolOf(op);
}

void Calculator::FailEvaluation() {
  errorBox_.ShowError(kErrorMessage);
  ClearCalc();
}

void Calculator::ClearCalc() {
  display.keisan1 = "0";
  display.keisan2 = "0";
  state.pendingOp = OpNone;
  display.lblEnzanshi.clear();
  state.decimalEntered = false;
}

void Calculator::EnterDigit(std::int16_t digit) {
  if (digit < 0 || digit > 9) return;
  const std::string& entry = display.keisan2;
  const double current = EntryValue(entry);
  if (current > 1e14 || current < -1e14) return;
  std::string typed = entry;
  typed += static_cast<char>('0' + digit);
  // A digit that would carry the exponent past the double range is refused like one past 15.
  if (ReadNumber(typed).isOutOfRange) return;
  std::string next;
  if (state.decimalEntered) {
    next = std::move(typed);
    if (next.size() > kEntryLimit) next.resize(kEntryLimit);
  } else {
    next = NumText(ValOf(typed));
    // Cutting an exponent form would change the number (1.00000000000001E+15 would become
    // 1.00000000000001), so a digit whose number does not fit is refused instead.
    if (next.size() > kEntryLimit) return;
  }
  display.keisan2 = std::move(next);
}

void Calculator::EnterDecimalPoint() {
  if (state.decimalEntered) return;
  state.decimalEntered = true;
  display.keisan2 += '.';
}

void Calculator::DeleteLastChar() {
  std::string& entry = display.keisan2;
  if (!entry.empty() && entry.back() == '.') state.decimalEntered = false;
  if (!entry.empty()) entry.pop_back();
  if (entry.empty()) entry = "0";
  if (entry == "-") entry = "-0";
}

void Calculator::ToggleSign() {
  std::string& entry = display.keisan2;
  if (entry == "0") {
    entry = "-0";
  } else if (entry == "-0") {
    entry = "0";
  } else {
    entry = NumText(-EntryValue(entry));
  }
}

void Calculator::ClearEntry() {
  display.keisan2 = "0";
}

void Calculator::CopyResult() {
  clipboard_.PutText(display.keisan1);
  display.keisan1Colour = AccumulatorColour::Pink;
}

void Calculator::PasteEntry() {
  // Only the number at the start counts: reading stops where it ends.
  NumberScanner scanner;
  const bool isRead =
      clipboard_.ReadText([&scanner](std::string_view piece) { return scanner.Feed(piece); });
  const double x = isRead ? scanner.Reading().value : 0;
  display.keisan2 = NumText(x);
  if (x != std::floor(x)) state.decimalEntered = true;
}

void Calculator::ShowLastResult() {
  ClearCalc();
  display.keisan1 = NumText(state.lastResult);
}

void Calculator::ShowPrevAccumulator() {
  ClearCalc();
  display.keisan1 = NumText(state.prevAccumulator);
}

void Calculator::ClearHistory() {
  history.Clear();
  state.historyCount = 0;
}

void Calculator::RecallHistory(std::size_t index) {
  if (index >= history.size()) return;
  const std::vector<std::string_view> parts = SplitAtSpaces(history.at(index));
  if (parts.size() < 3) return;
  for (int code = OpAdd; code <= OpRemainder; ++code) {
    if (parts[1] == SymbolOf(static_cast<OperatorCode>(code))) {
      state.pendingOp = static_cast<OperatorCode>(code);
      break;
    }
  }
  display.keisan1 = NumText(ValOf(parts[0]));
  display.keisan2 = NumText(ValOf(parts[2]));
  display.lblEnzanshi = std::string(parts[1]);
}

void Calculator::AddMemo() {
  // The count is 16-bit: a note beyond it is refused, keeping list, count and title in step.
  if (state.memoCount >= kMemoCapacity) return;
  const std::string memo = display.keisan1;
  memos.Append(memo);
  ++state.memoCount;
  std::string title = kTitle;
  title.append(" [").append(memo).append("]");
  if (display.title.size() > kTitleLength) title.append(display.title, kTitleLength);
  display.title = std::move(title);
  ++display.titleRevision;
}

void Calculator::ClearMemo() {
  display.title = kTitle;
  ++display.titleRevision;
  memos.Clear();
  state.memoCount = 0;
}

std::string Calculator::MemoLine() const {
  std::string line;
  for (std::size_t i = static_cast<std::size_t>(state.memoCount); i-- > 0;) {
    line += '[';
    line += memos.at(i);
    line += "] ";
  }
  return line;
}

void Calculator::SaveMemo(MemoSink& file) {
  if (state.memoCount == 0) return;
  if (file.AppendLine(MemoLine())) display.keisan1Colour = AccumulatorColour::LightCyan;
}

void Calculator::RecallMemo(std::size_t index) {
  if (index >= memos.size()) return;
  display.keisan2 = std::string(memos.at(index));
}

void Calculator::StartNew() {
  ClearCalc();
  ClearMemo();
  ClearHistory();
}

}  // namespace jovik
