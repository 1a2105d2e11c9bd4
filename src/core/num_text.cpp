// SPDX-License-Identifier: MIT
#include "core/num_text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace jovik {
namespace {

// More significant digits than any double needs for correct rounding; the rest only matters as
// "some non-zero digit follows", which one extra digit carries.
constexpr std::size_t kMaxDigits = 800;
constexpr long long kExponentCap = 1'000'000'000LL;
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::uint64_t Load8(const char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

// Length of the run of "0" at p, eight characters at a time: a pasted text can hold millions.
std::size_t ZeroRun(const char* p, std::size_t n) {
  std::size_t k = 0;
  while (k + 8 <= n && Load8(p + k) == 0x30 * kOnes) k += 8;
  while (k < n && p[k] == '0') ++k;
  return k;
}

// Length of the run of digits at p, and whether one of them is not "0".
std::size_t DigitRun(const char* p, std::size_t n, bool& hasNonZero) {
  std::size_t k = 0;
  for (; k + 8 <= n; k += 8) {
    const std::uint64_t x = Load8(p + k);
    // Every byte 0x30..0x39: high half 3, and the low half plus 6 does not reach 0x10.
    if ((x & 0xF0 * kOnes) != 0x30 * kOnes || (((x & 0x0F * kOnes) + 0x06 * kOnes) & 0x10 * kOnes))
      break;
    hasNonZero = hasNonZero || x != 0x30 * kOnes;
  }
  for (; k < n && IsDigit(p[k]); ++k) hasNonZero = hasNonZero || p[k] != '0';
  return k;
}

}  // namespace

NumberScanner::NumberScanner(LeadingBlanks blanks)
    : phase_(blanks == LeadingBlanks::Skip ? Phase::kBlanks : Phase::kSign) {}

std::size_t NumberScanner::FeedMantissa(std::string_view piece, std::size_t i) {
  const char* p = piece.data();
  const std::size_t n = piece.size();
  while (i < n) {
    const char c = p[i];
    if (c == '.' && !hasPoint_) {
      hasPoint_ = true;
      ++i;
      continue;
    }
    if (!IsDigit(c)) break;
    hasDigit_ = true;
    if (digits_.empty() && c == '0') {
      const std::size_t run = ZeroRun(p + i, n - i);
      if (hasPoint_) exponent_ -= static_cast<long long>(run);
      i += run;
    } else if (digits_.size() < kMaxDigits) {
      const std::size_t limit = std::min(n, i + (kMaxDigits - digits_.size()));
      std::size_t k = i;
      while (k < limit && IsDigit(p[k])) ++k;
      if (digits_.empty()) digits_.reserve(kMaxDigits + 32);
      digits_.append(p + i, k - i);
      if (hasPoint_) exponent_ -= static_cast<long long>(k - i);
      i = k;
    } else {
      // Beyond the bound a digit only counts as a place, and as "not all zeros".
      const std::size_t run = DigitRun(p + i, n - i, hasSticky_);
      if (!hasPoint_) exponent_ += static_cast<long long>(run);
      i += run;
    }
  }
  return i;
}

bool NumberScanner::Feed(std::string_view piece) {
  const char* p = piece.data();
  const std::size_t n = piece.size();
  std::size_t i = 0;
  while (i < n && phase_ != Phase::kDone) {
    const char c = p[i];
    switch (phase_) {
      case Phase::kBlanks:
        if (c == ' ' || c == '\t') {
          ++i;
        } else {
          phase_ = Phase::kSign;
        }
        break;
      case Phase::kSign:
        if (c == '+' || c == '-') {
          isNegative_ = c == '-';
          ++i;
          ++length_;
        }
        phase_ = Phase::kMantissa;
        break;
      case Phase::kMantissa: {
        const std::size_t end = FeedMantissa(piece, i);
        length_ += end - i;
        i = end;
        if (i == n) break;
        if (hasDigit_ && (p[i] == 'E' || p[i] == 'e')) {
          phase_ = Phase::kExponentMark;
          tentative_ = 1;
          ++i;
        } else {
          phase_ = Phase::kDone;
        }
        break;
      }
      case Phase::kExponentMark:
        if (c == '+' || c == '-') {
          isNegativeExponent_ = c == '-';
          ++tentative_;
          ++i;
          phase_ = Phase::kExponentSign;
        } else {
          phase_ = IsDigit(c) ? Phase::kExponent : Phase::kDone;
        }
        break;
      case Phase::kExponentSign:
        phase_ = IsDigit(c) ? Phase::kExponent : Phase::kDone;
        break;
      case Phase::kExponent:
        if (!hasExponent_) {
          hasExponent_ = true;
          length_ += tentative_;
        }
        for (; i < n && IsDigit(p[i]); ++i, ++length_) {
          if (written_ < kExponentCap) written_ = written_ * 10 + (p[i] - '0');
        }
        if (i < n) phase_ = Phase::kDone;
        break;
      case Phase::kDone:
        break;
    }
  }
  return phase_ != Phase::kDone;
}

NumberReading NumberScanner::Reading() const {
  NumberReading reading;
  if (!hasDigit_) return reading;  // "", "-", ".", "abc": no number begins
  reading.length = length_;
  if (digits_.empty()) {
    reading.value = isNegative_ ? -0.0 : 0.0;
    return reading;
  }
  long long exponent = exponent_;
  if (hasExponent_) exponent += isNegativeExponent_ ? -written_ : written_;
  std::string digits = digits_;
  if (hasSticky_) {
    // The digits beyond the bound only matter as "some non-zero digit follows".
    digits.push_back('1');
    --exponent;
  }
  // Decimal position of the leading digit decides the range before any conversion.
  const long long magnitude = static_cast<long long>(digits.size()) - 1 + exponent;
  double value = 0;
  bool isOverflow = magnitude > 309;
  bool isUnderflow = magnitude < -400;
  if (!isOverflow && !isUnderflow) {
    digits += 'e';
    digits += std::to_string(exponent);
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
      isOverflow = magnitude > 0;
      isUnderflow = !isOverflow;
    } else if (std::isinf(value)) {
      isOverflow = true;
    }
  }
  if (isOverflow) value = DBL_MAX;
  if (isUnderflow) value = 0;
  reading.isOutOfRange = isOverflow || isUnderflow;
  reading.value = isNegative_ ? -value : value;
  return reading;
}

