// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "case_name.h"
#include "core/num_text.h"
#include "fakes.h"

namespace jovik {
namespace {

using testing::CalcFixture;

struct EntryCase {
  const char* name;  // the test's name
  // One character per key: "~" changes the sign, "<" is Backspace and "D" is Delete; digits and
  // the point stand for themselves.
  const char* keys;
  const char* entry;
  bool decimalEntered;
};

class EntryEditingTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryEditingTest, EditsTheEntryAsText) {
  CalcFixture f;
  f.Type(GetParam().keys);
  EXPECT_EQ(f.entry(), GetParam().entry) << GetParam().keys;
  EXPECT_EQ(f.calc.state.decimalEntered, GetParam().decimalEntered);
  // No case types an operator or "=", so the accumulator must still hold its starting text.
  EXPECT_EQ(f.acc(), "0");
}

// gtest allows only letters, digits and underscores in these names, so points and signs are
// spelled out. The flag follows the point: "12.<" removes it and clears the flag, while "0.5<"
// leaves "0." with the flag still set. A sign change drops the trailing zero of "1.50" but keeps
// the flag.
INSTANTIATE_TEST_SUITE_P(
    Keys, EntryEditingTest,
    ::testing::Values(
        EntryCase{"empty", "", "0", false}, EntryCase{"0_pt_05", "0.05", "0.05", true},
        EntryCase{"digits_007", "007", "7", false}, EntryCase{"0_pt_0", "0.0", "0.0", true},
        EntryCase{"1_pt_50", "1.50", "1.50", true},
        // 16 characters bound an entry with a point
        EntryCase{"0_pt_123456789012345", "0.123456789012345", "0.12345678901234", true},
        // 15 digits bound a plain entry; exactly 1E+14 still takes one
        EntryCase{"digits_1234567890123456", "1234567890123456", "123456789012345", false},
        EntryCase{"digits_999999999999999",
                  "99999999999999"
                  "9",
                  "999999999999999", false},
        EntryCase{"digits_1000000000000000",
                  "100000000000000"
                  "0",
                  "1E+15", false},
        EntryCase{"digits_10000000000000000",
                  "100000000000000"
                  "00",
                  "1E+15", false},
        // a number that no longer fits 16 characters refuses the digit rather than being cut
        EntryCase{"digits_1000000000000007",
                  "100000000000000"
                  "7",
                  "100000000000000", false},
        EntryCase{"neg_1000000000000007",
                  "~100000000000000"
                  "7",
                  "-100000000000000", false},
        EntryCase{"1_pt_5_pt", "1.5.", "1.5", true}, EntryCase{"pt", ".", "0.", true},
        EntryCase{"neg_pt", "~.", "-0.", true}, EntryCase{"12_pt", "12.", "12.", true},
        // Backspace
        EntryCase{"12_pt_back", "12.<", "12", false}, EntryCase{"0_pt_5_back", "0.5<", "0.", true},
        EntryCase{"5_back", "5<", "0", false}, EntryCase{"5_neg_back", "5~<", "-0", false},
        EntryCase{"neg_back", "~<", "-0", false}, EntryCase{"back", "<", "0", false},
        EntryCase{"neg_5", "~5", "-5", false},
        // sign change rewrites the display form
        EntryCase{"neg", "~", "-0", false}, EntryCase{"neg_neg", "~~", "0", false},
        EntryCase{"12_neg", "12~", "-12", false}, EntryCase{"12_pt_neg", "12.~", "-12", true},
        EntryCase{"1_pt_50_neg", "1.50~", "-1.5", true},
        EntryCase{"12_neg_neg", "12~~", "12", false},
        // Delete
        EntryCase{"123_pt_4_del", "123.4D", "0", true}, EntryCase{"5_del_7", "5D7", "7", false}),
    testing::CaseName());

// Delete drops only the 3: the 7 and the pending addition must survive, so that another second
// operand can be typed.
TEST(EntryEditingTest, ClearEntryLeavesTheCalculationAlone) {
  CalcFixture f;
  f.Type("7+3D");
  EXPECT_EQ(f.entry(), "0");
  EXPECT_EQ(f.acc(), "7");
  EXPECT_EQ(f.calc.state.pendingOp, OpAdd);
}

// Backspace can cut into an exponent form; the entry must stay a readable number.
TEST(EntryEditingTest, AnEntryCutIntoItsExponentStaysReadable) {
  CalcFixture f;
  f.calc.display.keisan2 = "1E+20";
  f.Type("<");
  EXPECT_EQ(f.entry(), "1E+2");
  f.Type("<");
  EXPECT_EQ(f.entry(), "1E+");
  // "1E+" stays on the display although NumOf finds no number in it, so code that reads the entry
  // must cope with that result.
  EXPECT_FALSE(NumOf(f.entry()));
  // A digit completes the exponent again.
  f.Type("5");
  // With decimalEntered off, the completed 1E+5 is rewritten as a plain number.
  EXPECT_EQ(f.entry(), "100000");
  f.calc.display.keisan2 = "1E+";
  f.calc.state.decimalEntered = true;
  f.Type("5");
  // With the flag on, the digit is appended as text and the exponent form stays.
  EXPECT_EQ(f.entry(), "1E+5");
  EXPECT_TRUE(NumOf(f.entry()));
  // The sign change reads the number the text starts with.
  f.calc.display.keisan2 = "2.5E-";
  f.Type("~");
  EXPECT_EQ(f.entry(), "-2.5");
  f.calc.display.keisan2 = "1E";
  f.Type("<<");
  // The first Backspace leaves "1", and removing the last digit gives "0" rather than an empty
  // entry.
  EXPECT_EQ(f.entry(), "0");
}

TEST(EntryEditingTest, DigitsNeverCarryTheEntryBeyondTheDoubleRange) {
  CalcFixture f;
  f.calc.display.keisan2 = "1E-30";
  f.calc.state.decimalEntered = true;
  f.Type("9");
  // The flag makes the 9 extend the exponent from -30 to -309, which a double can still hold as a
  // subnormal number above zero.
  EXPECT_EQ(f.entry(), "1E-309");
  f.Type("9");  // 1E-3099 would read as zero
  EXPECT_EQ(f.entry(), "1E-309");
  // The digit must be refused with the flag off as well.
  f.calc.state.decimalEntered = false;
  f.Type("9");
  EXPECT_EQ(f.entry(), "1E-309");
}

TEST(ClipboardTest, CopyPutsTheAccumulatorTextAndTurnsItPink) {
  CalcFixture f;
  f.Type("12+3=");
  f.calc.CopyResult();
  EXPECT_EQ(f.clipboard.text, "15");
  EXPECT_EQ(f.calc.display.keisan1Colour, AccumulatorColour::Pink);
  EXPECT_EQ(f.entry(), "0");
  f.calc.ResetAccumulatorColour();
  EXPECT_EQ(f.calc.display.keisan1Colour, AccumulatorColour::LightGreen);
  // The calculation's own result was 15, so this shows that the copy takes the displayed text as
  // it stands.
  f.calc.display.keisan1 = "1.5E+20";
  f.calc.CopyResult();
  EXPECT_EQ(f.clipboard.text, "1.5E+20");
}

struct PasteCase {
  const char* name;  // the test's name
  const char* clipboard;
  const char* entry;
  // Follows the value, not the written point: 1e-20 sets the flag, while 1.23456789012346E+19 is
  // whole and does not.
  bool setsDecimal;
};

class PasteTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteTest, PastesTheLeadingNumber) {
  CalcFixture f;
  f.clipboard.text = GetParam().clipboard;
  f.calc.PasteEntry();
  EXPECT_EQ(f.entry(), GetParam().entry);
  EXPECT_EQ(f.calc.state.decimalEntered, GetParam().setsDecimal);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PasteTest,
    ::testing::Values(
        PasteCase{"3_pt_14abc", "3.14abc", "3.14", true}, PasteCase{"digits_42", "42", "42", false},
        PasteCase{"empty", "", "0", false}, PasteCase{"abc", "abc", "0", false},
        PasteCase{"minus_pt_5", "-.5", "-0.5", true}, PasteCase{"minus", "-", "0", false},
        PasteCase{"pt", ".", "0", false}, PasteCase{"plus_5", "+5", "5", false},
        PasteCase{"sp_sp_7_cr_nl", "  7\r\n", "7", false},
        PasteCase{"1e20", "1e20", "1E+20", false}, PasteCase{"1e_minus_20", "1e-20", "1E-20", true},
        PasteCase{"digits_12345678901234567890", "12345678901234567890", "1.23456789012346E+19",
                  false},
        // beyond the double range: the largest double of that sign, never infinity
        PasteCase{"1e999", "1e999", "1.79769313486232E+308", false},
        PasteCase{"minus_1e999", "-1e999", "-1.79769313486232E+308", false},
        PasteCase{"1e_minus_999", "1e-999", "0", false},
        PasteCase{"control_bytes_then_garbage", "\x01\xff\xfe\x80garbage", "0", false}),
    testing::CaseName());

