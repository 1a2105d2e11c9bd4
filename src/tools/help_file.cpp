#include "tools/help_file.h"

#include <QFile>
#include <QStringDecoder>

#include "platform/file_io.h"

namespace jovik {

std::optional<QString> DecodeCp932(const QByteArray& bytes) {
  // Stateless: a lead byte cut off at the end is an error, not a character still to come.
  QStringDecoder decoder("CP932", QStringDecoder::Flag::Stateless);
  if (!decoder.isValid()) return std::nullopt;
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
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
        break;
    }
  }
  return text;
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
