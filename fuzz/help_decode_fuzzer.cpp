// SPDX-License-Identifier: MIT
// Arbitrary bytes as a help file through DecodeHelpText. In code page 932 every character and
// every bad sequence gives one UTF-16 unit: ASCII and half-width katakana as they are, U+FFFD
// for a byte that starts no character or a lead byte without its second byte, U+FFFD only
// where the bytes do not decode; a text that decodes whole encodes back to the same bytes
// except where code page 932 has two codes for one character. After a UTF-8 byte-order mark
// every line end stays and no unit comes from nothing.

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>

#include "tools/help_file.h"

namespace {

QByteArray input;

[[noreturn]] void Fail(const char* what, qsizetype at) {
  std::fprintf(stderr, "property broken: %s, at byte %lld of:", what, static_cast<long long>(at));
  for (const char c : input) std::fprintf(stderr, " %02X", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\n");
  __builtin_trap();
}

bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsTrailByte(unsigned char b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// The two-byte codes that decode to a character which has another, preferred code, so that
// encoding gives that other code (Microsoft's table, which ICU follows):
// - 87 90, 91, 92, 95, 96, 97, 9A, 9B, 9C: the NEC row 13 signs ≒ ≡ ∫ √ ⊥ ∠ ∵ ∩ ∪, also in
//   JIS X 0208 row 2;
// - ED 40..EE FC, the NEC-selected copies of the IBM extensions at FA 40..FC 4B;
// - FA 4A..FA 54 and FA 58..FA 5B, IBM copies of Ⅰ..Ⅹ, ￢, ㈱, №, ℡ and ∵ from rows 2 and 13.
bool IsDuplicateCode(unsigned char lead, unsigned char trail) {
  static constexpr unsigned char kNecRow13[] = {0x90, 0x91, 0x92, 0x95, 0x96,
                                                0x97, 0x9A, 0x9B, 0x9C};
  if (lead == 0x87)
    return std::find(std::begin(kNecRow13), std::end(kNecRow13), trail) != std::end(kNecRow13);
  if (lead == 0xED || lead == 0xEE) return true;
  const unsigned code = lead << 8 | trail;
  return (code >= 0xFA4A && code <= 0xFA54) || (code >= 0xFA58 && code <= 0xFA5B);
}

std::optional<QString> DecodeAlone(const QByteArray& bytes) {
  QStringDecoder decoder("CP932", QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

// Qt's encoder is ICU's IBM table, which trades 1A, 1C and 7F among themselves; the bytes
// below 80 go out unchanged here, as in the Windows code page.
std::optional<QByteArray> Encode(const QString& text) {
  QStringEncoder encoder("CP932", QStringEncoder::Flag::Stateless);
  QByteArray bytes = encoder.encode(text);
  if (encoder.hasError()) return std::nullopt;
  for (qsizetype i = 0, k = 0; i < bytes.size(); ++k) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const char16_t u = text.at(k).unicode();
    if (u == 0x1A || u == 0x1C || u == 0x7F) bytes[i] = static_cast<char>(u);
    // a lead byte starts a two-byte character
    i += ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
  }
  return bytes;
}

void CheckUtf8(const QString& text) {
  const QByteArrayView rest = QByteArrayView(input).sliced(3);
  if (text.size() > rest.size()) Fail("UTF-8 gave more units than bytes", 0);
  if (text.count(QChar('\n')) != rest.count('\n')) Fail("UTF-8 lost or made a line end", 0);
  if (text.count(QChar('\r')) != rest.count('\r')) Fail("UTF-8 lost or made a CR", 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  input = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString decoded = jovik::DecodeHelpText(input);
  if (input.startsWith("\xEF\xBB\xBF")) {
    CheckUtf8(decoded);
    return 0;
  }
  const QString* text = &decoded;
  const bool decodesWhole = DecodeAlone(input).has_value();
  if (decodesWhole && text->contains(QChar(0xFFFD)))
    Fail("text that decodes whole holds U+FFFD", text->indexOf(QChar(0xFFFD)));

  // Walk bytes and text together: each character and each bad sequence is one unit.
  qsizetype unit = 0;
  bool hasDuplicate = false;
  for (qsizetype i = 0; i < input.size(); ++unit) {
    const auto b = static_cast<unsigned char>(input[i]);
    if (unit >= text->size()) Fail("the text has fewer units than the bytes have characters", i);
    const char16_t u = (*text)[unit].unicode();
    if (!IsLeadByte(b)) {
      if (b < 0x80 && u != b) Fail("an ASCII byte did not decode to itself", i);
      if (b >= 0xA1 && b <= 0xDF && u != 0xFF61 + (b - 0xA1))
        Fail("a half-width katakana byte did not decode to its character", i);
      if ((b == 0x80 || b == 0xA0 || b >= 0xFD) && u != 0xFFFD)
        Fail("a byte that starts no character did not give U+FFFD", i);
      ++i;
      continue;
    }
    if (i + 1 >= input.size() || !IsTrailByte(static_cast<unsigned char>(input[i + 1]))) {
      if (u != 0xFFFD) Fail("a lead byte without its second byte did not give U+FFFD", i);
      ++i;
      continue;
    }
    if (u < 0x80) Fail("a two-byte code decoded to ASCII", i);
    hasDuplicate |= IsDuplicateCode(b, static_cast<unsigned char>(input[i + 1]));
    i += 2;
  }
  if (unit != text->size())
    Fail("the text has more units than the bytes have characters", input.size());
  if (!decodesWhole) return 0;

  const std::optional<QByteArray> back = Encode(*text);
  if (!back) Fail("accepted text does not encode back", 0);
  if (*back == input) return 0;
  if (!hasDuplicate) Fail("text without a duplicate code encodes back to other bytes", 0);

  // Only the duplicates may differ, and each must have become a code of the same character.
  qsizetype j = 0;
  unit = 0;
  for (qsizetype i = 0; i < input.size(); ++unit) {
    const qsizetype n = IsLeadByte(static_cast<unsigned char>(input[i])) ? 2 : 1;
    const QByteArray mine = input.mid(i, n);
    const std::optional<QByteArray> other = Encode(text->mid(unit, 1));
    if (!other || back->mid(j, other->size()) != *other)
      Fail("encoding the text differs from encoding it a character at a time", i);
    if (*other != mine) {
      if (n != 2 || !IsDuplicateCode(static_cast<unsigned char>(mine[0]),
                                     static_cast<unsigned char>(mine[1])))
        Fail("a code that is no known duplicate encodes back to other bytes", i);
      if (DecodeAlone(*other) != text->mid(unit, 1))
        Fail("a duplicate encodes back to the code of another character", i);
    }
    i += n;
    j += other->size();
  }
  if (j != back->size()) Fail("the encoded text is longer than its characters", input.size());
  return 0;
}
