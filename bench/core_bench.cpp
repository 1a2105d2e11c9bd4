// SPDX-License-Identifier: MIT
// Cost per key of the calculator core. Each benchmark reports "per_key" (or "per_call"):
// wall time divided by the keys or calls it made, so figures compare across sequences.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/calculator.h"
#include "core/num_text.h"
#include "core/operator_code.h"
#include "core/ports.h"

namespace {

class FakeClipboard : public jovik::Clipboard {
 public:
  void PutText(const std::string& utf8) override { text = utf8; }
  bool ReadText(const std::function<bool(std::string_view)>& take) override {
    take(text);
    return true;
  }
  std::string text;
};

// Counts instead of blocking: a benchmark that hits an error path is reported as failed.
class FakeErrorBox : public jovik::ErrorBox {
 public:
  void ShowError(const std::string&) override { ++count; }
  int count = 0;
};

void SetPerUnit(benchmark::State& state, const char* name, double unitsPerIteration) {
  state.counters[name] =
      benchmark::Counter(unitsPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * unitsPerIteration));
}

void FailOnErrors(benchmark::State& state, const FakeErrorBox& box) {
  if (box.count != 0) state.SkipWithError("the calculator showed an error");
}

// Escape, then 15 digits: the 16th would be refused, so every digit does the full work.
void BM_EnterDigit_Integer(benchmark::State& state) {
  FakeClipboard clipboard;
  FakeErrorBox box;
  jovik::Calculator calc(clipboard, box);
  constexpr std::array<std::int16_t, 15> kDigits = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5};
  for (auto _ : state) {
    calc.ClearCalc();
    for (const std::int16_t d : kDigits) calc.EnterDigit(d);
    benchmark::DoNotOptimize(calc.display.keisan2.data());
  }
  if (calc.display.keisan2 != "123456789012345") state.SkipWithError("unexpected entry");
  SetPerUnit(state, "per_key", 1 + kDigits.size());
  FailOnErrors(state, box);
}
BENCHMARK(BM_EnterDigit_Integer);

// Escape, "3", ".", then 13 decimals: the text path after a decimal point.
void BM_EnterDigit_Decimal(benchmark::State& state) {
  FakeClipboard clipboard;
  FakeErrorBox box;
  jovik::Calculator calc(clipboard, box);
  constexpr std::array<std::int16_t, 13> kDecimals = {1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7};
  for (auto _ : state) {
    calc.ClearCalc();
    calc.EnterDigit(3);
    calc.EnterDecimalPoint();
    for (const std::int16_t d : kDecimals) calc.EnterDigit(d);
    benchmark::DoNotOptimize(calc.display.keisan2.data());
  }
  if (calc.display.keisan2 != "3.1415926535897") state.SkipWithError("unexpected entry");
  SetPerUnit(state, "per_key", 3 + kDecimals.size());
  FailOnErrors(state, box);
}
BENCHMARK(BM_EnterDigit_Decimal);

// "+" with an addition pending: one history line per call. The entries sum to zero in each
// round, so the accumulator stays small.
void BM_Evaluate_AddWithHistory(benchmark::State& state) {
  FakeClipboard clipboard;
  FakeErrorBox box;
  jovik::Calculator calc(clipboard, box);
  static const std::array<std::string, 8> kEntries = {"1.5",       "-2.25",      "100",   "-99.25",
                                                      "12345.678", "-12345.678", "0.001", "-0.001"};
  calc.display.keisan2 = "7";
  calc.Evaluate(jovik::OpAdd);
  std::size_t i = 0;
  for (auto _ : state) {
    if (calc.state.historyCount >= jovik::Calculator::kHistoryCapacity) {
      // Emptying the full list is not part of a key's cost.
      state.PauseTiming();
      calc.ClearHistory();
      state.ResumeTiming();
    }
    calc.display.keisan2 = kEntries[i++ & 7];
    calc.Evaluate(jovik::OpAdd);
    benchmark::DoNotOptimize(calc.display.keisan1.data());
  }
  if (calc.history.isEmpty()) state.SkipWithError("no history line was added");
  SetPerUnit(state, "per_call", 1);
  FailOnErrors(state, box);
}
BENCHMARK(BM_Evaluate_AddWithHistory);

// A whole calculation as typed: "12.5 + 7 × 3 =" and Escape, 10 keys, two history lines.
void BM_TypedCalculation(benchmark::State& state) {
  FakeClipboard clipboard;
  FakeErrorBox box;
  jovik::Calculator calc(clipboard, box);
  for (auto _ : state) {
    if (calc.state.historyCount >= jovik::Calculator::kHistoryCapacity - 2) {
      state.PauseTiming();
      calc.ClearHistory();
      state.ResumeTiming();
    }
    calc.EnterDigit(1);
    calc.EnterDigit(2);
    calc.EnterDecimalPoint();
    calc.EnterDigit(5);
    calc.Evaluate(jovik::OpAdd);
    calc.EnterDigit(7);
    calc.Evaluate(jovik::OpMultiply);
    calc.EnterDigit(3);
    calc.Evaluate(jovik::OpNone);
    benchmark::DoNotOptimize(calc.display.keisan1.data());
    calc.ClearCalc();
  }
  SetPerUnit(state, "per_key", 10);
  FailOnErrors(state, box);
}
BENCHMARK(BM_TypedCalculation);

const std::array<double, 16> kValues = {0.0,
                                        1.0,
                                        -1.0,
                                        0.1,
                                        123456789012345.0,
                                        1e15,
                                        1.5e-5,
                                        3.14159265358979,
                                        -2.5e100,
                                        1.0 / 3,
                                        0.0001,
                                        99999.99,
                                        42.0,
                                        7e-300,
                                        -0.000123,
                                        1.7976931348623157e308};

void BM_NumText(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = jovik::NumText(kValues[i++ & 15]);
    benchmark::DoNotOptimize(text.data());
  }
  SetPerUnit(state, "per_call", 1);
}
BENCHMARK(BM_NumText);

constexpr std::array<std::string_view, 16> kTexts = {
    "0",  "123", "-45.6",           "3.14159265358979", "1E+15",  "1.5E-05", "  12", "abc",
    "-0", "12.", "999999999999999", "1E+308",           "1E+400", "0.0001",  "+7",   "-2.5E+100"};

void BM_ValOf(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    double value = jovik::ValOf(kTexts[i++ & 15]);
    benchmark::DoNotOptimize(value);
  }
  SetPerUnit(state, "per_call", 1);
}
BENCHMARK(BM_ValOf);

// A yardstick, not a goal: the C library's formatting of the same values. This machine's speed
// drifts between runs; a figure that moved with this one moved with the machine.
void BM_Yardstick_Snprintf(benchmark::State& state) {
  std::size_t i = 0;
  char buf[64];
  for (auto _ : state) {
    const int n = std::snprintf(buf, sizeof buf, "%.14E", kValues[i++ & 15]);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(buf);
  }
  SetPerUnit(state, "per_call", 1);
}
BENCHMARK(BM_Yardstick_Snprintf);

}  // namespace

BENCHMARK_MAIN();