NumberReading ReadNumber(std::string_view s, std::size_t i) {
  NumberScanner scanner(NumberScanner::LeadingBlanks::Stop);
  scanner.Feed(s.substr(std::min(i, s.size())));
  return scanner.Reading();
}

double ValOf(std::string_view text) {
  NumberScanner scanner;
  scanner.Feed(text);
  return scanner.Reading().value;
}

std::optional<double> NumOf(std::string_view text) {
  // The entry's own forms only: an optional "-", then a digit first ("12.", "-0", "1E+20").
  const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  if (first >= text.size() || !IsDigit(text[first])) return std::nullopt;
  const NumberReading reading = ReadNumber(text);
  if (reading.length == 0 || reading.length != text.size()) return std::nullopt;
  return reading.value;
}

std::string NumText(double value) {
  if (std::isnan(value) || value == 0) return "0";
  if (std::isinf(value)) value = std::copysign(DBL_MAX, value);
  // 15 significant digits, correctly rounded and independent of the C locale. The shortest
  // form that reads back is that rounding already whenever it has at most 15 digits (a double
  // is far finer than 15 digits, subnormals aside), and it is the cheaper one to make.
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(result.ptr - buf));
  const std::size_t mantissaEnd = sci.find('e');
  const std::size_t shortestDigits = mantissaEnd - (sci[0] == '-') - (mantissaEnd > 2);
  if (shortestDigits > 15 || std::fabs(value) < DBL_MIN) {
    result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    sci = std::string_view(buf, static_cast<std::size_t>(result.ptr - buf));
  }
  const std::size_t e = sci.find('e');
  const bool isNegative = sci[0] == '-';
  std::string digits;
  for (std::size_t k = isNegative ? 1 : 0; k < e; ++k) {
    if (sci[k] != '.') digits.push_back(sci[k]);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exponent = 0;
  const char* exponentText = sci.data() + e + 1;
  if (*exponentText == '+') ++exponentText;
  std::from_chars(exponentText, sci.data() + sci.size(), exponent);

  std::string text = isNegative ? "-" : "";
  if (exponent < -4 || exponent >= 15) {
    text += digits[0];
    if (digits.size() > 1) {
      text += '.';
      text.append(digits, 1);
    }
    text += exponent < 0 ? "E-" : "E+";
    const int shown = std::abs(exponent);
    if (shown < 10) text += '0';
    text += std::to_string(shown);
  } else if (exponent < 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text += digits;
  } else {
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= wholeDigits) {
      text += digits;
      text.append(wholeDigits - digits.size(), '0');
    } else {
      text.append(digits, 0, wholeDigits);
      text += '.';
      text.append(digits, wholeDigits);
    }
  }
  return text;
}

}  // namespace jovik
