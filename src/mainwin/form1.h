// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QWidget>
#include <optional>

#include "core/calculator.h"

namespace jovik {

// What the main window reports; the application object answers.
class Form1Events {
 public:
  virtual ~Form1Events() = default;
  virtual void OnKeyDown(int virtualKey) = 0;
  virtual void OnKeyUp(int virtualKey) = 0;
  virtual void OnRightButtonUp() = 0;
  virtual void OnUnload() = 0;
};

// The one-line main window: accumulator, pending operator, entry. It holds no calculator
// state of its own; Show() copies the core's display texts onto its labels.
class Form1 : public QWidget {
 public:
  explicit Form1(Form1Events& events);

  void Show(const Display& display);

  QLabel* keisan1() const { return keisan1_; }
  QLabel* lblEnzanshi() const { return lblEnzanshi_; }
  QLabel* keisan2() const { return keisan2_; }

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  Form1Events& events_;
  QLabel* keisan1_;
  QLabel* lblEnzanshi_;
  QLabel* keisan2_;
  // Empty until the first Show; then the labels' face, one object for every text, so each
  // measure finds its font engine in the font rather than in Qt's cache.
  std::optional<QFont> numberFont_;
  AccumulatorColour shownColour_ = AccumulatorColour::LightGreen;
  std::uint64_t shownTitleRevision_ = 0;  // the title at revision 0 is "Jovik"
};

QColor ColourOf(AccumulatorColour colour);

}  // namespace jovik
