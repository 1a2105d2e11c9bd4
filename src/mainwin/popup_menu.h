// SPDX-License-Identifier: MIT
#pragma once

#include <QMenu>
#include <functional>
#include <memory>

#include "keys/command.h"

namespace jovik {

// popupmenu1: never a menu bar, only ever shown as a popup of its four submenus. The shortcut
// hints are text only; the keys themselves run through the main window's key map, once.
// Built the first time it is needed, so a run that never opens it does not pay for its five
// menus and fourteen actions.
class PopupMenu {
 public:
  explicit PopupMenu(std::function<void(Command)> run) : run_(std::move(run)) {}
  PopupMenu(const PopupMenu&) = delete;  // its actions call back into this object
  PopupMenu& operator=(const PopupMenu&) = delete;

  // Opens the menu at a screen point and returns once it is closed, after the chosen command.
  void ShowAt(QPoint globalPos);
  QMenu& menu();

 private:
  std::function<void(Command)> run_;
  std::unique_ptr<QMenu> menu_;
};

}  // namespace jovik
