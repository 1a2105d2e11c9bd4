// SPDX-License-Identifier: MIT
#include "tools/help_file.h"

#include <QFile>
#include <QStringDecoder>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/file_io.h"

namespace jovik {
namespace {

bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool IsTrailByte(unsigned char b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}
// The bytes that start no code: 80, A0, FD, FE and FF.
bool IsStrayByte(unsigned char b) {
  return b == 0x80 || b == 0xA0 || b >= 0xFD;
}

// The bytes of a text that start no character (a lead byte without its second byte among
// them) and where each shows in the decoded text: every character of code page 932 is one
// UTF-16 unit.
struct StrayBytes {
  struct Place {
    qsizetype byte;  // where it is in the bytes
    qsizetype unit;  // where it shows in the decoded text
    char was;        // the byte itself
  };
  std::vector<Place> places;
  qsizetype unitCount = 0;  // of the whole decoded text
};

StrayBytes FindStrayBytes(QByteArrayView bytes) {
  StrayBytes stray;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype size = bytes.size();
  qsizetype units = 0;
  qsizetype i = 0;
  while (i < size) {
    // Eight ASCII bytes at a time, much of a help text.
    if (i + 8 <= size) {
      std::uint64_t word;
      std::memcpy(&word, b + i, sizeof word);
      if ((word & UINT64_C(0x8080808080808080)) == 0) {
        i += 8;
        units += 8;
        continue;
      }
    }
    const unsigned char c = b[i];
    if (IsLeadByte(c) && i + 1 < size && IsTrailByte(b[i + 1])) {
      i += 2;
      ++units;
      continue;
    }
    if (IsLeadByte(c) || IsStrayByte(c)) {
      // Room for one in 16 of the bytes left: growing a long list copies it each time.
      if (stray.places.empty()) stray.places.reserve(static_cast<std::size_t>(size - i) / 16 + 1);
      stray.places.push_back({i, units, static_cast<char>(c)});
    }
    ++i;
    ++units;
  }
  stray.unitCount = units;
  return stray;
}

QString DecodeWhole(QByteArrayView bytes) {
  QStringDecoder decoder("CP932", QStringDecoder::Flag::Stateless);
  if (!decoder.isValid()) return QString(bytes.size(), QChar::ReplacementCharacter);
  return decoder.decode(bytes);
}

// Each run between stray bytes alone: slower, only if ICU ever gives a character of code page
// 932 as other than one unit.
QString DecodeAroundStrayBytes(QByteArrayView bytes) {
  QString text;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype size = bytes.size();
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < size; ++i) {
    const bool isLead = IsLeadByte(b[i]);
    if (isLead && i + 1 < size && IsTrailByte(b[i + 1])) {
      ++i;
      continue;
    }
    if (!isLead && !IsStrayByte(b[i])) continue;
    text += DecodeWhole(bytes.sliced(runStart, i - runStart));
    text += QChar::ReplacementCharacter;
    runStart = i + 1;
  }
  return text + DecodeWhole(bytes.sliced(runStart));
}

// ICU's own handling of a stray byte is slow and gives it as U+001A, the character the byte
// 7F has in its table, and it drops a lead byte cut off at the end; so each stray byte becomes
// a plain "?" in the bytes themselves first, and U+FFFD in the text after.
QString DecodeMarkingStrayBytes(QByteArray& bytes) {
  const StrayBytes stray = FindStrayBytes(bytes);
  if (stray.places.empty()) return DecodeWhole(bytes);
  char* b = bytes.data();
  for (const StrayBytes::Place& place : stray.places) b[place.byte] = '?';
  QString text = DecodeWhole(bytes);
  bool isAsFound = text.size() == stray.unitCount;
  QChar* units = text.data();
  for (std::size_t k = 0; isAsFound && k < stray.places.size(); ++k) {
    const qsizetype unit = stray.places[k].unit;
    isAsFound = units[unit] == u'?';
    units[unit] = QChar::ReplacementCharacter;
  }
  if (isAsFound) return text;
  for (const StrayBytes::Place& place : stray.places) b[place.byte] = place.was;
  return DecodeAroundStrayBytes(bytes);
}

}  // namespace

QString DecodeCp932(QByteArray bytes) {
  QString text = DecodeMarkingStrayBytes(bytes);
  // Qt's code page 932 comes from ICU's IBM table, which trades three control codes among
  // themselves (1A, 1C, 7F); the Windows code page keeps every byte below 80 as it is. These
  // bytes are never part of a two-byte code; most texts hold none of them.
  if (!bytes.contains('\x1A') && !bytes.contains('\x1C') && !bytes.contains('\x7F')) return text;
  for (QChar& c : text) {
    switch (c.unicode()) {
      case 0x1C:
        c = QChar(0x1A);
        break;
      case 0x7F:
        c = QChar(0x1C);
        break;
      case 0x1A:
        c = QChar(0x7F);
        break;
      default:
        break;
    }
  }
  return text;
}

QString DecodeHelpText(QByteArray bytes) {
  static constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
  if (bytes.startsWith(kUtf8Mark)) {
    // Qt's UTF-8 decoder gives one U+FFFD for each bad sequence.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes).sliced(3));
  }
  return DecodeCp932(std::move(bytes));
}

namespace {

std::optional<QByteArray> ReadHelpBytes(const QByteArray& path) {
  std::string bytes;
  if (ReadRegularFile(path.toStdString(), kMaxHelpBytes, bytes) != ReadResult::Read) {
    return std::nullopt;
  }
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

std::vector<QByteArray> HelpFilePlaces(const QString& first, const QByteArray& programFolder) {
  std::vector<QByteArray> places{QFile::encodeName(first)};
  if (programFolder.isEmpty()) return places;
  const QByteArray folder = programFolder.endsWith('/') ? programFolder : programFolder + '/';
  places.push_back(folder + "jvhel.dat");
  places.push_back(folder + "../share/jovik/jvhel.dat");
  return places;
}

std::optional<QByteArray> ReadFirstHelpFile(const std::vector<QByteArray>& places) {
  for (const QByteArray& place : places) {
    if (std::optional<QByteArray> bytes = ReadHelpBytes(place)) return bytes;
  }
  return std::nullopt;
}

}  // namespace jovik
