#include "mainwin/qt_ports.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>

namespace jovik {

void QtClipboard::PutText(const std::string& utf8) {
  QApplication::clipboard()->setText(QString::fromStdString(utf8), QClipboard::Clipboard);
}

std::string QtClipboard::GetText() {
  const QMimeData* mime = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (mime == nullptr) return {};
  // The text as the owner sent it: a pasted 10 MB text is then not held once more as UTF-16.
  // Only the number at its start is used, and that is ASCII in every 8-bit encoding.
  for (const char* format : {"text/plain;charset=utf-8", "text/plain"}) {
    const QByteArray bytes = mime->data(QString::fromLatin1(format));
    if (!bytes.isEmpty())
      return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  return mime->text().toStdString();
}

void QtErrorBox::ShowError(const std::string& utf8Message) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Jovik"), QString::fromStdString(utf8Message),
                  QMessageBox::Ok, parent_);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace jovik
