// SPDX-License-Identifier: MIT
// Every text the labels can hold is drawn whole: rendered for real (offscreen draws through
// fontconfig and FreeType), grabbed, and its glyphs kept off the edges of what shows of the
// label. Run at display scales 1, 1.5 and 2.
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QTest>
#include <cfloat>
#include <cmath>

#include "core/num_text.h"
#include "mainwin/form1.h"
#include "offscreen_main.h"
#include "settings/settings_window.h"
#include "widgets/fonts.h"

using jovik::Form1;

namespace {

class NoEvents : public jovik::Form1Events {
 public:
  void OnKeyDown(int) override {}
  void OnKeyUp(int) override {}
  void OnRightButtonUp() override {}
  void OnUnload() override {}
};

// The part of a label that shows on the window, inside its border: siblings created later lie
// on top of it where they overlap.
QRect VisibleRect(const QWidget* w) {
  const auto* frame = qobject_cast<const QFrame*>(w);
  const int border = frame != nullptr ? frame->frameWidth() : 0;
  QRect visible = w->geometry().adjusted(border, border, -border, -border);
  const QObjectList& siblings = w->parentWidget()->children();
  for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
    const auto* later = qobject_cast<const QWidget*>(siblings[i]);
    if (later == nullptr || !later->isVisible()) continue;
    const QRect above = later->geometry();
    if (above.intersects(visible) && above.left() > visible.left()) {
      visible.setRight(above.left() - 1);
    }
  }
  return visible;
}

struct InkReport {
  bool hasInk = false;
  bool touchesLeft = false;
  bool touchesRight = false;
  int left = 0;  // first and last device-pixel column with ink, relative to the rect
  int right = -1;
};

// Columns of `rect` (logical pixels of the grabbed widget) holding anything but `background`.
InkReport InkIn(const QPixmap& grab, QRect rect, QColor background) {
  const QImage image = grab.toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = grab.devicePixelRatio();
  const int x0 = static_cast<int>(std::ceil(rect.left() * ratio));
  const int x1 = static_cast<int>(std::ceil((rect.right() + 1) * ratio)) - 1;
  const int y0 = static_cast<int>(std::ceil(rect.top() * ratio));
  const int y1 = static_cast<int>(std::ceil((rect.bottom() + 1) * ratio)) - 1;
  InkReport report;
  for (int x = x0; x <= x1; ++x) {
    bool column = false;
    for (int y = y0; y <= y1 && !column; ++y) column = image.pixel(x, y) != background.rgb();
    if (!column) continue;
    if (!report.hasInk) report.left = x - x0;
    report.hasInk = true;
    report.right = x - x0;
    report.touchesLeft = report.touchesLeft || x == x0;
    report.touchesRight = report.touchesRight || x == x1;
  }
  return report;
}

// Fails the test when the label's text touches an edge of what shows of it on the window.
void CheckShownWhole(QWidget* window, QLabel* label) {
  const QPixmap grab = window->grab();
  const QRect visible = VisibleRect(label);
  const InkReport ink = InkIn(grab, visible, label->palette().color(QPalette::Window));
  const QByteArray what =
      label->text().toUtf8() + " in " + label->objectName().toUtf8() + " (ink columns " +
      QByteArray::number(ink.left) + ".." + QByteArray::number(ink.right) + " of " +
      QByteArray::number(qRound(visible.width() * grab.devicePixelRatio())) + ") at " +
      QByteArray::number(label->font().pointSizeF()) + " pt, " +
      QByteArray::number(label->fontMetrics().horizontalAdvance(label->text())) + " of " +
      QByteArray::number(label->contentsRect().width() - 2 * label->margin()) + " px";
  QVERIFY2(ink.hasInk, what);
  QVERIFY2(!ink.touchesLeft, "cut on the left: " + what);
  QVERIFY2(!ink.touchesRight, "cut on the right: " + what);
  // The label alone too, grabbed without its neighbours.
  const int border = label->frameWidth();
  const InkReport alone =
      InkIn(label->grab(), label->rect().adjusted(border, border, -border, -border),
            label->palette().color(QPalette::Window));
  QVERIFY2(!alone.touchesLeft && !alone.touchesRight, "label grab: " + what);
  // Small enough to fit, yet still readable.
  QVERIFY2(QFontInfo(label->font()).pixelSize() >= 9, what);
}

}  // namespace

class TextFitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void numbersShowWhole_data();
  void numbersShowWhole();
  void operatorSymbolsShowWhole_data();
  void operatorSymbolsShowWhole();
  void shortNumbersKeepTheWindowsSize();
  void settingsCaptionsShowWhole();

 private:
  NoEvents events;
  std::unique_ptr<Form1> form;
};

void TextFitTest::initTestCase() {
  jovik::InstallFontSubstitutes();
  form = std::make_unique<Form1>(events);
  form->keisan1()->setObjectName("keisan1");
  form->lblEnzanshi()->setObjectName("lblEnzanshi");
  form->keisan2()->setObjectName("keisan2");
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TextFitTest::numbersShowWhole_data() {
  QTest::addColumn<QString>("text");
  const auto row = [](const char* name, const std::string& text) {
    QTest::newRow(name) << QString::fromStdString(text);
  };
  // Cut off on the left once.
  row("minus two thirds", jovik::NumText(std::floor(-2.0 / 3 * 1e15 + 0.5) / 1e15));
  row("fifteen negative ones", "-111111111111111");
  row("exponent 20", jovik::NumText(9.99998999999999e20));
  row("typed fifteen places", "1.23456789012345");
  row("most negative", jovik::NumText(-DBL_MAX));
  // The longest texts NumText writes: sign, 15 digits, point, exponent of three digits (22);
  // sign, "0.000" and 15 digits (21); the smallest rounded result.
  row("smallest normal, negative", jovik::NumText(-DBL_MIN));
  row("wide digits, exponent -300", jovik::NumText(-8.88888888888888e-300));
  row("four places of zeros", jovik::NumText(-0.000888888888888888));
  row("exponent -5", jovik::NumText(-8.88888888888888e-5));
  row("smallest rounded result", jovik::NumText(-1e-15));
  row("smallest rounded result, plain", "-0.000000000000001");
  row("sixteen digits with a point", jovik::NumText(-8888888888888.88));
  row("fifteen wide digits", jovik::NumText(-888888888888888.0));
  // Entry forms: typed digits with the sign changed, a trailing point after a pasted number.
  row("typed with the sign changed", "-0.12345678901234");
  row("trailing point after a paste", jovik::NumText(-DBL_MAX) + ".");
  row("zero", "0");
}

void TextFitTest::numbersShowWhole() {
  QFETCH(QString, text);
  for (QLabel* label : {form->keisan1(), form->keisan2()}) {
    jovik::Display display;
    (label == form->keisan1() ? display.keisan1 : display.keisan2) = text.toStdString();
    form->Show(display);
    QCOMPARE(label->text(), text);
    CheckShownWhole(form.get(), label);
  }
}

void TextFitTest::operatorSymbolsShowWhole_data() {
  QTest::addColumn<QString>("symbol");
  for (const char* symbol : {"＋", "－", "×", "÷", "＾", "/+"}) {
    QTest::newRow(symbol) << QString::fromUtf8(symbol);
  }
}

void TextFitTest::operatorSymbolsShowWhole() {
  QFETCH(QString, symbol);
  jovik::Display display;
  display.lblEnzanshi = symbol.toStdString();
  form->Show(display);
  CheckShownWhole(form.get(), form->lblEnzanshi());
}

void TextFitTest::shortNumbersKeepTheWindowsSize() {
  // Only texts too long for it get a smaller font; the rest keep the windows' 9 points.
  jovik::Display display;
  display.keisan1 = "12345";
  display.keisan2 = "-0.5";
  form->Show(display);
  QCOMPARE(form->keisan1()->font().pointSizeF(), 9.0);
  QCOMPARE(form->keisan2()->font().pointSizeF(), 9.0);
}

void TextFitTest::settingsCaptionsShowWhole() {
  jovik::SettingsValues values;
  jovik::SettingsWindow window(values, [] {});
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  for (QCheckBox* box : {window.chkTemae(), window.chkPosSave()}) {
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const QByteArray what = box->text().toUtf8() + " needs " +
                            QByteArray::number(box->fontMetrics().horizontalAdvance(box->text())) +
                            " of " + QByteArray::number(text.width());
    QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) < text.width(), what);
    const QPixmap grab = box->grab();
    const QRect lastColumn(box->width() - 1, 0, 1, box->height());
    QVERIFY2(!InkIn(grab, lastColumn, box->palette().color(QPalette::Window)).hasInk, what);
    QVERIFY2(QFontInfo(box->font()).pixelSize() >= 9, what);
  }
}

JOVIK_TEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
