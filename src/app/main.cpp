#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <QApplication>
#include <thread>

#include "app/jovik_app.h"
#include "mainwin/paint_ahead.h"
#include "platform/session_end.h"
#include "widgets/fonts.h"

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
  jovik::PaintOnceAhead(jovik.form1());
  return QApplication::exec();
}
