#include "mainwin/paint_ahead.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "mainwin/form1.h"

namespace jovik {

void PaintOnceAhead(Form1& window) {
  // Qt leaves the map request in its buffer until the event loop runs: send it first.
  // (The offscreen platform offers the interface without a connection.)
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 != nullptr && x11->connection() != nullptr) xcb_flush(x11->connection());
  QImage image(window.size() * window.devicePixelRatio(), QImage::Format_RGB32);
  image.setDevicePixelRatio(window.devicePixelRatio());
  window.render(&image);
  QPainter painter(&image);
  painter.setFont(window.keisan2()->font());
  painter.drawText(QPointF(0, window.height()), QStringLiteral("0123456789.-E+"));
}

}  // namespace jovik
