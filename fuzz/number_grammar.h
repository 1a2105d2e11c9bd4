// SPDX-License-Identifier: MIT
#pragma once

// A deliberately naive reading of number texts, written apart from the core, so the fuzzers
// can tell when the core's reading disagrees with the grammar it is meant to follow.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzcheck {

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits with at most one ".", at least one digit (before the point when digitFirst); returns
// where it stops, or npos for none.
inline std::size_t ScanMantissa(std::string_view s, std::size_t i, bool digitFirst) {
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (digitFirst && digits == 0) return std::string_view::npos;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  return digits == 0 ? std::string_view::npos : i;
}

// "E" (either case), an optional sign, at least one digit; returns where it stops, or i itself
// when no complete exponent follows.
inline std::size_t ScanExponent(std::string_view s, std::size_t i) {
  if (i >= s.size() || (s[i] != 'E' && s[i] != 'e')) return i;
  std::size_t j = i + 1;
  if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
  if (j >= s.size() || !IsDigit(s[j])) return i;
  while (j < s.size() && IsDigit(s[j])) ++j;
  return j;
}

// The whole text is one number: an optional "-", digits, at most one "." that may come last
// (so "12." but not ".5"), an optional exponent. No blanks, no "+" in front.
inline bool IsWholeNumberText(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  i = ScanMantissa(s, i, true);
  if (i == std::string_view::npos) return false;
  return ScanExponent(s, i) == s.size();
}

// The number that begins a text after blanks, with its sign; empty when none begins.
inline std::string_view LeadingNumber(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size() && (s[begin] == ' ' || s[begin] == '\t')) ++begin;
  std::size_t i = begin;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  i = ScanMantissa(s, i, false);
  if (i == std::string_view::npos) return {};
  return s.substr(begin, ScanExponent(s, i) - begin);
}

// The value the leading number should have: strtod on the number alone (so no hex, inf or nan
// can sneak in), with overflow saturated at the largest double as the core promises.
inline double ExpectedValue(std::string_view number) {
  if (number.empty()) return 0;
  const std::string copy(number);
  const double r = std::strtod(copy.c_str(), nullptr);
  return std::isinf(r) ? std::copysign(DBL_MAX, r) : r;
}

// Only the characters a number text can hold: no blank, no ",", no "nan" or "inf".
inline bool HasOnlyNumberChars(std::string_view s) {
  for (const char c : s) {
    if (!IsDigit(c) && c != '.' && c != '-' && c != '+' && c != 'E') return false;
  }
  return true;
}

}  // namespace fuzzcheck
