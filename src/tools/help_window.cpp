#include "tools/help_window.h"

namespace jovik {
namespace {

// The help is only read: no input method composes in it. Qt's text edit answers the input
// method's question itself, whatever the widget's attribute says.
class HelpText : public QPlainTextEdit {
 public:
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
    if (query == Qt::ImEnabled) return false;
    return QPlainTextEdit::inputMethodQuery(query);
  }
};

}  // namespace

HelpWindow::HelpWindow(const QString& helpText, WindowPlace& place,
                       std::function<void()> handFocusBack)
    : ToolWindow(QString::fromUtf8("Jovik - 簡易ヘルプ"), place, std::move(handFocusBack)),
      text_(new HelpText) {
  text_->setObjectName(QStringLiteral("Text1"));
  QFont font(QString::fromUtf8("ＭＳ ゴシック"), 9, QFont::Normal);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  text_->setFont(font);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  SetControl(text_);
  text_->setPlainText(helpText);
}

}  // namespace jovik
