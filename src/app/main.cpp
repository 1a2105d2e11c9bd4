#include <QApplication>

#include "app/jovik_app.h"
#include "platform/session_end.h"
#include "platform/standard_fds.h"
#include "widgets/fonts.h"

int main(int argc, char** argv) {
  jovik::OpenClosedStandardFds();
  // Window places and stacking need X11; under Wayland the program runs through XWayland.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  // Only closing the main window or the exit command ends the program.
  QApplication::setQuitOnLastWindowClosed(false);
  jovik::InstallFontSubstitutes();
  jovik::JovikApp jovik;
  // A logout, a kill or the session manager's end saves as closing the main window does.
  const jovik::SessionEnd sessionEnd([&jovik] { jovik.OnUnload(); });
  jovik.Load();
  return QApplication::exec();
}
