#include "tools/help_window.h"

namespace jovik {

HelpWindow::HelpWindow(const QString& helpText, WindowPlace& place,
                       std::function<void()> handFocusBack)
    : ToolWindow(QString::fromUtf8("Jovik - 簡易ヘルプ"), place, std::move(handFocusBack)),
      text_(new QPlainTextEdit) {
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
