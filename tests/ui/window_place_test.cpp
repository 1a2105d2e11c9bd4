#include "settings/window_place.h"

#include <QTest>
#include <QWidget>
#include <cstdint>
#include <limits>

#include "mainwin/twips.h"

using jovik::DevicePixelsOf;
using jovik::PixelsOf;
using jovik::TwipsOf;
using jovik::TwipsOfDevicePixels;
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
  void conversionsOfExtremesDoNotOverflow();
  void devicePixelsRoundTripAtEveryScale_data();
  void devicePixelsRoundTripAtEveryScale();
  void absurdSizesAreKeptUsable_data();
  void absurdSizesAreKeptUsable();
};

void WindowPlaceTest::conversionsOfExtremesDoNotOverflow() {
  QCOMPARE(PixelsOf(kMost), 143165576);
  QCOMPARE(PixelsOf(kLeast), -143165577);
  QCOMPARE(PixelsOf(22), 1);
  QCOMPARE(PixelsOf(-23), -2);
  QCOMPARE(TwipsOf(std::numeric_limits<int>::max()), kMost);
  QCOMPARE(TwipsOf(std::numeric_limits<int>::min()), kLeast);
  QCOMPARE(DevicePixelsOf(kMost, 1.75), 250539759);
  QCOMPARE(TwipsOfDevicePixels(std::numeric_limits<int>::max(), 1.25), kMost);
}

void WindowPlaceTest::devicePixelsRoundTripAtEveryScale_data() {
  QTest::addColumn<double>("ratio");
  for (const double r : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
    QTest::addRow("ratio %g", r) << r;
  }
}

// Every device pixel value saved as twips comes back as the same device pixels, so a window
// placed by what was saved is saved again unchanged.
void WindowPlaceTest::devicePixelsRoundTripAtEveryScale() {
  QFETCH(double, ratio);
  for (int px = -5000; px <= 5000; ++px) {
    const std::int32_t twips = TwipsOfDevicePixels(px, ratio);
    if (DevicePixelsOf(twips, ratio) != px) {
      QFAIL(qPrintable(QString("%1 device pixels -> %2 twips -> %3")
                           .arg(px)
                           .arg(twips)
                           .arg(DevicePixelsOf(twips, ratio))));
    }
  }
}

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

QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
