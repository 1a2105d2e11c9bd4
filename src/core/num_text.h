// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jovik {

// Display text of a number: at most 15 significant digits, "." as the decimal point whatever the
// locale, no trailing zeros, "0" for both zeros, exponent form (1E+15, 1E-05) outside
// 1E-04 <= |v| < 1E+15. NaN shows as "0" and infinities as the largest double, so neither can
// reach a display.
std::string NumText(double value);

// The number at the start of a text: leading blanks, an optional sign, digits with at most one
// ".", an optional exponent. Never fails: 0 when no number begins. A number beyond the double
// range saturates to the largest double of its sign; one below it gives zero.
double ValOf(std::string_view text);

// The value of a text that is a number as a whole ("-0", "12.", "1E+20"); nothing otherwise.
std::optional<double> NumOf(std::string_view text);

// How a number text reads back, for callers that must keep texts inside the double range.
struct NumberReading {
  std::size_t length = 0;     // characters that belong to the number, 0 when none begins
  double value = 0;           // saturated at the double range, like ValOf
  bool isOutOfRange = false;  // the written number lies beyond the double range, either way
};
NumberReading ReadNumber(std::string_view text, std::size_t start = 0);

// Reads the number at the start of a text that arrives in pieces, as ValOf (or ReadNumber) reads
// the whole text, keeping only what decides the value: a text of any length costs a few hundred
// bytes, and reading can stop as soon as the number has ended.
class NumberScanner {
 public:
  // Skip: leading blanks are passed over, as ValOf does; Stop: a blank first is no number,
  // as ReadNumber reads.
  enum class LeadingBlanks { Skip, Stop };
  explicit NumberScanner(LeadingBlanks blanks = LeadingBlanks::Skip);
  // Reads the next piece; false once the number has ended, when later pieces change nothing.
  bool Feed(std::string_view piece);
  // The number of all pieces fed so far, as if the text ended there; length excludes blanks.
  NumberReading Reading() const;

 private:
  enum class Phase { kBlanks, kSign, kMantissa, kExponentMark, kExponentSign, kExponent, kDone };
  std::size_t FeedMantissa(std::string_view piece, std::size_t i);

  Phase phase_;
  std::string digits_;  // significant digits, leading zeros dropped, at most a bound of them
  long long exponent_ = 0;
  long long written_ = 0;      // the exponent as written after "E"
  std::size_t length_ = 0;     // characters that surely belong to the number
  std::size_t tentative_ = 0;  // "E" and its sign, which belong to it once a digit follows
  bool isNegative_ = false;
  bool isNegativeExponent_ = false;
  bool hasDigit_ = false;
  bool hasPoint_ = false;
  bool hasSticky_ = false;
  bool hasExponent_ = false;
};

}  // namespace jovik
