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
      stray.places.push_back({i, units});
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
// a plain "?" first and U+FFFD after. Long runs between stray bytes are decoded where they
// are; short ones are gathered with their "?" into a small block of their own, so that neither
// a call to ICU per stray byte nor a copy of the whole text is paid.
constexpr qsizetype kDecodeInPlaceBytes = 1024;
constexpr qsizetype kBlockBytes = 16 * 1024;

QString DecodeMarkingStrayBytes(const QByteArray& bytes) {
  const StrayBytes stray = FindStrayBytes(bytes);
  QStringDecoder decoder("CP932", QStringDecoder::Flag::Stateless);
  if (stray.places.empty() || !decoder.isValid()) return DecodeWhole(bytes);
  QString text(decoder.requiredSpace(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  // A block is the bytes from `blockStart` to `start` with their stray bytes made "?".
  std::vector<char> block(kBlockBytes + kDecodeInPlaceBytes);
  const char* b = bytes.constData();
  const auto& places = stray.places;
  qsizetype start = 0;
  qsizetype blockStart = 0;
  std::size_t blockFirst = 0;  // the first place in the block
  std::size_t next = 0;        // the next place
  const auto flush = [&] {
    if (blockFirst == next) return;
    std::memcpy(block.data(), b + blockStart, static_cast<std::size_t>(start - blockStart));
    for (std::size_t k = blockFirst; k < next; ++k) {
      block[static_cast<std::size_t>(places[k].byte - blockStart)] = '?';
    }
    out = decoder.appendToBuffer(out, QByteArrayView(block.data(), start - blockStart));
    blockFirst = next;
  };
  for (; next < places.size();) {
    const qsizetype at = places[next].byte;
    if (at - start >= kDecodeInPlaceBytes) {
      flush();
      out = decoder.appendToBuffer(out, QByteArrayView(b + start, at - start));
      *out++ = u'?';
      start = at + 1;
      blockFirst = ++next;
      continue;
    }
    if (blockFirst == next) blockStart = start;
    start = at + 1;
    ++next;
    if (start - blockStart >= kBlockBytes) flush();
  }
  flush();
  out = decoder.appendToBuffer(out, QByteArrayView(b + start, bytes.size() - start));
  text.truncate(out - text.constData());
  if (text.size() != stray.unitCount) return DecodeAroundStrayBytes(bytes);
  QChar* units = text.data();
  for (const StrayBytes::Place& place : stray.places) {
    if (units[place.unit] != u'?') return DecodeAroundStrayBytes(bytes);
    units[place.unit] = QChar::ReplacementCharacter;
  }
  return text;
}

}  // namespace

QString DecodeCp932(const QByteArray& bytes) {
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

QString DecodeHelpText(const QByteArray& bytes) {
  static constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
  if (bytes.startsWith(kUtf8Mark)) {
    // Qt's UTF-8 decoder gives one U+FFFD for each bad sequence.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes).sliced(3));
  }
  return DecodeCp932(bytes);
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

std::optional<QByteArray> ReadHelpFile(const QString& path) {
  return ReadHelpBytes(QFile::encodeName(path));
}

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
