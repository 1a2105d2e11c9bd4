// SPDX-License-Identifier: MIT
// The smallest Qt Widgets program with a window like Jovik's: 246x18, three labels.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("minimal_qt_window"));
  window.setFixedSize(246, 18);
  auto* left = new QLabel(QStringLiteral("0"), &window);
  left->setGeometry(0, 3, 123, 12);
  auto* middle = new QLabel(QStringLiteral("+"), &window);
  middle->setGeometry(122, 3, 17, 13);
  auto* right = new QLabel(QStringLiteral("0"), &window);
  right->setGeometry(136, 0, 109, 17);
  window.show();
  return QApplication::exec();
}
