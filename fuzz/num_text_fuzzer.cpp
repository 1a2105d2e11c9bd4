// SPDX-License-Identifier: MIT
// Arbitrary bytes as text through ValOf and NumOf; 8-byte inputs also as a double through
// NumText and back.

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/num_text.h"
#include "number_grammar.h"

namespace {

// Says what broke before trapping, so a crash report names the property.
[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "property broken: %s: [%.*s]\n", what, static_cast<int>(text.size()),
               text.data());
  __builtin_trap();
}

void Require(bool ok, const char* what, std::string_view text) {
  if (!ok) Fail(what, text);
}

std::string Sig15(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  return std::string(buf, r.ptr);
}

// Zeros compare equal whatever their sign: "0" stands for both.
bool SameValue(double a, double b) {
  return a == b;
}

void CheckText(std::string_view text) {
  const double v = jovik::ValOf(text);
  Require(std::isfinite(v), "ValOf not finite", text);
  const std::string_view lead = fuzzcheck::LeadingNumber(text);
  const double expected = fuzzcheck::ExpectedValue(lead);
  Require(SameValue(v, expected), "ValOf differs from the leading number's value", text);

  const std::optional<double> whole = jovik::NumOf(text);
  const bool isWhole = fuzzcheck::IsWholeNumberText(text);
  Require(whole.has_value() == isWhole,
          isWhole ? "NumOf refused a number text" : "NumOf accepted a text that is no number",
          text);
  if (whole) {
    Require(std::isfinite(*whole), "NumOf not finite", text);
    Require(SameValue(*whole, v), "NumOf and ValOf disagree", text);
  }
}

void CheckDouble(double x) {
  const std::string t = jovik::NumText(x);
  CheckText(t);
  Require(!t.empty() && t.size() <= 25, "NumText length", t);
  Require(fuzzcheck::HasOnlyNumberChars(t), "NumText holds a stray character", t);
  Require(t[0] != '+', "NumText with a plus sign", t);
  Require(fuzzcheck::IsWholeNumberText(t), "NumText is not a number text", t);
  Require(jovik::NumOf(t).has_value(), "NumOf refuses NumText", t);
  const double back = jovik::ValOf(t);
  Require(std::isfinite(back), "NumText reads back not finite", t);
  Require(jovik::NumText(back) == t, "NumText(ValOf(NumText(x))) != NumText(x)", t);
  if (!std::isfinite(x)) return;  // nothing to compare with, only that no nan/inf shows

  if (x == 0) {
    Require(t == "0", "zero is not \"0\"", t);
    return;
  }
  Require((t[0] == '-') == (x < 0), "sign of NumText", t);
  Require(x > 0 || t == "-" + jovik::NumText(-x), "NumText of a negative is not -NumText(|x|)", t);

  // Mantissa: at most 15 significant digits, no trailing zero after a point, no bare point.
  const std::size_t e = t.find('E');
  const std::string_view mant = std::string_view(t).substr(0, e);
  Require(mant.back() != '.', "NumText ends its mantissa with a point", t);
  if (mant.find('.') != std::string_view::npos) {
    Require(mant.back() != '0', "NumText keeps a trailing zero", t);
  }
  std::size_t significant = 0;
  bool started = false;
  for (const char c : mant) {
    if (c >= '1' && c <= '9') started = true;
    if (started && fuzzcheck::IsDigit(c)) ++significant;
  }
  Require(significant <= 15, "more than 15 significant digits", t);
  if (std::fabs(back) >= 1e15) Require(e != std::string::npos, "no exponent form at 1E+15", t);

  // Same value at 15 significant digits; subnormals carry fewer digits than that, so there
  // the nearest neighbour of the text is as close as the text can bring it.
  const bool isSubnormal = std::fabs(x) < DBL_MIN;
  const bool sameAt15 = Sig15(back) == Sig15(x);
  const bool closeEnough =
      isSubnormal && back != 0 && std::fabs(back - x) <= 5e-15 * std::fabs(x) + DBL_TRUE_MIN;
  if (!sameAt15 && !closeEnough) {
    std::fprintf(stderr, "x=%s back=%s\n", Sig15(x).c_str(), Sig15(back).c_str());
    Fail("NumText does not read back to the same value", t);
  }
}

}  // namespace

// The text in pieces, as a clipboard transfer hands it over, reads as the whole text; pieces
// of a length taken from the text, so every cut is tried somewhere.
void CheckPieces(std::string_view text) {
  const std::size_t pieceSize = 1 + (text.empty() ? 0 : static_cast<unsigned char>(text[0]) % 13);
  jovik::NumberScanner scanner;
  bool wantsMore = true;
  for (std::size_t at = 0; at < text.size() && wantsMore; at += pieceSize)
    wantsMore = scanner.Feed(text.substr(at, pieceSize));
  const double v = jovik::ValOf(text);
  const double pieces = scanner.Reading().value;
  Require(std::memcmp(&v, &pieces, sizeof v) == 0, "the text in pieces reads differently", text);
  jovik::NumberScanner raw(jovik::NumberScanner::LeadingBlanks::Stop);
  raw.Feed(text);
  const jovik::NumberReading a = raw.Reading(), b = jovik::ReadNumber(text);
  Require(a.length == b.length && a.isOutOfRange == b.isOutOfRange,
          "the scanner without blanks is not ReadNumber", text);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckText(text);
  CheckPieces(text);
  if (size == sizeof(double)) {
    double x;
    std::memcpy(&x, data, sizeof x);
    CheckDouble(x);
  }
  return 0;
}
