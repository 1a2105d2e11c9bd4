// SPDX-License-Identifier: MIT
// Four bytes as a little-endian int32 key code through KeyText (shorter inputs are padded with
// zeros): the number, " (", the code page 932 character of that byte or nothing, ")".

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "keys/key_text.h"

namespace {

[[noreturn]] void Fail(const char* what, std::int32_t code, const std::string& text) {
  std::fprintf(stderr, "property broken: %s: code %d gave [%s]\n", what, code, text.c_str());
  __builtin_trap();
}

// The one code point of a UTF-8 text, or nothing when it is not exactly one well-formed one.
std::optional<std::uint32_t> SingleCodePoint(std::string_view s) {
  if (s.empty()) return std::nullopt;
  const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  std::size_t n;
  std::uint32_t u;
  if (b(0) < 0x80) {
    n = 1, u = b(0);
  } else if (b(0) >= 0xC2 && b(0) <= 0xDF) {
    n = 2, u = b(0) & 0x1F;
  } else if (b(0) >= 0xE0 && b(0) <= 0xEF) {
    n = 3, u = b(0) & 0x0F;
  } else if (b(0) >= 0xF0 && b(0) <= 0xF4) {
    n = 4, u = b(0) & 0x07;
  } else {
    return std::nullopt;
  }
  if (s.size() != n) return std::nullopt;
  for (std::size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return std::nullopt;
    u = u << 6 | (b(i) & 0x3F);
  }
  static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (u < kLeast[n] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
  return u;
}

// The character of one code page 932 byte: ASCII, or half-width katakana at A1..DF. The
// others lead a two-byte character (81..9F, E0..FC) or are unassigned (80, A0, FD..FF).
std::optional<std::uint32_t> Cp932Byte(std::int32_t code) {
  if (code >= 0 && code < 0x80) return static_cast<std::uint32_t>(code);
  if (code >= 0xA1 && code <= 0xDF) return 0xFF61 + static_cast<std::uint32_t>(code - 0xA1);
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[4] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  const std::int32_t code = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
      static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);

  const std::string text = jovik::KeyText(code);
  char number[16];
  std::snprintf(number, sizeof number, "%d (", code);
  const std::string_view head(number);
  if (text.compare(0, head.size(), head) != 0)
    Fail("does not start with the number and \" (\"", code, text);
  if (text.size() < head.size() + 1 || text.back() != ')')
    Fail("does not end with \")\"", code, text);

  const std::string_view inner =
      std::string_view(text).substr(head.size(), text.size() - head.size() - 1);
  const std::optional<std::uint32_t> wanted = Cp932Byte(code);
  if (!wanted) {
    if (!inner.empty()) Fail("a code with no character of its own shows one", code, text);
    return 0;
  }
  const std::optional<std::uint32_t> got = SingleCodePoint(inner);
  if (!got) Fail("the parentheses do not hold exactly one UTF-8 character", code, text);
  if (*got != *wanted) Fail("the character is not the code page 932 one of the code", code, text);
  if (code < 0x80 && inner != std::string(1, static_cast<char>(code)))
    Fail("an ASCII code does not show its own byte", code, text);
  return 0;
}
