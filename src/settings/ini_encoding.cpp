// SPDX-License-Identifier: MIT
#include "settings/ini_encoding.h"

#include <cstddef>
#include <cstdint>

namespace jovik {
namespace {

bool IsLittleEndian(IniEncoding::Kind kind) {
  return kind == IniEncoding::Kind::Utf16Le;
}

char16_t UnitAt(const std::string& bytes, std::size_t i, bool isLittleEndian) {
  const auto a = static_cast<unsigned char>(bytes[i]);
  const auto b = static_cast<unsigned char>(bytes[i + 1]);
  return static_cast<char16_t>(isLittleEndian ? (b << 8 | a) : (a << 8 | b));
}

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUnit(std::string& out, char16_t unit, bool isLittleEndian) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  out += isLittleEndian ? low : high;
  out += isLittleEndian ? high : low;
}

// The code point of the UTF-8 sequence at i and its length; a byte that starts none (which
// only a hand-made text can hold) counts as one byte of U+FFFD.
std::uint32_t NextCodePoint(const std::string& text, std::size_t i, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  length = 1;
  if (lead < 0x80) return lead;
  std::size_t need = 0;
  std::uint32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    c = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  if (i + need >= text.size()) return 0xFFFD;
  for (std::size_t k = 1; k <= need; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    c = c << 6 | (b & 0x3F);
  }
  static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[need] || c > 0x10FFFF) return 0xFFFD;
  length = need + 1;
  return c;
}

}  // namespace

IniFileText DecodeIniFile(std::string fileBytes) {
  IniFileText file;
  const bool isLe = fileBytes.compare(0, 2, "\xFF\xFE") == 0;
  const bool isBe = fileBytes.compare(0, 2, "\xFE\xFF") == 0;
  if (!isLe && !isBe) {
    file.text = std::move(fileBytes);
    return file;
  }
  file.encoding.kind = isLe ? IniEncoding::Kind::Utf16Le : IniEncoding::Kind::Utf16Be;
  const std::size_t units = fileBytes.size() / 2;
  if (fileBytes.size() % 2 != 0) file.encoding.oddByte = fileBytes.substr(fileBytes.size() - 1);
  file.text.reserve(fileBytes.size() * 3 / 2);
  for (std::size_t u = 0; u < units; ++u) {
    const char16_t unit = UnitAt(fileBytes, 2 * u, isLe);
    if (unit >= 0xD800 && unit <= 0xDBFF && u + 1 < units) {
      const char16_t next = UnitAt(fileBytes, 2 * (u + 1), isLe);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        AppendUtf8(file.text, 0x10000u + ((unit - 0xD800u) << 10) + (next - 0xDC00u));
        ++u;
        continue;
      }
    }
    // A surrogate alone is kept as the three bytes UTF-8 would give it, so it goes back.
    AppendUtf8(file.text, unit);
  }
  return file;
}

std::string EncodeIniFile(const std::string& text, const IniEncoding& encoding) {
  if (encoding.kind == IniEncoding::Kind::Bytes) return text;
  const bool isLe = IsLittleEndian(encoding.kind);
  std::string bytes;
  bytes.reserve(text.size() * 2 + encoding.oddByte.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    std::uint32_t c = 0;
    const auto lead = static_cast<unsigned char>(text[i]);
    // The three bytes of a lone surrogate, as decoding made them.
    if (lead == 0xED && i + 2 < text.size() &&
        (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0xA0 &&
        (static_cast<unsigned char>(text[i + 2]) & 0xC0) == 0x80) {
      c = 0xD000u | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6 |
          (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      length = 3;
    } else {
      c = NextCodePoint(text, i, length);
    }
    if (c >= 0x10000) {
      AppendUnit(bytes, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), isLe);
      AppendUnit(bytes, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), isLe);
    } else {
      AppendUnit(bytes, static_cast<char16_t>(c), isLe);
    }
    i += length;
  }
  return bytes + encoding.oddByte;
}

}  // namespace jovik
