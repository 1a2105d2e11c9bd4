// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cfloat>

#include "case_name.h"
#include "core/num_text.h"
#include "fakes.h"

namespace jovik {
namespace {

using testing::CalcFixture;

// The keys go through CalcFixture::Type, where "~" flips the sign and "=" evaluates with OpNone.
// The expected values are display texts, not numbers, so a row checks the formatting along with
// the arithmetic.
struct SequenceCase {
  const char* name;  // the test's name
  const char* keys;
  const char* acc;
  const char* entry;
  const char* op;
  const char* lastHistoryLine;  // "" when the sequence writes none
};

class EvaluateTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(EvaluateTest, ShowsTheRoundedResultAndWritesTheHistory) {
  CalcFixture f;
  f.Type(GetParam().keys);
  EXPECT_EQ(f.acc(), GetParam().acc);
  EXPECT_EQ(f.entry(), GetParam().entry);
  EXPECT_EQ(f.calc.display.lblEnzanshi, GetParam().op);
  // Held as a std::string so that the comparison below is by content and not by pointer.
  const std::string expectedLine = GetParam().lastHistoryLine;
  // The fixture starts with an empty history, so a sequence without a line must leave it wholly
  // empty. Otherwise only the newest line is compared.
  if (expectedLine.empty()) {
    EXPECT_TRUE(f.calc.history.isEmpty());
  } else {
    ASSERT_FALSE(f.calc.history.isEmpty());
    EXPECT_EQ(f.calc.history.lines().back(), expectedLine);
  }
  // The count is stored apart from the list, so the two must be checked against each other after
  // every sequence.
  EXPECT_EQ(f.calc.state.historyCount, static_cast<std::int32_t>(f.calc.history.size()));
  EXPECT_TRUE(f.errorBox.messages.empty());
}

// An operator key first finishes the pending calculation, so there is no precedence: "3+4*2="
// makes 7 and then 7 × 2 = 14. Remainder rounds both operands to whole numbers first: 6.5 becomes
// 6 and leaves 2 by 4, while 2.5 and 0.6 become 2 and 1 and leave 0. The text for 2^0.5 ends in 09
// because the double nearest to 1.414213562373095 lies just below it, so 15 significant digits
// round down.
INSTANTIATE_TEST_SUITE_P(
    Sequences, EvaluateTest,
    ::testing::Values(
        SequenceCase{"12_plus_3_eq", "12+3=", "15", "0", "", "12 \uFF0B 3 = 15"},
        SequenceCase{"12_plus", "12+", "12", "0", "\uFF0B", ""},
        SequenceCase{"7_times", "7*", "7", "0", "\u00D7", ""},
        // an operator with the entry at zero only replaces the pending one
        SequenceCase{"5_times_0_eq", "5*0=", "5", "0", "", ""},
        SequenceCase{"5_div_0_eq", "5/0=", "5", "0", "", ""},
        SequenceCase{"5_plus_minus", "5+-", "5", "0", "\uFF0D", ""},
        SequenceCase{"0_pt_1_plus_0_pt_2_eq", "0.1+0.2=", "0.3", "0", "", "0.1 \uFF0B 0.2 = 0.3"},
        SequenceCase{"1_div_3_eq", "1/3=", "0.333333333333333", "0", "",
                     "1 \u00F7 3 = 0.333333333333333"},
        SequenceCase{"2_div_3_eq", "2/3=", "0.666666666666667", "0", "",
                     "2 \u00F7 3 = 0.666666666666667"},
        SequenceCase{"9_minus_12_eq", "9-12=", "-3", "0", "", "9 \uFF0D 12 = -3"},
        SequenceCase{"2_pow_10_eq", "2^10=", "1024", "0", "", "2 \uFF3E 10 = 1024"},
        SequenceCase{"2_pow_0_pt_5_eq", "2^0.5=", "1.41421356237309", "0", "",
                     "2 \uFF3E 0.5 = 1.41421356237309"},
        SequenceCase{"8_neg_pow_3_eq", "8~^3=", "-512", "0", "", "-8 \uFF3E 3 = -512"},
        SequenceCase{"0_pow_3_eq", "0^3=", "0", "0", "", "0 \uFF3E 3 = 0"},
        // remainder: halves to even, sign of the dividend
        SequenceCase{"7_pt_6_rem_2_eq", "7.6%2=", "0", "0", "", "7.6 /+ 2 = 0"},
        SequenceCase{"6_pt_5_rem_4_eq", "6.5%4=", "2", "0", "", "6.5 /+ 4 = 2"},
        SequenceCase{"7_neg_rem_2_eq", "7~%2=", "-1", "0", "", "-7 /+ 2 = -1"},
        SequenceCase{"7_rem_2_neg_eq", "7%2~=", "1", "0", "", "7 /+ -2 = 1"},
        SequenceCase{"1_pt_5_rem_2_eq", "1.5%2=", "0", "0", "", "1.5 /+ 2 = 0"},
        SequenceCase{"2_pt_5_rem_0_pt_6_eq", "2.5%0.6=", "0", "0", "", "2.5 /+ 0.6 = 0"},
        // a result below 5E-16 shows as 0
        SequenceCase{"0_pt_000001_times_0_pt_0000000001_eq", "0.000001*0.0000000001=", "0", "0", "",
                     "1E-06 \u00D7 1E-10 = 0"},
        SequenceCase{"3_plus_4_times_2_eq", "3+4*2=", "14", "0", "", "7 \u00D7 2 = 14"},
        SequenceCase{"12_plus_3_plus", "12+3+", "15", "0", "\uFF0B", "12 \uFF0B 3 = 15"}),
    testing::CaseName());

TEST(RoundTo15PlacesTest, RoundsHalvesUpAndLeavesHugeValues) {
  EXPECT_EQ(RoundTo15Places(0.1 + 0.2), 0.3);
  EXPECT_EQ(RoundTo15Places(4.9e-16), 0);
  // Counted in units of 1e-15 this is -2.5, halfway between -3 and -2. Up means toward positive
  // infinity, so the answer is -2 units and not -3.
  EXPECT_EQ(RoundTo15Places(-2.5e-15), -2e-15);
  // In the same units this is 123456789012345.6, which rounds to ...346.
  EXPECT_EQ(NumText(RoundTo15Places(0.1234567890123456)), "0.123456789012346");
  // The comparison also accepts a negative zero, since -0.0 equals 0.
  EXPECT_EQ(RoundTo15Places(-0.4e-15), 0);
  // Every finite value passes; values too large for the scaled product are whole anyway.
  EXPECT_EQ(RoundTo15Places(DBL_MAX), DBL_MAX);
  EXPECT_EQ(RoundTo15Places(-1e300), -1e300);
  EXPECT_EQ(RoundTo15Places(1e200), 1e200);
}

// The line as Evaluate writes it, from the operands' display texts.
std::string LineOf(double acc, double entry, OperatorCode op, double result) {
  // The result is only formatted here. Nothing is calculated from the operands, so each caller
  // must pass the matching result itself.
  return HistoryLine(NumText(acc), NumText(entry), op, NumText(result));
}

TEST(HistoryLineTest, WritesOperandsAsDisplayTexts) {
  EXPECT_EQ(LineOf(12, 3, OpAdd, 15), "12 \uFF0B 3 = 15");
  EXPECT_EQ(LineOf(-2.5, 4, OpMultiply, -10), "-2.5 \u00D7 4 = -10");
  EXPECT_EQ(LineOf(1e20, 0.5, OpDivide, 2e20), "1E+20 \u00F7 0.5 = 2E+20");
  EXPECT_EQ(LineOf(7, 2, OpRemainder, 1), "7 /+ 2 = 1");
  EXPECT_EQ(LineOf(2, 3, OpPower, 8), "2 \uFF3E 3 = 8");
  EXPECT_EQ(LineOf(5, 3, OpSubtract, 2), "5 \uFF0D 3 = 2");
}

// Failures: the box first (the displays still show the failed calculation), then the reset.
struct FailureCase {
  const char* name;       // the test's name
  const char* keys;       // ends with the key that fails
  const char* accBefore;  // what the accumulator showed while the box was open
  // What state.prevAccumulator must hold afterwards: the left operand of the failed calculation,
  // although the display is back at 0.
  double prevAccumulator;
};

class EvaluateFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(EvaluateFailureTest, ShowsTheBoxThenClearsTheCalculation) {
  CalcFixture f;
  // A value that is not the default, so that an unwanted reset of lastResult can be noticed.
  f.calc.state.lastResult = 42;
  const std::string keys = GetParam().keys;
  // Everything but the failing key is typed first, so the two snapshots below separate what the
  // earlier keys did from what the failure does. An operator key can itself set lastResult, which
  // is why the check does not simply expect 42.
  f.Type(keys.substr(0, keys.size() - 1));
  const double lastResultBefore = f.calc.state.lastResult;
  const std::size_t linesBefore = f.calc.history.size();
  f.Type(keys.substr(keys.size() - 1));
  ASSERT_EQ(f.errorBox.messages.size(), 1u);
  EXPECT_EQ(f.errorBox.messages[0], "\u30A8\u30E9\u30FC\u767A\u751F");
  // The accumulator is already cleared by now, so its text during the message comes from the copy
  // the fake box took.
  EXPECT_EQ(f.errorBox.shownBehind[0].keisan1, GetParam().accBefore);
  EXPECT_EQ(f.acc(), "0");
  EXPECT_EQ(f.entry(), "0");
  EXPECT_EQ(f.calc.display.lblEnzanshi, "");
  EXPECT_EQ(f.calc.state.pendingOp, OpNone);
  EXPECT_FALSE(f.calc.state.decimalEntered);
  EXPECT_EQ(f.calc.state.prevAccumulator, GetParam().prevAccumulator);
  EXPECT_EQ(f.calc.state.lastResult, lastResultBefore);
  EXPECT_EQ(f.calc.history.size(), linesBefore);
}

// Remainder works on 32-bit whole numbers, whose largest value is 2147483647, so 2147483648 is
// refused as a divisor. A divisor of 0.4 rounds to 0, and so does -0.5, because halves go to even.
// For -2147483648 by -1 the quotient would be 2147483648, one more than fits.
INSTANTIATE_TEST_SUITE_P(
    Failures, EvaluateFailureTest,
    ::testing::Values(FailureCase{"8_neg_pow_0_pt_5_eq", "8~^0.5=", "-8",
                                  -8},  // negative base, fractional exponent
                      FailureCase{"0_pt_0_pow_2_neg_eq", "0.0^2~=", "0",
                                  0},  // zero base, negative exponent
                      FailureCase{"5_rem_0_pt_4_eq", "5%0.4=", "5", 5},  // divisor converts to 0
                      FailureCase{"5_rem_0_pt_5_neg_eq", "5%0.5~=", "5", 5},
                      FailureCase{"3000000000_rem_2_eq", "3000000000%2=", "3000000000",
                                  3e9},  // dividend beyond 32 bits
                      FailureCase{"5_rem_2147483648_eq", "5%2147483648=", "5", 5},
                      FailureCase{"2147483648_neg_rem_1_neg_eq", "2147483648~%1~=", "-2147483648",
                                  -2147483648.0},  // -2^31 / -1
                      FailureCase{"10_pow_400_eq", "10^400=", "10", 10}),
    testing::CaseName());  // beyond the range

TEST(EvaluateFailure, ProductBeyondTheDoubleRange) {
  CalcFixture f;
  // The texts are set directly because Type has no key for an exponent. The product would be
  // 1e400, far above the largest double of about 1.8e308.
  f.calc.display.keisan1 = "1E+200";
  f.calc.display.keisan2 = "1E+200";
  f.calc.state.pendingOp = OpMultiply;
  f.calc.Evaluate(OpNone);
  EXPECT_EQ(f.errorBox.messages.size(), 1u);
  EXPECT_EQ(f.calc.state.prevAccumulator, 1e200);
  // A failure clears the displays and the pending operator, so each pass sets all three again. The
  // signs and sizes make every result too large: the subtraction gives about -3.6e308 and the
  // division about 1.8e318.
  for (OperatorCode op : {OpAdd, OpSubtract, OpDivide}) {
    f.calc.display.keisan1 = op == OpSubtract ? "-1.79769313486232E+308" : "1.79769313486232E+308";
    f.calc.display.keisan2 = op == OpDivide ? "1E-10" : "1.79769313486232E+308";
    f.calc.state.pendingOp = op;
    f.calc.Evaluate(OpNone);
  }
  // One message from the product above and one from each of the three passes.
  EXPECT_EQ(f.errorBox.messages.size(), 4u);
}

TEST(EvaluateFailure, CtrlZShowsTheAccumulatorOfTheFailedCalculation) {
  CalcFixture f;
  f.Type("8~^0.5=");
  f.calc.ShowPrevAccumulator();
  EXPECT_EQ(f.acc(), "-8");
  EXPECT_EQ(f.entry(), "0");
}

TEST(EvaluateTest, CtrlYAndCtrlZRecallLastResultAndPreviousAccumulator) {
  CalcFixture f;
  f.calc.ShowLastResult();
  EXPECT_EQ(f.acc(), "0");
  f.calc.ShowPrevAccumulator();
  EXPECT_EQ(f.acc(), "0");
  f.Type("12+3=");
  f.calc.ShowPrevAccumulator();
  EXPECT_EQ(f.acc(), "12");
  // Recalled after the previous accumulator, so this also shows that the first recall did not
  // overwrite lastResult.
  f.calc.ShowLastResult();
  EXPECT_EQ(f.acc(), "15");
  EXPECT_EQ(f.calc.state.pendingOp, OpNone);
}

// Starts each test with a history that has no room for another line.
class FullHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < Calculator::kHistoryCapacity; ++i) f.calc.history.Append("1 \uFF0B 1 = 2");
    // Appending to the list directly does not go through Evaluate, so the separate count is
    // brought into step by hand.
    f.calc.state.historyCount = Calculator::kHistoryCapacity;
  }
  CalcFixture f;
};

