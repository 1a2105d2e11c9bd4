// SPDX-License-Identifier: MIT
// The icon files a desktop shows are the window's icon: the 32-pixel file has its pixels, and
// every other size is that drawing scaled, nearest pixel for the whole multiples.
#include <QImage>
#include <QTest>

#include "mainwin/app_icon.h"
#include "offscreen_main.h"

namespace {

QImage Argb(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32);
}

QImage IconFile(int size) {
  const QString path = QStringLiteral(JOVIK_ICON_DIR "/%1x%1/apps/jovik.png").arg(size);
  QImage image(path);
  if (image.isNull()) qWarning("cannot read %s", qPrintable(path));
  return Argb(image);
}

// Clear pixels compare equal whatever colour they carry.
QRgb Visible(QRgb p) {
  return qAlpha(p) == 0 ? 0 : p;
}

}  // namespace

class AppIconFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void fileOf32PixelsIsTheWindowIcon();
  void wholeMultiplesScaleEveryPixel_data();
  void wholeMultiplesScaleEveryPixel();
  void smallerSizesKeepTheDisplayColour_data();
  void smallerSizesKeepTheDisplayColour();
};

void AppIconFilesTest::fileOf32PixelsIsTheWindowIcon() {
  const QImage window = Argb(jovik::AppIcon().pixmap(QSize(32, 32), 1.0).toImage());
  const QImage file = IconFile(32);
  QCOMPARE(file.size(), QSize(32, 32));
  QCOMPARE(window.size(), QSize(32, 32));
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (Visible(file.pixel(x, y)) != Visible(window.pixel(x, y))) {
        QFAIL(qPrintable(QStringLiteral("pixel %1,%2: file %3, window icon %4")
                             .arg(x)
                             .arg(y)
                             .arg(file.pixel(x, y), 8, 16)
                             .arg(window.pixel(x, y), 8, 16)));
      }
    }
  }
}

void AppIconFilesTest::wholeMultiplesScaleEveryPixel_data() {
  QTest::addColumn<int>("size");
  QTest::newRow("64") << 64;
  QTest::newRow("128") << 128;
  QTest::newRow("256") << 256;
}

void AppIconFilesTest::wholeMultiplesScaleEveryPixel() {
  QFETCH(int, size);
  const QImage base = IconFile(32);
  const QImage file = IconFile(size);
  QCOMPARE(file.size(), QSize(size, size));
  const int k = size / 32;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (Visible(file.pixel(x, y)) != Visible(base.pixel(x / k, y / k))) {
        QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs from the 32-pixel icon's %3,%4")
                             .arg(x)
                             .arg(y)
                             .arg(x / k)
                             .arg(y / k)));
      }
    }
  }
}

void AppIconFilesTest::smallerSizesKeepTheDisplayColour_data() {
  QTest::addColumn<int>("size");
  for (int size : {16, 22, 24, 48}) QTest::newRow(qPrintable(QString::number(size))) << size;
}

// Sizes that are no whole multiple are smoothed, but the display's light green stays in the
// middle of its band and the corner stays clear.
void AppIconFilesTest::smallerSizesKeepTheDisplayColour() {
  QFETCH(int, size);
  const QImage file = IconFile(size);
  QCOMPARE(file.size(), QSize(size, size));
  QCOMPARE(qAlpha(file.pixel(0, 0)), 0);
  // The art's display band: columns 6..25, rows 5..10 of 32.
  const int x = size * 12 / 32, y = size * 7 / 32;
  QCOMPARE(Visible(file.pixel(x, y)), qRgb(0xC0, 0xFF, 0xC0));
}

JOVIK_TEST_MAIN(AppIconFilesTest)
#include "app_icon_files_test.moc"
