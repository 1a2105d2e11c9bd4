#include "num_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace jovik {
namespace {

// More significant digits than any double needs for correct rounding; the rest only matters as
// "some non-zero digit follows", which one extra digit carries.
constexpr std::size_t kMaxDigits = 800;
constexpr long long kExponentCap = 1'000'000'000LL;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

NumberReading ReadNumber(std::string_view s, std::size_t i) {
  NumberReading reading;
  const std::size_t begin = i;
  const std::size_t n = s.size();
  bool isNegative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    isNegative = s[i] == '-';
    ++i;
  }
  std::string digits;  // significant digits, leading zeros dropped
  long long exponent = 0;
  bool hasDigit = false;
  bool hasPoint = false;
  bool hasSticky = false;
  for (; i < n; ++i) {
    const char c = s[i];
    if (IsDigit(c)) {
      hasDigit = true;
      if (digits.empty() && c == '0') {
        if (hasPoint) --exponent;
      } else if (digits.size() < kMaxDigits) {
        digits.push_back(c);
        if (hasPoint) --exponent;
      } else {
        hasSticky = hasSticky || c != '0';
        if (!hasPoint) ++exponent;
      }
    } else if (c == '.' && !hasPoint) {
      hasPoint = true;
    } else {
      break;
    }
  }
  if (!hasDigit) return reading;  // "", "-", ".", "abc": no number begins
  if (i < n && (s[i] == 'E' || s[i] == 'e')) {
    std::size_t j = i + 1;
    bool isNegativeExponent = false;
    if (j < n && (s[j] == '+' || s[j] == '-')) {
      isNegativeExponent = s[j] == '-';
      ++j;
    }
    if (j < n && IsDigit(s[j])) {
      long long written = 0;
      for (; j < n && IsDigit(s[j]); ++j) {
        if (written < kExponentCap) written = written * 10 + (s[j] - '0');
      }
      exponent += isNegativeExponent ? -written : written;
      i = j;
    }
  }
  reading.length = i - begin;
  if (digits.empty()) {
    reading.value = isNegative ? -0.0 : 0.0;
    return reading;
  }
  if (hasSticky) {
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
  reading.value = isNegative ? -value : value;
  return reading;
}

double ValOf(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return ReadNumber(text, i).value;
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
