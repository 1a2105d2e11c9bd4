// SPDX-License-Identifier: MIT
// The minimal window of bench/minimal_qt_window.cpp with the cheapest key handling that does
// what a calculator's digit keys do to a label: digits append, Escape clears, Ctrl+V reads the
// clipboard text and shows its length. The yardstick for CPU time per key and for a paste.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>
#include <cstdio>

namespace {

class KeysWindow : public QWidget {
 public:
  KeysWindow() {
    setWindowTitle(QStringLiteral("minimal_keys_window"));
    setFixedSize(246, 18);
    left_ = new QLabel(QStringLiteral("0"), this);
    left_->setGeometry(0, 3, 123, 12);
    auto* middle = new QLabel(QStringLiteral("+"), this);
    middle->setGeometry(122, 3, 17, 13);
    right_ = new QLabel(QStringLiteral("0"), this);
    right_->setGeometry(136, 0, 109, 17);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const int key = e->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !(e->modifiers() & Qt::ControlModifier)) {
      // Same bound as a 15-digit entry, so the label never grows past its width.
      QString t = right_->text() == QLatin1String("0") ? QString() : right_->text();
      if (t.size() < 15) t += QChar(u'0' + (key - Qt::Key_0));
      right_->setText(t);
    } else if (key == Qt::Key_Escape) {
      right_->setText(QStringLiteral("0"));
      left_->setText(QStringLiteral("0"));
    } else if (key == Qt::Key_V && (e->modifiers() & Qt::ControlModifier)) {
      const qsizetype n = QGuiApplication::clipboard()->text().size();
      right_->setText(QString::number(n));
      std::fprintf(stderr, "pasted %lld characters\n",
                   static_cast<long long>(n));  // for the script
    } else {
      QWidget::keyPressEvent(e);
    }
  }

 private:
  QLabel* left_ = nullptr;
  QLabel* right_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  KeysWindow window;
  window.show();
  return QApplication::exec();
}
