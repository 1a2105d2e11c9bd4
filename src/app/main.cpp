#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <vector>

#include "app/jovik_app.h"
#include "keys/key_positions.h"
#include "platform/display.h"
#include "platform/session_end.h"
#include "platform/standard_fds.h"
#include "platform/xkb_names.h"
#include "widgets/fonts.h"
#include "widgets/key_event.h"

namespace {

jovik::KeyPositions PositionsOf(const jovik::x11::XkbKeyNames& names) {
  std::vector<jovik::KeyName> keys;
  for (const auto& [keycode, name] : names.keys) keys.push_back({keycode, name});
  std::vector<jovik::KeyAlias> aliases;
  for (const auto& [alias, real] : names.aliases) aliases.push_back({alias, real});
  return jovik::KeyPositions(keys, aliases);
}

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
  // The keys' places come from the keymap's key names, which the keycode numbers are not.
  const jovik::x11::XkbNamesWatch keyNames(
      [](const jovik::x11::XkbKeyNames& names) { jovik::SetKeyPositions(PositionsOf(names)); });
  jovik::JovikApp jovik;
  // A logout, a kill or the session manager's end saves as closing the main window does.
  const jovik::SessionEnd sessionEnd([&jovik] { jovik.OnUnload(); });
  jovik.Load();
  return QApplication::exec();
}
