#pragma once

#include <QMenu>
#include <functional>

#include "keys/command.h"

namespace jovik {

// popupmenu1: never a menu bar, only ever shown as a popup of its four submenus. The shortcut
// hints are text only; the keys themselves run through the main window's key map, once.
class PopupMenu {
 public:
  explicit PopupMenu(std::function<void(Command)> run);

  // Opens the menu at a screen point and returns once it is closed, after the chosen command.
  void ShowAt(QPoint globalPos);
  QMenu& menu() { return menu_; }

 private:
  QMenu menu_;
};

}  // namespace jovik