// Whole numbers in the table above give false only because a new fixture starts with the flag off;
// pasting one does not clear a flag that is already set.
TEST(PasteTest, AWholeNumberLeavesTheDecimalFlagAsItWas) {
  CalcFixture f;
  f.Type("0.");
  f.clipboard.text = "42";
  f.calc.PasteEntry();
  EXPECT_EQ(f.entry(), "42");
  EXPECT_TRUE(f.calc.state.decimalEntered);
}

// A clipboard that hands its text over in pieces, as a transfer from another program does.
class PieceClipboard : public Clipboard {
 public:
  void PutText(const std::string& utf8) override { text = utf8; }
  bool ReadText(const std::function<bool(std::string_view)>& take) override {
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
      ++piecesTaken;
      if (!take(std::string_view(text).substr(at, pieceSize))) break;
    }
    return isInTime;
  }
  std::string text;
  std::size_t pieceSize = 4;
  std::size_t piecesTaken = 0;
  bool isInTime = true;
};

TEST(PasteTest, ReadsPiecesOnlyUntilTheNumberEnds) {
  PieceClipboard clipboard;
  testing::FakeErrorBox errorBox;
  Calculator calc(clipboard, errorBox);
  clipboard.text = "-12.5e1 and then a long text that the paste never needs";
  calc.PasteEntry();
  EXPECT_EQ(calc.display.keisan2, "-125");
  EXPECT_EQ(clipboard.piecesTaken, 2u);  // "-12." and "5e1 ": the blank ends the number
  // Exactly one piece long: here the end of the text, not a following character, has to finish the
  // number.
  clipboard.text = "0.25";
  calc.PasteEntry();
  EXPECT_EQ(calc.display.keisan2, "0.25");
  EXPECT_TRUE(calc.state.decimalEntered);
}

