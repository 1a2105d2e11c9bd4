// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

#include "tools/tool_window.h"

namespace jovik {

// Form4: shows the help text that was read at start-up.
class HelpWindow : public ToolWindow {
 public:
  HelpWindow(const QString& helpText, WindowPlace& place, std::function<void()> handFocusBack);
  QPlainTextEdit* text() const { return text_; }

 private:
  QPlainTextEdit* text_;
};

}  // namespace jovik
