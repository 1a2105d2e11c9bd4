// SPDX-License-Identifier: MIT
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <functional>

#include "settings/settings_values.h"

namespace jovik {

class WindowManager;

// A read-only box that takes the focus and captures every key pressed in it.
class KeyBox : public QLineEdit {
 public:
  KeyBox(QWidget* parent, std::function<void(int virtualKey)> onKey);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 private:
  std::function<void(int)> onKey_;
};

// frmSet: a view of the settings values, refilled at every activation, changing them at once.
class SettingsWindow : public QWidget {
 public:
  SettingsWindow(SettingsValues& values, std::function<void()> onUnload);

  QCheckBox* chkTemae() const { return chkTemae_; }
  QCheckBox* chkPosSave() const { return chkPosSave_; }
  // In the window's order: txtM, txtH, txtR, txtK, txtC.
  KeyBox* keyBox(int row) const { return keyBoxes_[static_cast<std::size_t>(row)]; }

  void Fill();

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  SettingsValues& values_;
  std::function<void()> onUnload_;
  QCheckBox* chkTemae_;
  QCheckBox* chkPosSave_;
  QGroupBox* frame1_;
  std::array<KeyBox*, 5> keyBoxes_{};
};

// frmSet as the menu opens it: destroyed when closed, and created with its whole window,
// frame included, at the centre of the screen.
SettingsWindow* CreateSettingsWindow(SettingsValues& values, WindowManager& manager,
                                     std::function<void()> onUnload);

}  // namespace jovik
