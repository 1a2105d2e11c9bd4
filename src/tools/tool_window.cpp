// SPDX-License-Identifier: MIT
#include "tools/tool_window.h"

#include <QCloseEvent>
#include <QEvent>

#include "units/twips.h"

namespace jovik {
namespace {

constexpr int kFitMarginTwips = 10;

int FittedPixels(int clientPixels) {
  return PixelsOf(std::max(0, TwipsOf(clientPixels) - kFitMarginTwips));
}

}  // namespace

QSize FittedControlSize(QSize client) {
  return QSize(FittedPixels(client.width()), FittedPixels(client.height()));
}

ToolWindow::ToolWindow(const QString& caption, WindowPlace& place,
                       std::function<void()> handFocusBack)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowDoesNotAcceptFocus),
      place_(place),
      handFocusBack_(std::move(handFocusBack)) {
  setWindowTitle(caption);
  // Not shown "without activating": Qt would give the window a user time of 0, which mutter
  // takes for a window denied the focus and marks as demanding attention. The window takes no
  // focus anyway (see DeclineFocus).
  // The place it returns to from a maximise.
  normalFrame_ = new NormalFrameTracker(this, place_.manager());
  place_.Attach(this, normalFrame_);
}

void ToolWindow::SetControl(QWidget* control) {
  control_ = control;
  control_->setParent(this);
  control_->move(0, 0);
  // Typing always goes to the main window; the mouse still scrolls, selects and double-clicks.
  control_->setFocusPolicy(Qt::NoFocus);
  control_->installEventFilter(this);
  Fit();
}

void ToolWindow::ShowTool() {
  if (isVisible()) return;
  // A window the user minimised or maximised comes back normal, at its normal place: mapped
  // as it was, a minimised one would stay iconic, with no task-bar entry to restore it.
  if (IsOutOfNormalState(*this)) setWindowState(Qt::WindowNoState);
  place_.BeforeShow();
  place_.manager().MarkSkipTaskbar(this);
  place_.manager().DeclineFocus(this);
  show();
  place_.AfterShow();
  normalFrame_->Record();
  raise();
}

void ToolWindow::HideTool() {
  if (!isVisible()) return;
  place_.BeforeHide();
  hide();
}

void ToggleToolWindow(ToolWindow& window) {
  if (window.isVisible()) {
    window.HideTool();
  } else {
    window.ShowTool();
  }
}

bool ToolWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) handFocusBack_();
  return QWidget::event(e);
}

bool ToolWindow::eventFilter(QObject* watched, QEvent* e) {
  if (watched == control_ && e->type() == QEvent::FocusIn) handFocusBack_();
  return QWidget::eventFilter(watched, e);
}

void ToolWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Fit();
}

void ToolWindow::closeEvent(QCloseEvent* e) {
  e->ignore();
  HideTool();
}

void ToolWindow::Fit() {
  if (control_ != nullptr) control_->resize(FittedControlSize(size()));
}

}  // namespace jovik
