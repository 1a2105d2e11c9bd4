// SPDX-License-Identifier: MIT
// A keyboard for a headless GNOME (mutter) session: a remote-desktop session of mutter's own
// D-Bus interface, whose virtual keyboard types into the focused window as a real one would
// (and gives the seat the keyboard that Wayland clipboard clients need).
// Reads one key per line from stdin and answers each line with "ok" once mutter took it:
//   0x37      press and release the keysym
//   +0xffe3   press only (a modifier held), -0xffe3 release only
// Prints "ready" once the session runs; ends at end of input, which closes the session.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");

bool Notify(QDBusInterface& session, unsigned keysym, bool pressed) {
  const QDBusMessage reply = session.call(QStringLiteral("NotifyKeyboardKeysym"), keysym, pressed);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    std::fprintf(stderr, "mutter_keyboard: %s\n", qPrintable(reply.errorMessage()));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::fprintf(stderr, "mutter_keyboard: no session bus\n");
    return 3;
  }
  QDBusInterface desktop(kService, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), kService,
                         bus);
  const QDBusReply<QDBusObjectPath> created = desktop.call(QStringLiteral("CreateSession"));
  if (!created.isValid()) {
    std::fprintf(stderr, "mutter_keyboard: CreateSession: %s\n",
                 qPrintable(created.error().message()));
    return 3;
  }
  QDBusInterface session(kService, created.value().path(), kService + ".Session", bus);
  const QDBusMessage started = session.call(QStringLiteral("Start"));
  if (started.type() == QDBusMessage::ErrorMessage) {
    std::fprintf(stderr, "mutter_keyboard: Start: %s\n", qPrintable(started.errorMessage()));
    return 3;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    const char mode = line[0] == '+' || line[0] == '-' ? line[0] : ' ';
    const unsigned keysym = std::stoul(mode == ' ' ? line : line.substr(1), nullptr, 16);
    bool ok = true;
    if (mode != '-') ok = Notify(session, keysym, true);
    if (ok && mode != '+') ok = Notify(session, keysym, false);
    if (!ok) return 1;
    std::printf("ok\n");
    std::fflush(stdout);
  }
  session.call(QStringLiteral("Stop"));
  return 0;
}
