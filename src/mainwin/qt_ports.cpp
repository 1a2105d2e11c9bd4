// SPDX-License-Identifier: MIT
#include "mainwin/qt_ports.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <chrono>

#include "platform/x11_clipboard.h"

namespace jovik {

void QtClipboard::PutText(const std::string& utf8) {
  QApplication::clipboard()->setText(QString::fromStdString(utf8), QClipboard::Clipboard);
}

namespace {

// A paste waits this long at most for another program's answer, then counts as no text.
constexpr std::chrono::milliseconds kPasteLimit{1000};

// The text as the owner sent it: a pasted 10 MB text is then not held once more as UTF-16.
// Only the number at its start is used, and that is ASCII in every 8-bit encoding.
QByteArray ClipboardBytes() {
  const QMimeData* mime = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (mime == nullptr) return {};
  for (const char* format : {"text/plain;charset=utf-8", "text/plain"}) {
    QByteArray bytes = mime->data(QString::fromLatin1(format));
    if (!bytes.isEmpty()) return bytes;
  }
  return mime->text().toUtf8();
}

}  // namespace

bool QtClipboard::ReadText(const std::function<bool(std::string_view)>& take) {
  // Qt's own X clipboard waits 5 s for each request to a frozen owner. Our own text is in our
  // own hands, though: asked through a second connection, this very event loop would have to
  // answer, and it is busy with the paste.
  if (QGuiApplication::platformName() == QLatin1String("xcb") &&
      !QApplication::clipboard()->ownsClipboard())
    return ReadX11Clipboard(take, kPasteLimit);
  const QByteArray bytes = ClipboardBytes();
  take(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return true;
}

void QtErrorBox::ShowError(const std::string& utf8Message) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Jovik"), QString::fromStdString(utf8Message),
                  QMessageBox::Ok, parent_);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace jovik
