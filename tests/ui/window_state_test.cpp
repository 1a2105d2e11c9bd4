// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QTest>

#include "offscreen_main.h"
#include "placement/normal_frame.h"
#include "placement/window_place.h"
#include "platform/x11_window_manager.h"
#include "tools/tool_window.h"

using jovik::NormalFrameFrom;
using jovik::SeenPlace;
using jovik::TwipsPlace;

// A maximised or minimised tool window: the place it reports and the state it comes back in.
class WindowStateTest : public QObject {
  Q_OBJECT

 private slots:
  void normalFrameOfAMaximise_data();
  void normalFrameOfAMaximise();
  void maximisedWindowKeepsItsNormalPlace();
  void minimisedWindowComesBackNormal();
};

void WindowStateTest::normalFrameOfAMaximise_data() {
  QTest::addColumn<QList<SeenPlace>>("seen");
  QTest::addColumn<qint64>("maximisedAt");
  QTest::addColumn<QRect>("normal");
  const QRect normal(118, 38, 134, 196), moved(300, 200, 134, 196);
  const QRect tall(118, 38, 134, 724), full(0, 19, 1024, 726);
  // openbox: the state comes first, the maximised geometry after it, unseen.
  QTest::newRow("state first") << QList<SeenPlace>{{normal, 0}} << qint64(5000) << normal;
  // fluxbox: height, then width and position, then the state.
  QTest::newRow("geometry first in steps")
      << QList<SeenPlace>{{normal, 0}, {tall, 4990}, {full, 4995}} << qint64(5000) << normal;
  QTest::newRow("moved before the maximise")
      << QList<SeenPlace>{{normal, 0}, {moved, 3000}, {full, 4995}} << qint64(5000) << moved;
  QTest::newRow("maximised right after the show")
      << QList<SeenPlace>{{normal, 100}, {full, 150}} << qint64(200) << normal;
  QTest::newRow("never seen") << QList<SeenPlace>{} << qint64(5000) << QRect();
}

void WindowStateTest::normalFrameOfAMaximise() {
  QFETCH(QList<SeenPlace>, seen);
  QFETCH(qint64, maximisedAt);
  QFETCH(QRect, normal);
  QCOMPARE(NormalFrameFrom(seen, maximisedAt), normal);
}

namespace {

constexpr TwipsPlace kPlace{1770, 570, 2010, 2940};

struct Tool {
  jovik::X11WindowManager manager;
  jovik::Desktop desktop{manager};
  jovik::WindowPlace place{jovik::WindowPlace::Sizing::Sizable, desktop};
  jovik::ToolWindow window{QStringLiteral("tool"), place, [] {}};
  Tool() { place.Set(kPlace); }
};

}  // namespace

void WindowStateTest::maximisedWindowKeepsItsNormalPlace() {
  Tool tool;
  tool.window.ShowTool();
  QVERIFY(QTest::qWaitForWindowExposed(&tool.window));
  tool.window.setWindowState(Qt::WindowMaximized);
  QTRY_VERIFY(tool.window.width() > 500);
  QCOMPARE(tool.place.Get(), kPlace);  // shown maximised: the normal place is saved

  tool.window.HideTool();
  QCOMPARE(tool.place.Get(), kPlace);
  tool.window.ShowTool();
  QVERIFY(QTest::qWaitForWindowExposed(&tool.window));
  QCOMPARE(tool.window.windowState() & ~Qt::WindowActive, Qt::WindowNoState);
  QCOMPARE(tool.place.Get(), kPlace);
}

void WindowStateTest::minimisedWindowComesBackNormal() {
  Tool tool;
  tool.window.ShowTool();
  QVERIFY(QTest::qWaitForWindowExposed(&tool.window));
  tool.window.setWindowState(Qt::WindowMinimized);
  QTRY_VERIFY(tool.window.isMinimized());
  QCOMPARE(tool.place.Get(), kPlace);

  // The toggle hides the window, which still counts as shown, and shows it again normal.
  jovik::ToggleToolWindow(tool.window);
  QVERIFY(!tool.window.isVisible());
  jovik::ToggleToolWindow(tool.window);
  QVERIFY(tool.window.isVisible());
  QVERIFY(!tool.window.isMinimized());
  QCOMPARE(tool.place.Get(), kPlace);
}

JOVIK_TEST_MAIN(WindowStateTest)
#include "window_state_test.moc"
