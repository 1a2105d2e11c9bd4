// SPDX-License-Identifier: MIT
#include "tools/help_window.h"

#include <QTextBoundaryFinder>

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

// Wrapping at word boundaries searches a run that has none again for every line it breaks, so
// its cost grows with the square of the run; past this length a run cannot end a line at a
// word anyway.
constexpr qsizetype kLongestWordRun = 200;

bool HasLongUnbreakableRun(const QString& text) {
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  qsizetype previous = 0;
  for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
    if (at - previous > kLongestWordRun) return true;
    previous = at;
  }
  return false;
}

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
  // Long lines wrap at a word where they can; a text with a very long run without one (not a
  // help text people write, but a file can hold anything) wraps anywhere, which keeps showing
  // and resizing it fast.
  text_->setWordWrapMode(HasLongUnbreakableRun(helpText)
                             ? QTextOption::WrapAnywhere
                             : QTextOption::WrapAtWordBoundaryOrAnywhere);
  SetControl(text_);
  text_->setPlainText(helpText);
}

}  // namespace jovik
