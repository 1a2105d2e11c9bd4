// SPDX-License-Identifier: MIT
#pragma once

#include <QTableView>
#include <functional>

#include "tools/text_list_model.h"
#include "tools/tool_window.h"

namespace jovik {

// Form2 (memos) and Form3 (calculation history): a tool window whose one control lists lines;
// a double-click reports the row it selected.
class ListWindow : public ToolWindow {
 public:
  ListWindow(const QString& caption, const QString& listName, TextList& lines, WindowPlace& place,
             std::function<void()> handFocusBack, std::function<void(int row)> onDoubleClick);

  QTableView* list() const { return list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::function<void(int row)> onDoubleClick_;
  TextListModel model_;
  QTableView* list_;
};

}  // namespace jovik
