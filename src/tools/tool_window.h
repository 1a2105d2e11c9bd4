// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <functional>

#include "placement/normal_frame.h"
#include "placement/window_place.h"

namespace jovik {

// The rules the memo, history and help windows share: a sizable tool window without task-bar
// entry, one control at (0, 0) filling the client area less 10 twips, a close request that only
// hides, and the keyboard focus always handed back to the main window.
class ToolWindow : public QWidget {
 public:
  ToolWindow(const QString& caption, WindowPlace& place, std::function<void()> handFocusBack);

  // Makes `control` the window's one control, fitted now and at every resize.
  void SetControl(QWidget* control);
  QWidget* control() const { return control_; }

  void ShowTool();
  void HideTool();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Fit();

  WindowPlace& place_;
  QWidget* control_ = nullptr;
  std::function<void()> handFocusBack_;
  NormalFrameTracker* normalFrame_ = nullptr;  // a child of the window
};

// Shows a hidden tool window, hides a shown one; contents, place and size stay.
void ToggleToolWindow(ToolWindow& window);

// The control's size for a client area: 10 twips less each way, never negative.
QSize FittedControlSize(QSize clientPixels);

}  // namespace jovik
