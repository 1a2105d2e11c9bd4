// SPDX-License-Identifier: MIT
#include "core/num_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.h"

namespace jovik {
namespace {

struct TextCase {
  const char* name;  // the test's name
  // The double as computed, not as written: 0.1 + 0.2 is slightly above 0.3 and shows as 0.3 only
  // because of the rounding to 15 digits.
  double value;
  const char* text;
};

class NumTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumTextTest, WritesTheDisplayForm) {
  EXPECT_EQ(NumText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumTextTest,
    ::testing::Values(
        TextCase{"0_pt_0", 0.0, "0"}, TextCase{"minus_0_pt_0", -0.0, "0"},
        TextCase{"value_1", 1, "1"}, TextCase{"minus_1", -1, "-1"}, TextCase{"value_15", 15, "15"},
        TextCase{"value_100", 100, "100"}, TextCase{"12_pt_5", 12.5, "12.5"},
        TextCase{"minus_0_pt_5", -0.5, "-0.5"}, TextCase{"0_pt_05", 0.05, "0.05"},
        TextCase{"0_pt_1_plus_0_pt_2", 0.1 + 0.2, "0.3"},
        TextCase{"1_pt_0_div_3", 1.0 / 3, "0.333333333333333"},
        TextCase{"2_pt_0_div_3", 2.0 / 3, "0.666666666666667"},
        TextCase{"minus_2_pt_0_div_3", -2.0 / 3, "-0.666666666666667"},
        // the 15-digit boundary: plain below 1E+15, exponent form from there on
        TextCase{"1e14", 1e14, "100000000000000"},
        TextCase{"value_999999999999999", 999999999999999, "999999999999999"},
        TextCase{"999999999999999_pt_9", 999999999999999.9, "1E+15"},
        TextCase{"1e15", 1e15, "1E+15"}, TextCase{"minus_1e15", -1e15, "-1E+15"},
        TextCase{"123456789012345678_pt_0", 123456789012345678.0, "1.23456789012346E+17"},
        TextCase{"1_pt_5e20", 1.5e20, "1.5E+20"}, TextCase{"1e100", 1e100, "1E+100"},
        TextCase{"DBL_MAX", DBL_MAX, "1.79769313486232E+308"},
        // small magnitudes
        TextCase{"1e_minus_4", 1e-4, "0.0001"}, TextCase{"1_pt_5e_minus_4", 1.5e-4, "0.00015"},
        TextCase{"1e_minus_5", 1e-5, "1E-05"},
        TextCase{"minus_1_pt_25e_minus_7", -1.25e-7, "-1.25E-07"},
        TextCase{"1e_minus_15", 1e-15, "1E-15"},
        TextCase{"denorm_min", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        // nothing outside the double range may reach a display
        TextCase{"quiet_NaN", std::numeric_limits<double>::quiet_NaN(), "0"},
        TextCase{"HUGE_VAL", HUGE_VAL, "1.79769313486232E+308"},
        TextCase{"minus_HUGE_VAL", -HUGE_VAL, "-1.79769313486232E+308"}),
    testing::CaseName());

// The unnamed namespace gives this type internal linkage, so it can share its name with a
// differently shaped struct in another test source of the same program.
struct ReadCase {
  const char* name;  // the test's name
  const char* text;
  double value;
};

class ValOfTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ValOfTest, ReadsTheLeadingNumber) {
  // The comparison is exact, with no tolerance, but zero and negative zero compare equal, so the
  // sign of a zero result is not checked.
  EXPECT_EQ(ValOf(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Reading stops at the first character that can't continue the number, and an exponent without
// digits is dropped: "1E+" gives 1 and "0x1A" gives 0. Saturation matters for the round trip:
// DBL_MAX is displayed as 1.79769313486232E+308, which was rounded up past the double range and
// still has to read back as DBL_MAX. 2e-324 is less than half the smallest denormal and so becomes
// 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValOfTest,
    ::testing::Values(
        ReadCase{"empty", "", 0}, ReadCase{"abc", "abc", 0}, ReadCase{"minus", "-", 0},
        ReadCase{"pt", ".", 0}, ReadCase{"plus", "+", 0}, ReadCase{"12_pt", "12.", 12},
        ReadCase{"3_pt_14abc", "3.14abc", 3.14}, ReadCase{"sp_sp_42", "  42", 42},
        ReadCase{"tab_7", "\t7", 7}, ReadCase{"minus_0", "-0", 0}, ReadCase{"plus_5", "+5", 5},
        ReadCase{"minus_pt_5", "-.5", -0.5}, ReadCase{"0_pt_05", "0.05", 0.05},
        ReadCase{"1E_plus_20", "1E+20", 1e20}, ReadCase{"1e20", "1e20", 1e20},
        ReadCase{"2E_minus_3x", "2E-3x", 0.002}, ReadCase{"1E_plus", "1E+", 1},
        ReadCase{"1E", "1E", 1}, ReadCase{"1_pt_2_pt_3", "1.2.3", 1.2},
        ReadCase{"1_sp_2", "1 2", 1}, ReadCase{"0x1A", "0x1A", 0},
        ReadCase{"minus_minus_1", "--1", 0}, ReadCase{"15_nl", "15\n", 15},
        ReadCase{"fullwidth_digit_1", "\xef\xbc\x91", 0},  // a full-width digit is no digit
        ReadCase{"1_pt_79769313486232E_plus_308", "1.79769313486232E+308",
                 DBL_MAX},  // just above the largest double
        // beyond the double range: saturated, or zero below it
        ReadCase{"1e999", "1e999", DBL_MAX}, ReadCase{"minus_1e999", "-1e999", -DBL_MAX},
        ReadCase{"1e_minus_999", "1e-999", 0}, ReadCase{"0e999999", "0e999999", 0},
        ReadCase{"1e99999999999999999999999", "1e99999999999999999999999", DBL_MAX},
        ReadCase{"2e_minus_324", "2e-324", 0}, ReadCase{"4_pt_9e_minus_324", "4.9e-324", 4.9e-324}),
    testing::CaseName());

TEST(ValOfTest, ReadsHugeDigitStringsWithoutStalling) {
  // Ten million digits are far more than the 309 a finite double can have before the point, so the
  // value saturates.
  std::string text(10'000'000, '7');
  EXPECT_EQ(ValOf(text), DBL_MAX);
  text.assign("0.");
  text.append(5'000'000, '0');
  text.append("12");
  // The 12 stands behind five million zeros, far below the smallest denormal, so the result is
  // exactly zero.
  EXPECT_EQ(ValOf(text), 0.0);
  // Long but in range: correctly rounded although most digits are never converted.
  text.assign("1.");
  // The last 1 lies some three thousand places behind the point, much too far to affect the
  // rounding, so the exponent alone makes this 100.
  text.append(3'000, '0');
  text.append("1e2");
  EXPECT_EQ(ValOf(text), 100.0);
}

// Out of range covers both ends: too large, and nonzero but too small to be told from zero. 0E-999
// is zero whatever its exponent, so it is not flagged, and 4.9E-324 still rounds to the smallest
// denormal.
TEST(ReadNumberTest, FlagsNumbersBeyondTheDoubleRange) {
  EXPECT_TRUE(ReadNumber("1E+309").isOutOfRange);
  EXPECT_TRUE(ReadNumber("-1E-400").isOutOfRange);
  EXPECT_FALSE(ReadNumber("1E+308").isOutOfRange);
  EXPECT_FALSE(ReadNumber("0E-999").isOutOfRange);
  EXPECT_FALSE(ReadNumber("4.9E-324").isOutOfRange);
}

// A text handed over in pieces reads as the whole text, wherever the pieces are cut.
TEST(NumberScannerTest, ReadsPiecesAsTheWholeText) {
  const std::vector<std::string> texts = {"",
                                          "abc",
                                          "-",
                                          ".",
                                          "+",
                                          "12.",
                                          "3.14abc",
                                          "  42",
                                          "\t 7x",
                                          "-0",
                                          "+5",
                                          "-.5",
                                          "0.05",
                                          "1E+20",
                                          "1e20",
                                          "2E-3x",
                                          "1E+",
                                          "1E",
                                          "1E-",
                                          "1Ex",
                                          "1E+x",
                                          "5e-y",
                                          "1.2.3",
                                          "1 2",
                                          "0x1A",
                                          "--1",
                                          "- 1",
                                          "15\n",
                                          "1e999",
                                          "-1e999",
                                          "1e-999",
                                          "0e999999",
                                          "4.9e-324",
                                          "00000000000000000123.4500000000000000000e+0002rest",
                                          "0.000000000000000000000001",
                                          ".5E1",
                                          "-.E1",
                                          "1.79769313486232E+308",
                                          "123456789012345678901234567890"};
  for (const std::string& text : texts) {
    const NumberReading whole = ReadNumber(text);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      NumberScanner scanner(NumberScanner::LeadingBlanks::Stop);
      scanner.Feed(std::string_view(text).substr(0, cut));
      scanner.Feed(std::string_view(text).substr(cut));
      const NumberReading pieces = scanner.Reading();
      EXPECT_EQ(pieces.value, whole.value) << '"' << text << "\" cut at " << cut;
      EXPECT_EQ(pieces.length, whole.length) << '"' << text << "\" cut at " << cut;
      EXPECT_EQ(pieces.isOutOfRange, whole.isOutOfRange) << '"' << text << "\" cut at " << cut;
    }
    NumberScanner byChar;
    for (const char c : text) byChar.Feed(std::string_view(&c, 1));
    EXPECT_EQ(byChar.Reading().value, ValOf(text)) << '"' << text << "\" a character a piece";
  }
}

// Feed says "no more needed" exactly when no further character could change the number.
TEST(NumberScannerTest, StopsOnceTheNumberHasEnded) {
  struct StopCase {
    const char* text;
    bool wantsMore;
  };
  // An unfinished text still wants more: after "1E-" a digit would complete the exponent, and
  // after "1E5" another would change it. It is over once a character can't belong: the blank in
  // "12 ", the second point in "1.5.", or the E in ".E", which has no digit before it.
  for (const StopCase c :
       {StopCase{"", true}, StopCase{"   ", true}, StopCase{"-", true}, StopCase{"-.", true},
        StopCase{"12", true}, StopCase{"1.5", true}, StopCase{"1E", true}, StopCase{"1E-", true},
        StopCase{"1E5", true}, StopCase{"12 ", false}, StopCase{"1Ex", false},
        StopCase{"1E-x", false}, StopCase{"1E5x", false}, StopCase{"x1", false},
        StopCase{"-x", false}, StopCase{"1.5.", false}, StopCase{".E", false}}) {
    NumberScanner scanner;
    EXPECT_EQ(scanner.Feed(c.text), c.wantsMore) << '"' << c.text << '"';
  }
}

// Millions of characters in pieces of a clipboard transfer: the whole number is read, its
// exponent after the digits included, while the scanner holds only a few hundred bytes.
TEST(NumberScannerTest, ReadsLongNumbersInPieces) {
  struct LongCase {
    std::string text;
    double value;
  };
  std::vector<LongCase> cases;
  cases.push_back({std::string(10'000'000, '7'), DBL_MAX});
  // The first 7 has the weight 10 to the power 9999999, which the exponent cancels, leaving 7.777
  // and so on. Dropped digits therefore still have to count towards the magnitude.
  cases.push_back({std::string(10'000'000, '7') + "E-9999999", ValOf("7.77777777777777777777")});
  cases.push_back({std::string(3'000'000, ' ') + "-42.5xyz", -42.5});
  cases.push_back({"0." + std::string(5'000'000, '0') + "12", 0.0});
  // The 12 ends 5000002 places behind the point, so this exponent brings it back to exactly 12.
  cases.push_back({"0." + std::string(5'000'000, '0') + "12E+5000002", 12.0});
  // The leading 1 is followed by 4000001 digits, so the exponent scales it to 1; the final 3 is
  // then far too small to show.
  cases.push_back({"1" + std::string(4'000'000, '0') + "3E-4000001", 1.0});
  for (const LongCase& c : cases) {
    // Checks the one-piece reading first; if that is wrong, comparing pieces would say nothing, so
    // the test ends here.
    ASSERT_EQ(ValOf(c.text), c.value) << c.text.substr(0, 20) << "...";
    // One size is about a million characters; the other, 4093, does not divide the round lengths,
    // so its cuts fall at shifting places.
    for (const std::size_t pieceSize : {std::size_t{1} << 20, std::size_t{4093}}) {
      NumberScanner scanner;
      for (std::size_t at = 0; at < c.text.size(); at += pieceSize) {
        // Once Feed returns false the rest is skipped, as a caller would do, and the reading must
        // already be complete. The last piece may be shorter, since substr stops at the end of the
        // text.
        if (!scanner.Feed(std::string_view(c.text).substr(at, pieceSize))) break;
      }
      EXPECT_EQ(scanner.Reading().value, c.value)
          << c.text.substr(0, 20) << "... in pieces of " << pieceSize;
    }
  }
}

struct WholeCase {
  const char* name;  // the test's name
  const char* text;
  bool isNumber;
  double value;
};

class NumOfTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(NumOfTest, AcceptsOnlyWholeNumberTexts) {
  const auto result = NumOf(GetParam().text);
  // An ASSERT, so that the value is compared only when acceptance is as expected.
  ASSERT_EQ(result.has_value(), GetParam().isNumber) << '"' << GetParam().text << '"';
  if (result) {
    EXPECT_EQ(*result, GetParam().value);
  }
}

// Stricter than ValOf: a leading blank, plus sign or point and anything left over after the number
// are refused, so "3.14abc" gives no value here where ValOf gives 3.14. The forms NumText writes,
// such as 1E+20 and -1.5E-07, are accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumOfTest,
    ::testing::Values(
        WholeCase{"digits_0", "0", true, 0}, WholeCase{"minus_0", "-0", true, 0},
        WholeCase{"12_pt", "12.", true, 12}, WholeCase{"minus_12_pt", "-12.", true, -12},
        WholeCase{"0_pt_05", "0.05", true, 0.05}, WholeCase{"1E_plus_20", "1E+20", true, 1e20},
        WholeCase{"minus_1_pt_5E_minus_07", "-1.5E-07", true, -1.5e-7},
        WholeCase{"digits_123456789012345", "123456789012345", true, 123456789012345.0},
        WholeCase{"empty", "", false, 0}, WholeCase{"minus", "-", false, 0},
        WholeCase{"pt", ".", false, 0}, WholeCase{"pt_5", ".5", false, 0},
        WholeCase{"plus_5", "+5", false, 0}, WholeCase{"sp_5", " 5", false, 0},
        WholeCase{"5_sp", "5 ", false, 0}, WholeCase{"3_pt_14abc", "3.14abc", false, 0},
        WholeCase{"1E_plus", "1E+", false, 0}, WholeCase{"1E", "1E", false, 0},
        WholeCase{"1_pt_2_pt_3", "1.2.3", false, 0}, WholeCase{"minus_minus_1", "--1", false, 0},
        WholeCase{"abc", "abc", false, 0}),
    testing::CaseName());

TEST(NumTextRoundTrip, ReadsBackToTheSameValueAt15Digits) {
  // The fixed seed repeats the same sequence on each run, so a failure can be reproduced with the
  // same standard library.
  std::mt19937_64 random(20261220);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  // The low end reaches into the denormals and down to zero; the high end stays near 1E+301, below
  // overflow.
  std::uniform_int_distribution<int> exponent(-320, 300);
  for (int i = 0; i < 20000; ++i) {
    const double x = mantissa(random) * std::pow(10.0, exponent(random));
    if (!std::isfinite(x)) continue;
    const std::string text = NumText(x);
    // Compares texts, not doubles: x may need 17 digits and then does not come back itself, but
    // its 15-digit text has to be stable.
    ASSERT_EQ(NumText(ValOf(text)), text) << x;
    ASSERT_EQ(text.find(' '), std::string::npos);
    // A refused text turns into -1, which differs from ValOf(text) unless the number is -1 itself.
    ASSERT_EQ(NumOf(text).value_or(-1), ValOf(text)) << text;
    // Rounding to 15 digits is off by at most half a unit of the last digit, relatively worst near
    // a leading 1: 0.5E-14, the 5e-15 below. Denormals have fewer digits than that, so tiny values
    // are left out.
    if (x != 0 && std::fabs(x) > 1e-300) {
      ASSERT_LE(std::fabs(ValOf(text) - x), std::fabs(x) * 5e-15) << text;
    }
  }
}

// Qt applies the user's locale to the C library; the number texts must not follow it.
TEST(NumTextLocale, IgnoresTheDecimalCommaOfTheUserLocale) {
  const char* const saved = std::setlocale(LC_ALL, nullptr);
  // Copied before the locale changes, because a later setlocale call may overwrite the string the
  // pointer refers to.
  const std::string restore = saved != nullptr ? saved : "C";
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "the test run generates de_DE.UTF-8 under LOCPATH";
  // Proves that the comma is really in force; otherwise the checks below would pass without
  // testing the locale.
  ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
  EXPECT_EQ(NumText(1.5), "1.5");
  EXPECT_EQ(NumText(-2.5e-7), "-2.5E-07");
  EXPECT_EQ(ValOf("1.5"), 1.5);
  // The comma ends the number even though the locale uses it as the decimal point.
  EXPECT_EQ(ValOf("1,5"), 1.0);
  EXPECT_EQ(NumOf("0.05").value_or(0), 0.05);
  // The C locale belongs to the whole process, so later tests would inherit the comma. The number
  // checks above use EXPECT, so a failing one still gets here.
  std::setlocale(LC_ALL, restore.c_str());
}

}  // namespace
}  // namespace jovik
