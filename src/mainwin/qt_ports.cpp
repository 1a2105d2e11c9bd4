#include "mainwin/qt_ports.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>

namespace jovik {

void QtClipboard::PutText(const std::string& utf8) {
  QApplication::clipboard()->setText(QString::fromStdString(utf8), QClipboard::Clipboard);
}

std::string QtClipboard::GetText() {
  return QApplication::clipboard()->text(QClipboard::Clipboard).toStdString();
}

void QtErrorBox::ShowError(const std::string& utf8Message) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Jovik"), QString::fromStdString(utf8Message),
                  QMessageBox::Ok, parent_);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace jovik
