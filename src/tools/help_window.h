#pragma once

#include <QPlainTextEdit>

#include "tools/tool_window.h"

namespace jovik {

// Form4: the help text, read once when the window is created.
class HelpWindow : public ToolWindow {
 public:
  HelpWindow(const QString& helpPath, std::function<void()> handFocusBack);
  QPlainTextEdit* text() const { return text_; }

 private:
  QPlainTextEdit* text_;
};

}  // namespace jovik
