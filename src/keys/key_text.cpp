// SPDX-License-Identifier: MIT
#include "keys/key_text.h"

namespace jovik {
namespace {

// The UTF-8 text of a single code page 932 byte, "" when the byte alone is no character.
std::string CharacterOf(std::int32_t code) {
  if (code < 0 || code > 255) return {};
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  if (code >= 0xA1 && code <= 0xDF) {  // half-width katakana, U+FF61..U+FF9F
    const std::uint32_t u = 0xFF61 + static_cast<std::uint32_t>(code - 0xA1);
    return {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
            static_cast<char>(0x80 | (u & 0x3F))};
  }
  return {};
}

}  // namespace

std::string KeyText(std::int32_t code) {
  return std::to_string(code) + " (" + CharacterOf(code) + ")";
}

}  // namespace jovik
