// SPDX-License-Identifier: MIT
#include "placement/window_place.h"

#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <limits>
#include <memory>

#include "mainwin/main_show.h"
#include "offscreen_main.h"
#include "placement/on_screen.h"
#include "platform/x11_window_manager.h"
#include "scripted_window_manager.h"
#include "settings/settings_window.h"
#include "tools/tool_window.h"

using jovik::Desktop;
using jovik::TwipsPlace;
using jovik::WindowPlace;
using jovik::testing::ManagerScript;
using jovik::testing::ScriptedWindowManager;

Q_DECLARE_METATYPE(TwipsPlace)
Q_DECLARE_METATYPE(ManagerScript)

namespace {
constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();

// A tool window's place and, at one device pixel to a logical pixel, its frame.
constexpr TwipsPlace kPlace{1770, 570, 2010, 2940};
const QRect kFrame(118, 38, 134, 196);

// A tool window at its place on a desktop.
struct Tool {
  explicit Tool(Desktop& desktop) : place(WindowPlace::Sizing::Sizable, desktop) {
    place.Set(kPlace);
  }
  WindowPlace place;
  jovik::ToolWindow window{QStringLiteral("tool"), place, [] {}};
};

QString Shown(const std::optional<jovik::NativeFrame>& frame) {
  if (!frame) return QStringLiteral("no frame");
  const QRect r = frame->Outer();
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class WindowPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void absurdSizesAreKeptUsable_data();
  void absurdSizesAreKeptUsable();
  void shownWindowHintsNoNegativeBaseSize();
  void toolWindowStandsAtItsPlace_data();
  void toolWindowStandsAtItsPlace();
  void eachDesktopLearnsItsOwnFrame();
  void maximiseInStepsKeepsTheNormalPlace();
  void offScreenFrameComesOntoTheNearestScreen_data();
  void offScreenFrameComesOntoTheNearestScreen();
  void toolWindowOffEveryScreenShowsOnOne();
  void mainWindowShowsInItsStackingOrder_data();
  void mainWindowShowsInItsStackingOrder();
  void settingsWindowIsCentredInTheFrameTheManagerTells();
};

void WindowPlaceTest::absurdSizesAreKeptUsable_data() {
  QTest::addColumn<TwipsPlace>("given");
  QTest::addColumn<TwipsPlace>("kept");
  // The offscreen screen is 1024 x 768 pixels; the least client area 48 x 32.
  QTest::addRow("largest") << TwipsPlace{1770, 570, kMost, kMost}
                           << TwipsPlace{1770, 570, 1024 * 15, 768 * 15};
  QTest::addRow("zero") << TwipsPlace{0, 570, 0, 0} << TwipsPlace{0, 570, 48 * 15, 32 * 15};
  QTest::addRow("negative") << TwipsPlace{-300, -450, -1, kLeast}
                            << TwipsPlace{-300, -450, 48 * 15, 32 * 15};
  QTest::addRow("far away, usual size")
      << TwipsPlace{kMost, kLeast, 2010, 2940} << TwipsPlace{kMost, kLeast, 2010, 2940};
}

// Positions stay as given, off every screen too; sizes within the least usable one and the
// virtual screen, for the window and for what is saved.
void WindowPlaceTest::absurdSizesAreKeptUsable() {
  QFETCH(TwipsPlace, given);
  QFETCH(TwipsPlace, kept);
  jovik::X11WindowManager manager;
  Desktop desktop(manager);
  QWidget window(nullptr, Qt::Tool);
  WindowPlace place(WindowPlace::Sizing::Sizable, desktop);
  place.Attach(&window);
  place.Set(given);
  QCOMPARE(place.Get(), kept);
  QVERIFY(window.width() >= 48 && window.width() <= 1024);
  QVERIFY(window.height() >= 32 && window.height() <= 768);
}

// Qt hints a window's base size scaled to device pixels, and its unset one is -1: fluxbox at a
// display scale of 1.5 then sized the window 65534 pixels wide, now and then.
void WindowPlaceTest::shownWindowHintsNoNegativeBaseSize() {
  jovik::X11WindowManager manager;
  Desktop desktop(manager);
  QWidget window(nullptr, Qt::Tool);
  WindowPlace place(WindowPlace::Sizing::Sizable, desktop);
  place.Attach(&window);
  place.BeforeShow();
  window.show();
  QVERIFY(window.windowHandle() != nullptr);
  const QSize base = window.windowHandle()->baseSize();
  QVERIFY2(base.width() >= 0 && base.height() >= 0,
           qPrintable(QStringLiteral("base size %1 x %2").arg(base.width()).arg(base.height())));
}

void WindowPlaceTest::toolWindowStandsAtItsPlace_data() {
  QTest::addColumn<ManagerScript>("script");
  QTest::addColumn<int>("moves");  // corrections the first show needs
  QTest::addColumn<bool>("isFramed");
  using Answer = ManagerScript::Answer;
  ManagerScript late, never, elsewhere, lateElsewhere, noExtents;
  late.answer = Answer::Late;
  late.lateMs = 400;
  never.answer = Answer::Never;
  elsewhere.firstMapAt = QPoint(400, 300);
  lateElsewhere = late;
  lateElsewhere.firstMapAt = elsewhere.firstMapAt;
  noExtents.isTellingExtents = false;
  QTest::addRow("manager answers at once") << ManagerScript{} << 0 << true;
  QTest::addRow("manager answers late") << late << 0 << true;
  QTest::addRow("manager never answers") << never << 0 << false;
  QTest::addRow("manager puts it elsewhere") << elsewhere << 1 << true;
  QTest::addRow("manager answers late and puts it elsewhere") << lateElsewhere << 1 << true;
  QTest::addRow("manager tells no frame before the map") << noExtents << 1 << true;
}

// Shown, hidden and shown again, a tool window stands at its place and reports it; only the
// first show corrects what the manager did, and only when the manager misplaced it. The show
// does not wait for the manager: until it has answered, the window reports the place asked for.
void WindowPlaceTest::toolWindowStandsAtItsPlace() {
  QFETCH(ManagerScript, script);
  QFETCH(int, moves);
  QFETCH(bool, isFramed);
  ScriptedWindowManager manager(script);
  Desktop desktop(manager);
  Tool tool(desktop);
  for (int show = 1; show <= 2; ++show) {
    tool.window.ShowTool();
    QVERIFY(tool.place.isSettling());
    QCOMPARE(manager.pendingWaits, 1);
    QCOMPARE(tool.place.Get(), kPlace);
    QTRY_VERIFY_WITH_TIMEOUT(!tool.place.isSettling(), 5000);
    QCOMPARE(manager.pendingWaits, 0);
    const std::optional<jovik::NativeFrame> frame = manager.ReadFrame(&tool.window);
    if (isFramed) {
      QVERIFY2(frame && frame->Outer() == kFrame, qPrintable(Shown(frame)));
    } else {
      QVERIFY(!frame);
    }
    QCOMPARE(tool.place.Get(), kPlace);
    QCOMPARE(int(manager.moves.size()), moves);
    tool.window.HideTool();
    QCOMPARE(tool.place.Get(), kPlace);
  }
  QVERIFY(!manager.waits.empty());
}

// The frame learnt from one window is the guess for the next of its kind on the same desktop,
// and on no other.
void WindowPlaceTest::eachDesktopLearnsItsOwnFrame() {
  ScriptedWindowManager first;
  Desktop one(first);
  Tool a(one), b(one);
  a.window.ShowTool();
  QTRY_VERIFY(!a.place.isSettling());
  b.window.ShowTool();
  QCOMPARE(first.extentRequests, 1);
  ScriptedWindowManager second;
  Desktop other(second);
  Tool c(other);
  c.window.ShowTool();
  QCOMPARE(second.extentRequests, 1);
}

// fluxbox sends a maximise as new sizes and positions in steps before the window reads as
// maximised: the place saved is still the normal one, and the window comes back to it.
void WindowPlaceTest::maximiseInStepsKeepsTheNormalPlace() {
  ScriptedWindowManager manager;
  Desktop desktop(manager);
  Tool tool(desktop);
  tool.window.ShowTool();
  QTRY_VERIFY(!tool.place.isSettling());
  QCOMPARE(tool.place.Get(), kPlace);
  manager.PutClient(&tool.window, QRect(119, 58, 132, 700));
  manager.PutClient(&tool.window, QRect(1, 20, 1022, 700));
  tool.window.setWindowState(Qt::WindowMaximized);
  QTRY_VERIFY(tool.window.isMaximized());
  QCOMPARE(tool.place.Get(), kPlace);
  tool.window.HideTool();
  tool.window.ShowTool();
  QVERIFY(!tool.window.isMaximized());
  QCOMPARE(tool.place.Get(), kPlace);
}

void WindowPlaceTest::offScreenFrameComesOntoTheNearestScreen_data() {
  QTest::addColumn<QList<QRect>>("screens");
  QTest::addColumn<QRect>("frame");
  QTest::addColumn<QPoint>("shownAt");
  const QList<QRect> one{QRect(0, 0, 1024, 768)};
  const QList<QRect> two{QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};
  const auto row = [](const char* name, const QList<QRect>& screens, QRect frame, QPoint at) {
    QTest::addRow("%s", name) << screens << frame << at;
  };
  row("on the screen", one, QRect(118, 38, 134, 196), QPoint(118, 38));
  row("partly off the left, title bar within reach", one, QRect(-90, 38, 134, 196),
      QPoint(-90, 38));
  row("a sliver at the right edge", one, QRect(1002, 100, 134, 196), QPoint(890, 100));
  row("below a screen that became smaller", one, QRect(100, 900, 134, 196), QPoint(100, 572));
  row("title bar off the top, the rest on the screen", one, QRect(100, -30, 134, 196),
      QPoint(100, -30));
  row("above the screen but a sliver", one, QRect(100, -190, 134, 196), QPoint(100, 0));
  row("a corner of 40 x 20 on the screen", one, QRect(-94, 748, 134, 196), QPoint(-94, 748));
  row("a corner of 39 x 20 on the screen", one, QRect(-95, 748, 134, 196), QPoint(0, 572));
  row("on a monitor that is gone", one, QRect(1500, 200, 134, 196), QPoint(890, 200));
  row("on the second screen", two, QRect(1500, 200, 134, 196), QPoint(1500, 200));
  row("beyond the second screen", two, QRect(3000, 200, 134, 196), QPoint(2170, 200));
  row("larger than the screen", one, QRect(2000, 2000, 1500, 1000), QPoint(0, 0));
  row("far away", one, QRect(100000, -100000, 134, 196), QPoint(890, 0));
  row("no screens known", QList<QRect>{}, QRect(5000, 5000, 134, 196), QPoint(5000, 5000));
}

// A frame that shows too little of itself on every screen is moved onto the nearest one, its
// size kept; one the user can reach stays where it is.
void WindowPlaceTest::offScreenFrameComesOntoTheNearestScreen() {
  QFETCH(QList<QRect>, screens);
  QFETCH(QRect, frame);
  QFETCH(QPoint, shownAt);
  const std::vector<QRect> list(screens.begin(), screens.end());
  QCOMPARE(jovik::OntoScreens(frame, list), QRect(shownAt, frame.size()));
}

// A tool window saved on a monitor that is gone shows on the screen there is, at its size; the
// place it then reports is the one it stands at.
void WindowPlaceTest::toolWindowOffEveryScreenShowsOnOne() {
  ScriptedWindowManager manager;
  Desktop desktop(manager);
  Tool tool(desktop);
  tool.place.Set({30000, 570, 2010, 2940});
  tool.window.ShowTool();
  QTRY_VERIFY(!tool.place.isSettling());
  const std::optional<jovik::NativeFrame> frame = manager.ReadFrame(&tool.window);
  QVERIFY(frame);
  QCOMPARE(frame->Outer(), QRect(890, 38, 134, 196));
  QCOMPARE(tool.place.Get(), (TwipsPlace{890 * 15, 570, 2010, 2940}));
  tool.window.HideTool();
  QCOMPARE(tool.place.Get(), (TwipsPlace{890 * 15, 570, 2010, 2940}));
}

void WindowPlaceTest::mainWindowShowsInItsStackingOrder_data() {
  QTest::addColumn<int>("tsunenitemae");
  QTest::addColumn<bool>("isAbove");
  QTest::addRow("topmost") << -1 << true;
  QTest::addRow("bottom") << 1 << false;
}

// The start-up show: the window is shown at its place in its stacking order, asked once; its
// first show by the frame's corner ends with the client's positions again.
void WindowPlaceTest::mainWindowShowsInItsStackingOrder() {
  QFETCH(int, tsunenitemae);
  QFETCH(bool, isAbove);
  ScriptedWindowManager manager;
  Desktop desktop(manager);
  QWidget window(nullptr, Qt::Window);
  window.setFixedSize(246, 18);
  WindowPlace place(WindowPlace::Sizing::Fixed, desktop);
  place.Attach(&window);
  place.Set({1500, 3000, 0, 0});
  jovik::ShowMainWindow(window, place, static_cast<std::int16_t>(tsunenitemae));
  QVERIFY(window.isVisible());
  QCOMPARE(manager.stackings.size(), std::size_t{1});
  QCOMPARE(manager.stackings.front(), std::make_pair(&window, isAbove));
  QTRY_COMPARE(manager.clientPositionRequests, 1);
  QVERIFY(!place.isSettling());
  QCOMPARE(manager.ReadFrame(&window)->Outer().topLeft(), QPoint(100, 200));
  QCOMPARE(place.Get().left, 1500);
  QCOMPARE(place.Get().top, 3000);
}

// The settings window's frame, asked of the manager before its first show, is centred on the
// screen, not its client.
void WindowPlaceTest::settingsWindowIsCentredInTheFrameTheManagerTells() {
  ManagerScript script;
  script.frame = QMargins(3, 24, 5, 8);
  ScriptedWindowManager manager(script);
  jovik::SettingsValues values;
  const std::unique_ptr<jovik::SettingsWindow> window(
      jovik::CreateSettingsWindow(values, manager, [] {}));
  QCOMPARE(manager.extentRequests, 1);
  const QRect outer = window->geometry().marginsAdded(script.frame);
  const QPoint screenCentre = window->screen()->geometry().center();
  QVERIFY2(
      (outer.center() - screenCentre).manhattanLength() <= 1,
      qPrintable(
          QStringLiteral("frame centre %1,%2").arg(outer.center().x()).arg(outer.center().y())));
}

JOVIK_TEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
