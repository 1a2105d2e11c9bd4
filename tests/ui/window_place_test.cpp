#include "settings/window_place.h"

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <limits>

using jovik::TwipsPlace;
using jovik::WindowPlace;

Q_DECLARE_METATYPE(TwipsPlace)

namespace {
constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
}  // namespace

class WindowPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void absurdSizesAreKeptUsable_data();
  void absurdSizesAreKeptUsable();
  void shownWindowHintsNoNegativeBaseSize();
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
  QWidget window(nullptr, Qt::Tool);
  WindowPlace place(WindowPlace::Sizing::Sizable);
  place.Attach(&window);
  place.Set(given);
  QCOMPARE(place.Get(), kept);
  QVERIFY(window.width() >= 48 && window.width() <= 1024);
  QVERIFY(window.height() >= 32 && window.height() <= 768);
}

// Qt hints a window's base size scaled to device pixels, and its unset one is -1: fluxbox at a
// display scale of 1.5 then sized the window 65534 pixels wide, now and then.
void WindowPlaceTest::shownWindowHintsNoNegativeBaseSize() {
  QWidget window(nullptr, Qt::Tool);
  WindowPlace place(WindowPlace::Sizing::Sizable);
  place.Attach(&window);
  place.BeforeShow();
  window.show();
  QVERIFY(window.windowHandle() != nullptr);
  const QSize base = window.windowHandle()->baseSize();
  QVERIFY2(base.width() >= 0 && base.height() >= 0,
           qPrintable(QStringLiteral("base size %1 x %2").arg(base.width()).arg(base.height())));
}

QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
