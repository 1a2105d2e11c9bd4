// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "case_name.h"
#include "fakes.h"

namespace jovik {
namespace {

using testing::CalcFixture;

struct RecallCase {
  const char* name;  // the test's name
  const char* line;
  std::int16_t pendingOp;  // -1: unchanged
  const char* acc;
  const char* op;
  const char* entry;
};

class RecallHistoryTest : public ::testing::TestWithParam<RecallCase> {};

TEST_P(RecallHistoryTest, LoadsOperandsAndOperatorBack) {
  CalcFixture f;
  f.Type("9.");  // the decimal flag must survive the recall
  // Set to a known operator, so rows with -1 can show that an unknown symbol leaves it alone.
  f.calc.state.pendingOp = OpDivide;
  // A colour other than the starting one, to show that the recall does not reset it.
  f.calc.display.keisan1Colour = AccumulatorColour::Pink;
  f.calc.history.Append(GetParam().line);
  f.calc.state.historyCount = 1;
  f.calc.RecallHistory(0);
  EXPECT_EQ(f.acc(), GetParam().acc);
  EXPECT_EQ(f.calc.display.lblEnzanshi, GetParam().op);
  EXPECT_EQ(f.entry(), GetParam().entry);
  EXPECT_EQ(f.calc.state.pendingOp,
            GetParam().pendingOp < 0 ? std::int16_t{OpDivide} : GetParam().pendingOp);
  EXPECT_TRUE(f.calc.state.decimalEntered);
  EXPECT_EQ(f.calc.display.keisan1Colour, AccumulatorColour::Pink);
  EXPECT_EQ(f.calc.history.size(), 1u);
  EXPECT_EQ(f.calc.state.historyCount, 1);
}

// A line is split at spaces, and parts 0, 1 and 2 become accumulator, operator and entry. What
// follows is not needed: "x ＋ y" has no result and still loads. The operator text is shown even
// when it is not recognised.
INSTANTIATE_TEST_SUITE_P(
    Lines, RecallHistoryTest,
    ::testing::Values(
        RecallCase{"Add", "12 \uFF0B 3 = 15", OpAdd, "12", "\uFF0B", "3"},
        RecallCase{"Subtract", "9 \uFF0D 12 = -3", OpSubtract, "9", "\uFF0D", "12"},
        RecallCase{"Multiply", "-2.5 \u00D7 4 = -10", OpMultiply, "-2.5", "\u00D7", "4"},
        RecallCase{"Divide", "1 \u00F7 3 = 0.333333333333333", OpDivide, "1", "\u00F7", "3"},
        RecallCase{"Power", "2 \uFF3E 0.5 = 1.41421356237309", OpPower, "2", "\uFF3E", "0.5"},
        RecallCase{"Remainder", "7 /+ 2 = 1", OpRemainder, "7", "/+", "2"},
        RecallCase{"ExponentForms", "1E+20 \u00D7 1.5E-07 = 15000000000000", OpMultiply, "1E+20",
                   "\u00D7", "1.5E-07"},
        // Only part 1 decides the operator; anything else leaves the pending one.
        RecallCase{"AsciiPlusLeavesPending", "4 + 5 = 9", -1, "4", "+", "5"},
        RecallCase{"DoubledSymbolLeavesPending", "4 \uFF0B\uFF0B 5", -1, "4", "\uFF0B\uFF0B", "5"},
        // operands come back as display texts of their values
        RecallCase{"OperandsAsDisplayTexts", "007 \uFF0B 2.50 = 9.5", OpAdd, "7", "\uFF0B", "2.5"},
        RecallCase{"NonNumbersReadAsZero", "x \uFF0B y", OpAdd, "0", "\uFF0B", "0"}),
    testing::CaseName());

TEST(RecallHistoryTest, IgnoresShortLinesAndMissingSelections) {
  CalcFixture f;
  f.Type("5");
  // None of these has three parts, so there is no second operand to load.
  for (const char* line : {"4 \uFF0B", "", "15", "a b"}) f.calc.history.Append(line);
  // The list has four lines, so rows 4 and 99 lie beyond its end and must be ignored too.
  for (std::size_t row : {0u, 1u, 2u, 3u, 4u, 99u}) f.calc.RecallHistory(row);
  EXPECT_EQ(f.acc(), "0");
  EXPECT_EQ(f.entry(), "5");
  EXPECT_EQ(f.calc.display.lblEnzanshi, "");
  EXPECT_EQ(f.calc.state.pendingOp, OpNone);
}

TEST(RecallHistoryTest, SplitsAtEverySpace) {
  CalcFixture f;
  // The parts are "3", "", the symbol and "4", so everything after the first operand moves along
  // by one.
  f.calc.history.Append("3  \uFF0B 4");  // two blanks: part 1 is empty
  f.calc.RecallHistory(0);
  EXPECT_EQ(f.acc(), "3");
  EXPECT_EQ(f.calc.display.lblEnzanshi, "");
  EXPECT_EQ(f.entry(), "0");  // part 2 is the symbol, which reads as 0
  EXPECT_EQ(f.calc.state.pendingOp, OpNone);
}

TEST(RecallHistoryTest, EnterComputesTheRecalledLineAgain) {
  CalcFixture f;
  // "C" clears the calculation but keeps the history, so the numbers below can only come from the
  // recalled line.
  f.Type("12+3=C");
  f.calc.RecallHistory(0);
  f.Type("=");
  EXPECT_EQ(f.acc(), "15");
  EXPECT_EQ(f.calc.history.lines(),
            (std::vector<std::string>{"12 \uFF0B 3 = 15", "12 \uFF0B 3 = 15"}));
}

TEST(ClearHistoryTest, EmptiesTheListOnly) {
  CalcFixture f;
  // Ends with 3 in the accumulator and an addition pending, which "4=" completes after the list is
  // emptied.
  f.Type("1+2=3+");
  f.calc.ClearHistory();
  EXPECT_TRUE(f.calc.history.isEmpty());
  EXPECT_EQ(f.calc.state.historyCount, 0);
  EXPECT_EQ(f.acc(), "3");
  EXPECT_EQ(f.calc.display.lblEnzanshi, "\uFF0B");
  f.Type("4=");
  EXPECT_EQ(f.calc.history.lines(), std::vector<std::string>{"3 \uFF0B 4 = 7"});
}

// Records each line even when told to fail, so a failed attempt can be counted as well.
class RecordingSink : public MemoSink {
 public:
  bool AppendLine(const std::string& line) override {
    lines.push_back(line);
    return isWorking;
  }
  std::vector<std::string> lines;
  bool isWorking = true;
};

TEST(MemoTest, NotesTheAccumulatorNewestFirstInTheTitle) {
  CalcFixture f;
  // With no operator pending, "=" just moves the entry to the accumulator, which is what a memo
  // notes.
  f.Type("15=");
  f.calc.AddMemo();
  EXPECT_EQ(f.calc.display.title, "Jovik [15]");
  EXPECT_EQ(f.calc.state.memoCount, 1);
  f.Type("3~=");
  f.calc.AddMemo();
  f.calc.AddMemo();  // the same value twice is two memos
  // The list keeps the order of entry, while the title and MemoLine show it reversed.
  EXPECT_EQ(f.calc.memos.lines(), (std::vector<std::string>{"15", "-3", "-3"}));
  EXPECT_EQ(f.calc.display.title, "Jovik [-3] [-3] [15]");
  // Each memo is followed by a blank, so the line ends in one, unlike the title.
  EXPECT_EQ(f.calc.MemoLine(), "[-3] [-3] [15] ");
  EXPECT_EQ(f.acc(), "-3");
  f.calc.ClearMemo();
  EXPECT_EQ(f.calc.display.title, "Jovik");
  EXPECT_TRUE(f.calc.memos.isEmpty());
  EXPECT_EQ(f.calc.state.memoCount, 0);
  f.calc.display.keisan1 = "1.5E+20";
  f.calc.AddMemo();
  EXPECT_EQ(f.calc.display.title, "Jovik [1.5E+20]");
}

TEST(MemoTest, SavesOneLineAndTurnsTheAccumulatorCyanOnlyWhenWritten) {
  CalcFixture f;
  RecordingSink sink;
  f.calc.SaveMemo(sink);
  EXPECT_TRUE(sink.lines.empty());  // nothing noted: no file is touched
  EXPECT_EQ(f.calc.display.keisan1Colour, AccumulatorColour::LightGreen);
  f.Type("15=");
  f.calc.AddMemo();
  f.Type("3=");
  f.calc.AddMemo();
  // The sink's answer decides the colour: after a refused write the accumulator stays light green.
  sink.isWorking = false;
  f.calc.SaveMemo(sink);
  EXPECT_EQ(f.calc.display.keisan1Colour, AccumulatorColour::LightGreen);
  sink.isWorking = true;
  f.calc.SaveMemo(sink);
  f.calc.SaveMemo(sink);
  // The refused attempt and the two that worked. Saving does not use up the memos, so the text is
  // the same each time.
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"[3] [15] ", "[3] [15] ", "[3] [15] "}));
  EXPECT_EQ(f.calc.display.keisan1Colour, AccumulatorColour::LightCyan);
  EXPECT_EQ(f.calc.state.memoCount, 2);
  EXPECT_EQ(f.calc.display.title, "Jovik [3] [15]");
}