TEST(PasteTest, AClipboardThatDoesNotAnswerInTimePastesZero) {
  PieceClipboard clipboard;
  testing::FakeErrorBox errorBox;
  Calculator calc(clipboard, errorBox);
  calc.display.keisan2 = "7";
  clipboard.text = "123";  // what arrived before the time ran out
  clipboard.isInTime = false;
  // ReadText hands over 123 and then returns false, so the digits already received are discarded
  // and the earlier 7 is replaced too.
  calc.PasteEntry();
  EXPECT_EQ(calc.display.keisan2, "0");
  EXPECT_FALSE(calc.state.decimalEntered);
}

TEST(PasteTest, TenMegabytesOfDigits) {
  CalcFixture f;
  f.clipboard.text.assign(10'000'000, '9');
  f.calc.PasteEntry();
  // The largest double, 1.7976931348623157E+308, rounds up at 15 digits to a text slightly beyond
  // the range. Reading the entry back for "=" therefore overflows again, and must be held to the
  // same limit instead of giving infinity.
  EXPECT_EQ(f.entry(), "1.79769313486232E+308");
  f.Type("=");
  EXPECT_EQ(f.acc(), "1.79769313486232E+308");
}

// Pasting 3.14 sets the flag, so the typed 1 is appended behind the fraction, and 3.141 times 2
// gives 6.282.
TEST(PasteTest, PastedNumbersCalculateAfterwards) {
  CalcFixture f;
  f.clipboard.text = "3.14abc";
  f.calc.PasteEntry();
  f.Type("1");  // the pasted fraction continues
  EXPECT_EQ(f.entry(), "3.141");
  f.Type("*2=");
  EXPECT_EQ(f.acc(), "6.282");
}

}  // namespace
}  // namespace jovik
