#include "tools/list_window.h"

#include <QMouseEvent>

namespace jovik {

ListWindow::ListWindow(const QString& caption, const QString& listName, TextList& lines,
                       WindowPlace& place, std::function<void()> handFocusBack,
                       std::function<void(int row)> onDoubleClick)
    : ToolWindow(caption, place, std::move(handFocusBack)),
      onDoubleClick_(std::move(onDoubleClick)),
      model_(lines),
      list_(new QListView) {
  list_->setObjectName(listName);
  list_->setModel(&model_);
  // Equal row heights let the view lay out 32768 lines without measuring each one.
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SetControl(list_);
  list_->viewport()->installEventFilter(this);
}

bool ListWindow::eventFilter(QObject* watched, QEvent* e) {
  // The line under a double-click is the one it selected; the view's own doubleClicked signal
  // also wants the press to have gone to the same line, which a window that never takes the
  // focus does not always see.
  if (watched == list_->viewport() && e->type() == QEvent::MouseButtonDblClick) {
    const auto* mouse = static_cast<QMouseEvent*>(e);
    const QModelIndex index = list_->indexAt(mouse->position().toPoint());
    if (mouse->button() == Qt::LeftButton && index.isValid()) {
      list_->setCurrentIndex(index);
      onDoubleClick_(index.row());
      return true;
    }
  }
  return ToolWindow::eventFilter(watched, e);
}

}  // namespace jovik
