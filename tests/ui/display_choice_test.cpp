// SPDX-License-Identifier: MIT
#include "app/display_choice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>

using jovik::ChooseDisplay;
using jovik::DisplayChoice;

Q_DECLARE_METATYPE(DisplayChoice)

namespace {

// A Wayland compositor's socket that accepts connections, as far as a probe can tell.
class ListeningSocket {
 public:
  explicit ListeningSocket(const QString& path) {
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    qstrncpy(address.sun_path, bytes.constData(), sizeof address.sun_path);
    listening_ = fd_ >= 0 &&
                 bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 listen(fd_, 4) == 0;
  }
  ~ListeningSocket() {
    if (fd_ >= 0) close(fd_);
  }
  ListeningSocket(const ListeningSocket&) = delete;
  ListeningSocket& operator=(const ListeningSocket&) = delete;
  bool listening() const { return listening_; }

 private:
  int fd_ = -1;
  bool listening_ = false;
};

// "-" stands for a variable that is not set.
void SetOrUnset(const char* name, const QByteArray& value) {
  if (value == "-") {
    qunsetenv(name);
  } else {
    qputenv(name, value);
  }
}

}  // namespace

class DisplayChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void choosesByTheDisplaysThatOpen_data();
  void choosesByTheDisplaysThatOpen();
};

void DisplayChoiceTest::choosesByTheDisplaysThatOpen_data() {
  QTest::addColumn<QByteArray>("platform");
  QTest::addColumn<QByteArray>("wayland");  // WAYLAND_DISPLAY
  QTest::addColumn<DisplayChoice>("choice");
  QTest::addColumn<QByteArray>("platformAfter");
  // No X display in any row (DISPLAY names a server that does not run); the X side is tried
  // end to end, under Xvfb and XWayland.
  QTest::newRow("unset, Wayland opens") << QByteArray("-") << QByteArray("wl-test")
                                        << DisplayChoice::NativeWayland << QByteArray("wayland");
  QTest::newRow("wayland, Wayland opens") << QByteArray("wayland") << QByteArray("wl-test")
                                          << DisplayChoice::NativeWayland << QByteArray("wayland");
  QTest::newRow("wayland;xcb, Wayland opens")
      << QByteArray("wayland;xcb") << QByteArray("wl-test") << DisplayChoice::NativeWayland
      << QByteArray("wayland");
  QTest::newRow("wayland-egl, Wayland opens")
      << QByteArray("wayland-egl") << QByteArray("wl-test") << DisplayChoice::NativeWayland
      << QByteArray("wayland");
  QTest::newRow("xcb alone asks for X only")
      << QByteArray("xcb") << QByteArray("wl-test") << DisplayChoice::None << QByteArray("xcb");
  QTest::newRow("unset, no Wayland either")
      << QByteArray("-") << QByteArray("-") << DisplayChoice::None << QByteArray("-");
  QTest::newRow("wayland, its socket missing") << QByteArray("wayland") << QByteArray("wl-gone")
                                               << DisplayChoice::None << QByteArray("wayland");
  QTest::newRow("offscreen is left alone") << QByteArray("offscreen") << QByteArray("wl-test")
                                           << DisplayChoice::Other << QByteArray("offscreen");
  QTest::newRow("a list with offscreen is left alone")
      << QByteArray("wayland;offscreen") << QByteArray("-") << DisplayChoice::Other
      << QByteArray("wayland;offscreen");
}

void DisplayChoiceTest::choosesByTheDisplaysThatOpen() {
  QFETCH(QByteArray, platform);
  QFETCH(QByteArray, wayland);
  QFETCH(DisplayChoice, choice);
  QFETCH(QByteArray, platformAfter);
  QTemporaryDir runtime;
  QVERIFY(runtime.isValid());
  const ListeningSocket compositor(runtime.filePath("wl-test"));
  QVERIFY(compositor.listening());
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  qputenv("DISPLAY", ":32123");
  SetOrUnset("WAYLAND_DISPLAY", wayland);
  SetOrUnset("QT_QPA_PLATFORM", platform);

  const jovik::ChosenDisplay chosen = ChooseDisplay();
  QCOMPARE(chosen.choice, choice);
  QCOMPARE(
      qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM") : QByteArray("-"),
      platformAfter);
  if (choice == DisplayChoice::None) {
    QCOMPARE(QString::fromStdString(chosen.message),
             QString("jovik: cannot open the X display \":32123\""));
  }
}

QTEST_APPLESS_MAIN(DisplayChoiceTest)
#include "display_choice_test.moc"
