#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <thread>

#include "app/jovik_app.h"
#include "platform/session_end.h"
#include "widgets/fonts.h"

namespace {

// Paints the main window once into an image of the backing store's kind. The first paint
// loads the labels' font and draws its glyphs; done here, right after the map request, it
// runs while the window manager frames and maps the window, and the paint on the first expose
// finds the font and its glyphs ready. The other characters of a number are drawn too, so
// the first keys typed find theirs.
void PaintOnceAhead(jovik::Form1& window) {
  // Qt leaves the map request in its buffer until the event loop runs: send it first.
  if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
    xcb_flush(x11->connection());
  }
  QImage image(window.size() * window.devicePixelRatio(), QImage::Format_RGB32);
  image.setDevicePixelRatio(window.devicePixelRatio());
  window.render(&image);
  QPainter painter(&image);
  painter.setFont(window.keisan2()->font());
  painter.drawText(QPointF(0, window.height()), QStringLiteral("0123456789.-E+"));
}

}  // namespace

int main(int argc, char** argv) {
  // One heap for all threads: the helper threads (fontconfig's below, Qt's X event reader)
  // allocate little, and an arena of their own would keep pages of its own resident.
  mallopt(M_ARENA_MAX, 1);
  // Reading fontconfig's configuration, most of the cost of the first font, needs nothing of
  // Qt's: it runs beside the start of the application object.
  std::thread fontconfig([] { FcInit(); });
  // Window places and stacking need X11; under Wayland the program runs through XWayland.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  // Only closing the main window or the exit command ends the program.
  QApplication::setQuitOnLastWindowClosed(false);
  jovik::InstallFontSubstitutes();
  fontconfig.join();  // before anything asks for a font
  jovik::JovikApp jovik;
  // A logout, a kill or the session manager's end saves as closing the main window does.
  const jovik::SessionEnd sessionEnd([&jovik] { jovik.OnUnload(); });
  jovik.Load();
  PaintOnceAhead(jovik.form1());
  return QApplication::exec();
}
