// SPDX-License-Identifier: MIT
// The bytes are the clipboard's text: paste it, then play a few keys on the result.
//
// Layout: when the last byte has its high bit set, its low four bits count the key bytes just
// before it and the rest is the clipboard; otherwise all of it is the clipboard, so plain text
// seeds paste as they are. A key byte k: k % 16 of 0-9 a digit, 10 the point, 11 Backspace,
// 12 the sign, 13 Evaluate with operator (k / 16) % 7, 14 paste again, 15 Delete.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/calculator.h"
#include "core/num_text.h"
#include "number_grammar.h"

namespace {

class FixedClipboard : public jovik::Clipboard {
 public:
  explicit FixedClipboard(std::string text) : text_(std::move(text)) {}
  void PutText(const std::string& utf8) override { text_ = utf8; }
  bool ReadText(const std::function<bool(std::string_view)>& take) override {
    take(text_);
    return true;
  }

 private:
  std::string text_;
};

class CountingErrorBox : public jovik::ErrorBox {
 public:
  void ShowError(const std::string&) override { ++shown; }
  int shown = 0;
};

const char* step = "start";
std::string entryBefore;  // the entry when the step began, for the report

[[noreturn]] void Fail(const char* what, const jovik::Calculator& calc) {
  std::fprintf(stderr, "property broken after %s: %s: entry [%s] -> [%s], accumulator [%s]\n", step,
               what, entryBefore.c_str(), calc.display.keisan2.c_str(),
               calc.display.keisan1.c_str());
  __builtin_trap();
}

void Require(bool ok, const char* what, const jovik::Calculator& calc) {
  if (!ok) Fail(what, calc);
}

// Set once the entry has shown an exponent form: from there the steps can build texts that only
// ValOf reads ("1E+20" and the point give "1E+20."; Backspace into the exponent, a digit and
// the point give "1.23."), otherwise every entry is a whole number text.
bool exponentSeen = false;

// Holds after every step, whatever the step was.
void CheckInvariants(const jovik::Calculator& calc) {
  const std::string& entry = calc.display.keisan2;
  const std::string& acc = calc.display.keisan1;
  Require(!entry.empty(), "entry empty", calc);
  Require(entry.size() <= 26, "entry longer than any step can make it", calc);
  Require(fuzzcheck::HasOnlyNumberChars(entry), "entry holds a stray character", calc);
  Require(!fuzzcheck::LeadingNumber(entry).empty(), "entry does not begin with a number", calc);
  Require(std::isfinite(jovik::ValOf(entry)), "entry not finite", calc);
  if (entry.find('E') != std::string::npos) exponentSeen = true;
  const std::optional<double> entryValue = jovik::NumOf(entry);
  Require(entryValue.has_value() || exponentSeen, "entry is no number text", calc);
  if (entryValue) Require(std::isfinite(*entryValue), "entry not finite", calc);

  const std::optional<double> accValue = jovik::NumOf(acc);
  Require(accValue.has_value(), "accumulator is no number text", calc);
  Require(std::isfinite(*accValue), "accumulator not finite", calc);
  Require(jovik::NumText(*accValue) == acc, "accumulator is not a display text", calc);

  Require(calc.state.pendingOp >= jovik::OpNone && calc.state.pendingOp <= jovik::OpRemainder,
          "pending operator out of range", calc);
  Require(calc.display.lblEnzanshi == jovik::SymbolOf(calc.state.pendingOp),
          "operator label does not show the pending operator", calc);
}

void Paste(jovik::Calculator& calc, const std::string& clip) {
  step = "paste";
  const bool pointBefore = calc.state.decimalEntered;
  calc.PasteEntry();
  const double x = jovik::ValOf(clip);
  Require(calc.display.keisan2 == jovik::NumText(x), "paste is not NumText(ValOf(clipboard))",
          calc);
  const bool pointWanted = x != std::floor(x) || pointBefore;
  Require(calc.state.decimalEntered == pointWanted, "paste set decimalEntered wrongly", calc);
}

void Digit(jovik::Calculator& calc, int digit) {
  step = "digit";
  const std::string before = calc.display.keisan2;
  const bool hadPoint = calc.state.decimalEntered;
  calc.EnterDigit(static_cast<std::int16_t>(digit));
  const std::string& after = calc.display.keisan2;
  Require(calc.state.decimalEntered == hadPoint, "digit changed decimalEntered", calc);
  const std::optional<double> v = jovik::NumOf(before);
  if (v && (*v > 1e14 || *v < -1e14)) {
    Require(after == before, "digit taken beyond 10^14", calc);
    return;
  }
  if (!v || before.find('E') != std::string::npos) {
    // Left open for such entries, as long as the entry stays bounded.
    Require(after == before || after.size() <= 16, "digit left the entry above 16 characters",
            calc);
    return;
  }
  const std::string typed = before + static_cast<char>('0' + digit);
  const std::string rebuilt = hadPoint ? typed : jovik::NumText(jovik::ValOf(typed));
  // Cutting a rebuilt text can change its number (1.00000000000001E+15 to 1.00000000000001),
  // so refusing such a digit is as good as cutting.
  const bool mayRefuse = !hadPoint && rebuilt.size() > 16;
  Require(after == rebuilt.substr(0, 16) || (mayRefuse && after == before),
          "digit gave the wrong entry", calc);
}

void Point(jovik::Calculator& calc) {
  step = "point";
  const std::string before = calc.display.keisan2;
  const bool hadPoint = calc.state.decimalEntered;
  calc.EnterDecimalPoint();
  Require(calc.state.decimalEntered, "point left decimalEntered False", calc);
  Require(calc.display.keisan2 == (hadPoint ? before : before + "."), "point gave the wrong entry",
          calc);
}

void Backspace(jovik::Calculator& calc) {
  step = "backspace";
  std::string wanted = calc.display.keisan2;
  const bool cutsPoint = !wanted.empty() && wanted.back() == '.';
  const bool pointWanted = !cutsPoint && calc.state.decimalEntered;
  if (!wanted.empty()) wanted.pop_back();
  if (wanted.empty()) wanted = "0";
  if (wanted == "-") wanted = "-0";
  calc.DeleteLastChar();
  Require(calc.display.keisan2 == wanted, "backspace gave the wrong entry", calc);
  Require(calc.state.decimalEntered == pointWanted, "backspace set decimalEntered wrongly", calc);
}

void Sign(jovik::Calculator& calc) {
  step = "sign";
  const std::string before = calc.display.keisan2;
  const bool point = calc.state.decimalEntered;
  calc.ToggleSign();
  const std::string& after = calc.display.keisan2;
  Require(calc.state.decimalEntered == point, "sign changed decimalEntered", calc);
  if (before == "0") {
    Require(after == "-0", "sign of \"0\" is not \"-0\"", calc);
  } else if (before == "-0") {
    Require(after == "0", "sign of \"-0\" is not \"0\"", calc);
  } else if (const std::optional<double> v = jovik::NumOf(before)) {
    Require(after == jovik::NumText(-*v), "sign is not NumText(-NumOf(entry))", calc);
  }
}

// The result the pending operator should give, or nothing where the evaluation must fail.
std::optional<double> Expected(jovik::OperatorCode pending, double a, double e) {
  if (e == 0) return a;  // the entry counts as not given
  const auto shown = [](double v) { return jovik::ValOf(jovik::NumText(v)); };
  double r = 0;
  switch (pending) {
    case jovik::OpAdd:
      r = shown(a) + shown(e);
      break;
    case jovik::OpSubtract:
      r = shown(a) - shown(e);
      break;
    case jovik::OpMultiply:
      r = a * e;
      break;
    case jovik::OpDivide:
      r = a / e;
      break;
    case jovik::OpPower:
      if ((a < 0 && e != std::trunc(e)) || (a == 0 && e < 0)) return std::nullopt;
      r = std::pow(a, e);
      break;
    case jovik::OpRemainder: {
      const double x = std::rint(a);  // halves to even in the default rounding mode
      const double y = std::rint(e);
      const auto fits = [](double v) { return v >= -2147483648.0 && v <= 2147483647.0; };
      if (!fits(x) || !fits(y) || y == 0 || (x == -2147483648.0 && y == -1)) return std::nullopt;
      r = static_cast<double>(static_cast<std::int64_t>(x) % static_cast<std::int64_t>(y));
      break;
    }
    default:
      r = e;
      break;
  }
  if (!std::isfinite(r)) return std::nullopt;
  return r;
}

double Round15(double r) {
  // Where the product would leave the double range the value is a whole number and stays.
  if (!(std::fabs(r) < DBL_MAX / 1e15)) return r;
  return std::floor(r * 1e15 + 0.5) / 1e15;
}

void Evaluate(jovik::Calculator& calc, jovik::OperatorCode op, const CountingErrorBox& box) {
  step = "evaluate";
  const double a = jovik::ValOf(calc.display.keisan1);
  const double e = jovik::ValOf(calc.display.keisan2);
  const jovik::OperatorCode pending = calc.state.pendingOp;
  const std::size_t lines = calc.history.size();
  const int shownBefore = box.shown;
  calc.Evaluate(op);
  const bool failed = box.shown != shownBefore;
  Require(box.shown - shownBefore <= 1, "more than one error box for one evaluation", calc);
  Require(calc.display.keisan2 == "0", "evaluate left the entry", calc);
  Require(!calc.state.decimalEntered, "evaluate left decimalEntered", calc);
  Require(calc.state.pendingOp == (failed ? jovik::OpNone : op), "evaluate pending operator", calc);
  Require(calc.state.prevAccumulator == a, "evaluate did not keep the accumulator for Ctrl+Z",
          calc);

  const std::optional<double> r = Expected(pending, a, e);
  Require(failed == !r.has_value(), failed ? "evaluation failed" : "evaluation did not fail", calc);
  if (failed) {
    Require(calc.display.keisan1 == "0", "failed evaluation kept the accumulator", calc);
    Require(calc.history.size() == lines, "failed evaluation wrote history", calc);
    return;
  }
  Require(calc.display.keisan1 == jovik::NumText(Round15(*r)), "evaluate gave the wrong result",
          calc);
  const bool writesLine = e != 0 && pending != jovik::OpNone;
  Require(calc.history.size() == lines + (writesLine ? 1 : 0), "evaluate history line", calc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t keyCount = 0;
  std::size_t clipLength = size;
  if (size > 0 && (data[size - 1] & 0x80) != 0) {
    keyCount = data[size - 1] & 0x0F;
    if (keyCount > size - 1) keyCount = size - 1;
    clipLength = size - 1 - keyCount;
  }
  const std::string clip(input.substr(0, clipLength));

  FixedClipboard clipboard(clip);
  CountingErrorBox errorBox;
  jovik::Calculator calc(clipboard, errorBox);
  step = "start";
  exponentSeen = false;
  entryBefore = calc.display.keisan2;
  CheckInvariants(calc);
  Paste(calc, clip);
  CheckInvariants(calc);

  for (std::size_t i = 0; i < keyCount; ++i) {
    const std::uint8_t k = data[clipLength + i];
    entryBefore = calc.display.keisan2;
    const int shownBefore = errorBox.shown;
    switch (k % 16) {
      case 10:
        Point(calc);
        break;
      case 11:
        Backspace(calc);
        break;
      case 12:
        Sign(calc);
        break;
      case 13:
        Evaluate(calc, static_cast<jovik::OperatorCode>((k / 16) % 7), errorBox);
        break;
      case 14:
        Paste(calc, clip);
        break;
      case 15:
        step = "delete";
        calc.ClearEntry();
        Require(calc.display.keisan2 == "0", "delete left the entry", calc);
        break;
      default:
        Digit(calc, k % 16);
        break;
    }
    if (k % 16 != 13) Require(errorBox.shown == shownBefore, "error box outside Evaluate", calc);
    CheckInvariants(calc);
  }
  return 0;
}
