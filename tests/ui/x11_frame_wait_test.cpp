// SPDX-License-Identifier: MIT
// The X11 window manager's waits on a real X server and window manager (run by
// tests/e2e/x11_frame_wait_test.sh): they answer from the event loop, never inside the call.

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "platform/x11_window_manager.h"

using jovik::NativeFrame;

namespace {

// Far beyond what a manager takes to answer: a report before it comes from the window's events.
constexpr int kDeadlineMs = 30000;
constexpr int kAnswerMs = 10000;

// What one wait reported, once it has.
struct Report {
  bool isIn = false;
  std::optional<NativeFrame> frame;
  jovik::WindowManager::FrameReport Take() {
    return [this](std::optional<NativeFrame> f) {
      isIn = true;
      frame = f;
    };
  }
};

}  // namespace

class X11FrameWaitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void shownWindowIsReportedFramedAfterTheCallReturns();
  void moveIsReportedOnceTheFrameStandsThere();
  void windowNeverShownIsReportedUnframedAtTheDeadline();
  void noReportOnceTheReceiverIsGone();
};

void X11FrameWaitTest::initTestCase() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    QSKIP("needs an X server and a window manager (tests/e2e/x11_frame_wait_test.sh)");
  }
}

void X11FrameWaitTest::shownWindowIsReportedFramedAfterTheCallReturns() {
  jovik::X11WindowManager manager;
  QVERIFY(manager.HasNativeFrames());
  QWidget window(nullptr, Qt::Tool);
  window.resize(200, 100);
  window.show();
  QObject receiver;
  Report report;
  manager.WhenFramed(&window, kDeadlineMs, &receiver, report.Take());
  // The manager cannot have framed it yet: the map request has only just gone out.
  QVERIFY(!report.isIn);
  QTRY_VERIFY_WITH_TIMEOUT(report.isIn, kAnswerMs);
  QVERIFY(report.frame.has_value());
  QCOMPARE(report.frame->client.size(), QSize(200, 100));
  QVERIFY2(report.frame->frame.top() > 0, "openbox puts a title bar above the client");
}

void X11FrameWaitTest::moveIsReportedOnceTheFrameStandsThere() {
  jovik::X11WindowManager manager;
  QWidget window(nullptr, Qt::Tool);
  window.resize(200, 100);
  window.show();
  QObject receiver;
  Report framed;
  manager.WhenFramed(&window, kDeadlineMs, &receiver, framed.Take());
  QTRY_VERIFY_WITH_TIMEOUT(framed.isIn, kAnswerMs);
  QVERIFY(framed.frame.has_value());
  const QPoint target = framed.frame->Outer().topLeft() + QPoint(37, 23);
  Report moved;
  manager.MoveFrameTo(&window, target, QSize(210, 90), kDeadlineMs, &receiver, moved.Take());
  QVERIFY(!moved.isIn);
  QTRY_VERIFY_WITH_TIMEOUT(moved.isIn, kAnswerMs);
  QVERIFY(moved.frame.has_value());
  QCOMPARE(moved.frame->Outer().topLeft(), target);
  QCOMPARE(moved.frame->client.size(), QSize(210, 90));
}

void X11FrameWaitTest::windowNeverShownIsReportedUnframedAtTheDeadline() {
  jovik::X11WindowManager manager;
  QWidget window(nullptr, Qt::Tool);
  window.winId();
  QObject receiver;
  Report report;
  manager.WhenFramed(&window, 300, &receiver, report.Take());
  QVERIFY(!report.isIn);
  QTRY_VERIFY_WITH_TIMEOUT(report.isIn, 10000);
  QVERIFY(!report.frame.has_value());
}

void X11FrameWaitTest::noReportOnceTheReceiverIsGone() {
  jovik::X11WindowManager manager;
  QWidget window(nullptr, Qt::Tool);
  window.winId();
  Report dropped, kept;
  {
    QObject receiver;
    manager.WhenFramed(&window, 200, &receiver, dropped.Take());
  }
  QObject receiver;
  // Started later with a longer deadline, so it reports after the dropped one would have.
  manager.WhenFramed(&window, 400, &receiver, kept.Take());
  QTRY_VERIFY_WITH_TIMEOUT(kept.isIn, 10000);
  QVERIFY(!dropped.isIn);
}

QTEST_MAIN(X11FrameWaitTest)
#include "x11_frame_wait_test.moc"
