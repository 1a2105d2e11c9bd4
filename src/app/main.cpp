// SPDX-License-Identifier: MIT
#include <QApplication>
#include <cstdio>
#include <vector>

#include "app/display_choice.h"
#include "app/jovik_app.h"
#include "keys/key_positions.h"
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

}  // namespace

int main(int argc, char** argv) {
  jovik::OpenClosedStandardFds();
  // Window places and stacking need X11; under Wayland the program runs through XWayland.
  const jovik::ChosenDisplay display = jovik::ChooseDisplay();
  if (display.choice == jovik::DisplayChoice::None) {
    // Qt's xcb plugin would abort (a core dump); one line and a failure status say it better,
    // before anything is read or written.
    std::fprintf(stderr, "%s\n", display.message.c_str());
    return 1;
  }
  QApplication app(argc, argv);
  // The name screen readers give the program (otherwise the binary's, "jovik"); no path of
  // the program is derived from it.
  QApplication::setApplicationName(QStringLiteral("Jovik"));
  // Only closing the main window or the exit command ends the program.
  QApplication::setQuitOnLastWindowClosed(false);
  jovik::InstallFontSubstitutes();
  // The keys' places come from the keymap's key names, which the keycode numbers are not.
  const jovik::x11::XkbNamesWatch keyNames(
      [](const jovik::x11::XkbKeyNames& names) { jovik::SetKeyPositions(PositionsOf(names)); });
  jovik::JovikApp::Options options;
  // Natively on Wayland the windows cannot place themselves and read back no true places:
  // the places stored from an X session stay as they are.
  options.leavesPlacesInFile = display.choice == jovik::DisplayChoice::NativeWayland;
  jovik::JovikApp jovik(options);
  // A logout, a kill or the session manager's end saves as closing the main window does.
  const jovik::SessionEnd sessionEnd([&jovik] { jovik.OnUnload(); });
  jovik.Load();
  return QApplication::exec();
}
