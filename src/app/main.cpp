#include <QApplication>
#include <QByteArray>
#include <cstdio>

#include "app/jovik_app.h"
#include "platform/display.h"
#include "platform/session_end.h"
#include "platform/standard_fds.h"
#include "widgets/fonts.h"

namespace {

// The Qt platform plugin the program runs on: QT_QPA_PLATFORM's name before any options.
QByteArray PlatformName() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const qsizetype options = platform.indexOf(':');
  return options < 0 ? platform : platform.left(options);
}

}  // namespace

int main(int argc, char** argv) {
  jovik::OpenClosedStandardFds();
  // Window places and stacking need X11; under Wayland the program runs through XWayland.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  // Without a display Qt's xcb plugin aborts the program (a core dump); one line and a failure
  // status say it better, before anything is read or written.
  if (PlatformName() == "xcb") {
    const jovik::XDisplayProbe display = jovik::ProbeXDisplay();
    if (!display.opens) {
      std::fprintf(stderr, "%s\n", jovik::NoXDisplayMessage(display).c_str());
      return 1;
    }
  }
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
