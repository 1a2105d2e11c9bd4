// SPDX-License-Identifier: MIT
#include "tools/list_window.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace jovik {

ListWindow::ListWindow(const QString& caption, const QString& listName, TextList& lines,
                       WindowPlace& place, std::function<void()> handFocusBack,
                       std::function<void(int row)> onDoubleClick)
    : ToolWindow(caption, place, std::move(handFocusBack)),
      onDoubleClick_(std::move(onDoubleClick)),
      model_(lines),
      list_(new QTableView) {
  list_->setObjectName(listName);
  list_->setModel(&model_);
  // A one-column table without headers or grid looks like a list box, and unlike a list view
  // it takes an appended line without laying out all the others again: a full history costs
  // an appended line no more than an empty one.
  list_->horizontalHeader()->hide();
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->verticalHeader()->hide();
  list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list_->verticalHeader()->setMinimumSectionSize(1);
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height());
  list_->setShowGrid(false);
  list_->setWordWrap(false);
  list_->setTextElideMode(Qt::ElideNone);  // cut at the edge, as a list box does
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SetControl(list_);
  // Nothing here is typed into: an input method must not compose in the list or its headers.
  for (QWidget* w : {static_cast<QWidget*>(list_), static_cast<QWidget*>(list_->horizontalHeader()),
                     static_cast<QWidget*>(list_->verticalHeader())}) {
    w->setAttribute(Qt::WA_InputMethodEnabled, false);
  }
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
