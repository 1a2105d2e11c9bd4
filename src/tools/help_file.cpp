#include "tools/help_file.h"

#include <QFile>
#include <QStringDecoder>
#include <cstdint>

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

// Where the text has bytes that start no character, and a control byte the text does not use
// that can stand in for them.
struct StrayBytes {
  bool found = false;
  std::uint32_t controlsUsed = 0;  // bit b: the byte b (below 20) occurs
};

StrayBytes FindStrayBytes(const QByteArray& bytes) {
  StrayBytes stray;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype size = bytes.size();
  for (qsizetype i = 0; i < size; ++i) {
    const unsigned char c = b[i];
    if (c < 0x80) {
      if (c < 0x20) stray.controlsUsed |= std::uint32_t{1} << c;
    } else if (IsLeadByte(c)) {
      // A second byte of a code is never below 40, so no control byte hides there.
      if (i + 1 < size && IsTrailByte(b[i + 1])) {
        ++i;
      } else {
        stray.found = true;
      }
    } else if (IsStrayByte(c)) {
      stray.found = true;
    }
  }
  return stray;
}

// ICU gives a byte that starts no character as U+001A, which is also what its table makes of
// the byte 7F, so such bytes are first put out of its way: each becomes a control byte the
// text does not hold, decoded and then turned into U+FFFD. A lead byte without its second
// byte is one of them; an unassigned two-byte code ICU gives as U+FFFD itself.
int FreeControlByte(std::uint32_t used) {
  // Not the tab, line ends or the three bytes ICU's table trades (1A, 1C, 7F).
  for (int c = 1; c < 0x20; ++c) {
    if (c == '\t' || c == '\n' || c == '\r' || c == 0x1A || c == 0x1C) continue;
    if ((used & (std::uint32_t{1} << c)) == 0) return c;
  }
  return -1;
}

QByteArray WithStrayBytesAs(const QByteArray& bytes, char standIn) {
  QByteArray marked = bytes;
  auto* b = reinterpret_cast<unsigned char*>(marked.data());
  const qsizetype size = marked.size();
  for (qsizetype i = 0; i < size; ++i) {
    if (IsLeadByte(b[i])) {
      if (i + 1 < size && IsTrailByte(b[i + 1])) {
        ++i;
      } else {
        b[i] = static_cast<unsigned char>(standIn);
      }
    } else if (IsStrayByte(b[i])) {
      b[i] = static_cast<unsigned char>(standIn);
    }
  }
  return marked;
}

QString DecodeWhole(const QByteArray& bytes) {
  QStringDecoder decoder("CP932", QStringDecoder::Flag::Stateless);
  if (!decoder.isValid()) return QString(bytes.size(), QChar::ReplacementCharacter);
  return decoder.decode(bytes);
}

// Each run between stray bytes alone: slower, only for a text that holds every control byte.
QString DecodeAroundStrayBytes(const QByteArray& bytes) {
  QString text;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype size = bytes.size();
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < size; ++i) {
    const bool isLead = IsLeadByte(b[i]);
    if (isLead && i + 1 < size && IsTrailByte(b[i + 1])) {
      ++i;
      continue;
    }
    if (!isLead && !IsStrayByte(b[i])) continue;
    text += DecodeWhole(bytes.mid(runStart, i - runStart));
    text += QChar::ReplacementCharacter;
    runStart = i + 1;
  }
  return text + DecodeWhole(bytes.mid(runStart));
}

}  // namespace

QString DecodeCp932(const QByteArray& bytes) {
  const StrayBytes stray = FindStrayBytes(bytes);
  const int standIn = stray.found ? FreeControlByte(stray.controlsUsed) : -1;
  QString text;
  if (!stray.found) {
    text = DecodeWhole(bytes);
  } else if (standIn > 0) {
    text = DecodeWhole(WithStrayBytesAs(bytes, static_cast<char>(standIn)));
  } else {
    text = DecodeAroundStrayBytes(bytes);
  }
  // Qt's code page 932 comes from ICU's IBM table, which trades three control codes among
  // themselves (1A, 1C, 7F); the Windows code page keeps every byte below 80 as it is.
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
        if (c.unicode() == standIn) c = QChar::ReplacementCharacter;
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