TEST_F(FullHistoryTest, AnEvaluationThatWouldAddALineFails) {
  f.Type("2+3");
  f.Type("=");
  ASSERT_EQ(f.errorBox.messages.size(), 1u);
  // Only the line failed: the result got past the rounding.
  EXPECT_EQ(f.calc.state.lastResult, 5);
  EXPECT_TRUE(f.calc.state.addHistory);
  EXPECT_EQ(f.calc.history.size(), static_cast<std::size_t>(Calculator::kHistoryCapacity));
  EXPECT_EQ(f.calc.state.historyCount, Calculator::kHistoryCapacity);
  EXPECT_EQ(f.acc(), "0");
}

TEST_F(FullHistoryTest, AnOperatorWithTheEntryAtZeroStillWorks) {
  // "2+" moves 2 to the accumulator, and "*" with the entry at zero only swaps the operator.
  // Neither needs a history line, so the full list does not matter.
  f.Type("2+*");
  EXPECT_TRUE(f.errorBox.messages.empty());
  EXPECT_EQ(f.calc.display.lblEnzanshi, "\u00D7");
  // Clearing makes room for the line and keeps the accumulator and the pending operator, so "3="
  // completes 2 × 3.
  f.calc.ClearHistory();
  f.Type("3=");
  EXPECT_EQ(f.acc(), "6");
  EXPECT_EQ(f.calc.history.lines(), std::vector<std::string>{"2 \u00D7 3 = 6"});
}

TEST(ClearCalcTest, ResetsTheCalculationOnly) {
  CalcFixture f;
  // "12+3=" writes the only history line and leaves 15. "4.5*" has no pending operator, so it
  // loads 4.5 without a line, which makes lastResult 4.5 and prevAccumulator 15.
  f.Type("12+3=4.5*");
  f.calc.AddMemo();
  // Leaves an entry and a set decimal flag, so that their reset can be seen.
  f.Type("2.");
  f.calc.ClearCalc();
  EXPECT_EQ(f.acc(), "0");
  EXPECT_EQ(f.entry(), "0");
  EXPECT_EQ(f.calc.display.lblEnzanshi, "");
  EXPECT_EQ(f.calc.state.pendingOp, 0);
  EXPECT_FALSE(f.calc.state.decimalEntered);
  EXPECT_EQ(f.calc.state.lastResult, 4.5);
  EXPECT_EQ(f.calc.state.prevAccumulator, 15);
  EXPECT_EQ(f.calc.history.size(), 1u);
  EXPECT_EQ(f.calc.state.memoCount, 1);
}

}  // namespace
}  // namespace jovik
