// SPDX-License-Identifier: MIT
#include "mainwin/main_show.h"

namespace jovik {

void ApplyStackingOrder(WindowManager& manager, QWidget& mainWindow, std::int16_t tsunenitemae) {
  mainWindow.show();
  manager.RequestStackingOrder(&mainWindow, tsunenitemae == -1);
}

void ShowMainWindow(QWidget& mainWindow, WindowPlace& place, std::int16_t tsunenitemae) {
  place.BeforeShow();
  ApplyStackingOrder(place.manager(), mainWindow, tsunenitemae);
  // The map request goes out now: the window manager frames the window while the labels load
  // their fonts.
  place.manager().SendBufferedRequests();
  place.AfterFirstPaint();
}

}  // namespace jovik
