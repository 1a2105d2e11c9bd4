// SPDX-License-Identifier: MIT
#include "platform/session_end.h"

#include <QApplication>
#include <QTest>
#include <csignal>

#include "offscreen_main.h"

using jovik::SessionEnd;

namespace {

void (*HandlerOf(int signal))(int) {
  struct sigaction now {};
  ::sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

}  // namespace

class SessionEndTest : public QObject {
  Q_OBJECT

 private slots:
  void eachSignalEndsOnceFromTheEventLoop_data();
  void eachSignalEndsOnceFromTheEventLoop();
  void aSignalIgnoredAtStartStaysIgnored();
};

void SessionEndTest::eachSignalEndsOnceFromTheEventLoop_data() {
  QTest::addColumn<int>("signal");
  QTest::newRow("SIGTERM") << SIGTERM;
  QTest::newRow("SIGHUP") << SIGHUP;
  QTest::newRow("SIGINT") << SIGINT;
}

void SessionEndTest::eachSignalEndsOnceFromTheEventLoop() {
  QFETCH(int, signal);
  int ends = 0;
  void (*const former)(int) = HandlerOf(signal);
  {
    SessionEnd end([&ends] { ++ends; });
    ::raise(signal);
    ::raise(signal);    // a second one, as from a second kill, does not end a second time
    QCOMPARE(ends, 0);  // not in the handler: only the event loop runs it
    QTRY_COMPARE(ends, 1);
    ::raise(signal);
    // The byte is in the pipe once raise() returns: the loop sees it at its next turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(ends, 1);
  }
  QVERIFY(HandlerOf(signal) == former);  // the former handling is back
}

// As under nohup, or for a background job of a script: the starter's choice is kept.
void SessionEndTest::aSignalIgnoredAtStartStaysIgnored() {
  std::signal(SIGHUP, SIG_IGN);
  int ends = 0;
  {
    SessionEnd end([&ends] { ++ends; });
    QVERIFY(HandlerOf(SIGHUP) == SIG_IGN);
    ::raise(SIGHUP);
    ::raise(SIGTERM);
    QTRY_COMPARE(ends, 1);
  }
  QVERIFY(HandlerOf(SIGHUP) == SIG_IGN);
  std::signal(SIGHUP, SIG_DFL);
}

int main(int argc, char** argv) {
  jovik::testing::UseOffscreenPlatform();
  QApplication app(argc, argv);
  SessionEndTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "session_end_test.moc"