TEST(MemoTest, RecallPutsTheTextBackUnchanged) {
  CalcFixture f;
  f.calc.display.keisan1 = "1E-05";
  f.calc.AddMemo();
  // Leaves an addition pending and the decimal flag set. The recall may replace the entry but
  // neither of these.
  f.Type("7+2.");
  f.calc.RecallMemo(0);
  EXPECT_EQ(f.entry(), "1E-05");
  EXPECT_EQ(f.acc(), "7");
  EXPECT_EQ(f.calc.state.pendingOp, OpAdd);
  EXPECT_TRUE(f.calc.state.decimalEntered);
  // Only row 0 exists, so this must leave the entry unchanged.
  f.calc.RecallMemo(1);  // no such entry
  EXPECT_EQ(f.entry(), "1E-05");
}

TEST(MemoTest, RefusesANoteBeyondTheCountAndStaysConsistent) {
  CalcFixture f;
  f.Type("8=");
  for (int i = 0; i < Calculator::kMemoCapacity; ++i) f.calc.AddMemo();
  const std::string title = f.calc.display.title;
  // One more than fits. List, count and title must all stay as they were, not just one of them.
  f.calc.AddMemo();
  EXPECT_EQ(f.calc.state.memoCount, Calculator::kMemoCapacity);
  EXPECT_EQ(f.calc.memos.size(), static_cast<std::size_t>(Calculator::kMemoCapacity));
  EXPECT_EQ(f.calc.display.title, title);
  // "Jovik" has 5 characters, and each memo adds a blank and "[8]", which makes 4.
  EXPECT_EQ(title.size(), 5 + 4 * static_cast<std::size_t>(Calculator::kMemoCapacity));
  // Starting anew also drops the memos, so the title loses its list.
  f.calc.StartNew();
  EXPECT_EQ(f.calc.display.title, "Jovik");
  EXPECT_EQ(f.calc.state.memoCount, 0);
}

}  // namespace
}  // namespace jovik
