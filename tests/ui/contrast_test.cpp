// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QTest>
#include <cmath>

#include "mainwin/form1.h"
#include "offscreen_main.h"
#include "settings/settings_window.h"

using jovik::AccumulatorColour;

namespace {

class NoEvents : public jovik::Form1Events {
 public:
  void OnKeyDown(int) override {}
  void OnKeyUp(int) override {}
  void OnRightButtonUp() override {}
  void OnUnload() override {}
};

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double LuminanceOf(QRgb rgb) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double ContrastOf(QRgb a, QRgb b) {
  const double la = LuminanceOf(a);
  const double lb = LuminanceOf(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Measured {
  QRgb background;
  double contrast;  // of the ink pixel that stands out most from the background
};

// The most frequent colour inside `area` is the background; the text is what differs from it.
Measured MeasureText(const QImage& image, QRect area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000];
  }
  QRgb background = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      background = it.key();
    }
  }
  double contrast = 1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    contrast = std::max(contrast, ContrastOf(it.key(), background));
  }
  return {background, contrast};
}

QPalette DarkFusion() {
  QPalette p;
  const QColor window(53, 53, 53);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::Base, QColor(42, 42, 42));
  p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, Qt::white);
  p.setColor(QPalette::Highlight, QColor(42, 130, 218));
  p.setColor(QPalette::HighlightedText, Qt::black);
  return p;
}

QPalette HighContrast() {
  QPalette p;
  p.setColor(QPalette::Window, Qt::black);
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::Base, Qt::black);
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::Button, Qt::black);
  p.setColor(QPalette::ButtonText, Qt::yellow);
  return p;
}

// A light palette whose button text is blue: the labels still show the same dark text.
QPalette LightWithBlueButtons() {
  QPalette p = QApplication::style()->standardPalette();
  p.setColor(QPalette::ButtonText, QColor(0x20, 0x40, 0xFF));
  return p;
}

}  // namespace

class ContrastTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { defaultPalette_ = QApplication::palette(); }
  void cleanup() { QApplication::setPalette(defaultPalette_); }
  void numbersStandOutUnderEveryPalette_data();
  void numbersStandOutUnderEveryPalette();
  void defaultPaletteKeepsItsButtonText();
  void settingsWindowFollowsThePalette();

 private:
  QPalette defaultPalette_;
};

void ContrastTest::numbersStandOutUnderEveryPalette_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<AccumulatorColour>("colour");
  const std::pair<const char*, QPalette> palettes[] = {
      {"default", QApplication::palette()},
      {"dark Fusion", DarkFusion()},
      {"high contrast", HighContrast()},
      {"light, blue button text", LightWithBlueButtons()},
  };
  const std::pair<const char*, AccumulatorColour> colours[] = {
      {"light green", AccumulatorColour::LightGreen},
      {"pink", AccumulatorColour::Pink},
      {"light cyan", AccumulatorColour::LightCyan},
  };
  for (const auto& [paletteName, palette] : palettes) {
    for (const auto& [colourName, colour] : colours) {
      QTest::addRow("%s, %s", paletteName, colourName) << palette << colour;
    }
  }
}

void ContrastTest::numbersStandOutUnderEveryPalette() {
  QFETCH(QPalette, palette);
  QFETCH(AccumulatorColour, colour);
  QApplication::setPalette(palette);
  NoEvents events;
  jovik::Form1 form(events);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  jovik::Display display;
  display.keisan1 = "1234567.89";
  display.keisan2 = "9876543.21";
  display.keisan1Colour = colour;
  form.Show(display);
  const QImage image = form.grab().toImage();
  // Inside each label, clear of the entry's border and of the operator's overlap.
  const QRect accumulator = form.keisan1()->geometry().adjusted(2, 2, -6, -2);
  const QRect entry = form.keisan2()->geometry().adjusted(2, 2, -2, -2);
  const Measured onAccumulator = MeasureText(image, accumulator);
  QCOMPARE(QColor(onAccumulator.background), jovik::ColourOf(colour));
  QVERIFY2(onAccumulator.contrast >= 7,
           qPrintable(QStringLiteral("accumulator %1:1").arg(onAccumulator.contrast)));
  const Measured onEntry = MeasureText(image, entry);
  QCOMPARE(QColor(onEntry.background), QColor(Qt::white));
  QVERIFY2(onEntry.contrast >= 7, qPrintable(QStringLiteral("entry %1:1").arg(onEntry.contrast)));
}

void ContrastTest::defaultPaletteKeepsItsButtonText() {
  // The fixed text is the default palette's button text, so a light desktop sees no change.
  NoEvents events;
  jovik::Form1 form(events);
  const QColor buttonText = defaultPalette_.color(QPalette::ButtonText);
  QCOMPARE(form.keisan1()->palette().color(QPalette::WindowText), buttonText);
  QCOMPARE(form.keisan2()->palette().color(QPalette::WindowText), buttonText);
  QCOMPARE(form.lblEnzanshi()->palette().color(QPalette::WindowText), buttonText);
}

void ContrastTest::settingsWindowFollowsThePalette() {
  const QPalette dark = DarkFusion();
  QApplication::setPalette(dark);
  jovik::SettingsValues values;
  jovik::SettingsWindow window(values, [] {});
  QCOMPARE(window.chkTemae()->palette().color(QPalette::WindowText),
           dark.color(QPalette::WindowText));
  QCOMPARE(window.keyBox(0)->palette().color(QPalette::Base), dark.color(QPalette::Base));
  QCOMPARE(window.keyBox(0)->palette().color(QPalette::Text), dark.color(QPalette::Text));
  // The operator has no fixed background: it keeps the desktop's button colours.
  NoEvents events;
  jovik::Form1 form(events);
  QCOMPARE(form.lblEnzanshi()->palette().color(QPalette::WindowText),
           dark.color(QPalette::ButtonText));
  QCOMPARE(form.lblEnzanshi()->palette().color(QPalette::Window), dark.color(QPalette::Button));
}

JOVIK_TEST_MAIN(ContrastTest)
#include "contrast_test.moc"
