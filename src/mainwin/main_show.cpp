#include "mainwin/main_show.h"

#include "platform/x11_ewmh.h"

namespace jovik {

void ApplyStackingOrder(QWidget& mainWindow, std::int16_t tsunenitemae) {
  mainWindow.show();
  RequestStackingOrder(&mainWindow, tsunenitemae == -1);
}

void ShowMainWindow(QWidget& mainWindow, WindowPlace& place, std::int16_t tsunenitemae) {
  place.BeforeShow();
  ApplyStackingOrder(mainWindow, tsunenitemae);
  // The map request goes out now: the window manager frames the window while the labels load
  // their fonts.
  SendBufferedRequests();
  place.AfterFirstPaint();
}

}  // namespace jovik
