// SPDX-License-Identifier: MIT
#include "widgets/fonts.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

namespace jovik {
namespace {

constexpr qreal kPointStep = 0.25;
// Below this a number is no longer readable; no text the program writes needs it.
constexpr qreal kSmallestPoints = 6;

// The width the text takes: its advance, or its glyphs where they reach beyond it. Where the
// advance leaves room within `enough` for the most any glyph of the face reaches past its own
// (its most negative side bearings, and a pixel on either side for grid fitting), the advance
// is returned without measuring the glyphs: that spares a second shaping of every short text.
qreal WidthOf(const QFont& font, const QString& text, qreal enough) {
  const QFontMetricsF metrics(font);
  const qreal advance = metrics.horizontalAdvance(text);
  const qreal reach =
      std::max(0.0, -metrics.minLeftBearing()) + std::max(0.0, -metrics.minRightBearing()) + 2;
  if (advance + reach <= enough) return advance;
  const QRectF ink = metrics.tightBoundingRect(text);
  return std::max(advance, ink.right()) - std::min(0.0, ink.left());
}

// The first of the labels' faces that is installed, empty when neither is. Naming one installed
// face spares Qt the fallback search it runs for a missing one: two fontconfig sorts, 7 % of
// the start-up's work before the first paint.
const QString& NumberFamily() {
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const QString& name : {QStringLiteral("MS UI Gothic"), QStringLiteral("IPAGothic")}) {
      if (installed.contains(name, Qt::CaseInsensitive)) return name;
    }
    return QString();
  }();
  return family;
}

}  // namespace

void InstallFontSubstitutes() {
  QFont::insertSubstitution(QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(QString::fromUtf8("\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF"),
                            QStringLiteral("IPAGothic"));
}

QFont UiFont() {
  return QFont(QStringLiteral("MS UI Gothic"), 9, QFont::Normal);
}

QFont NumberFont() {
  QFont font = UiFont();
  if (!NumberFamily().isEmpty()) {
    font.setFamily(NumberFamily());
  } else {
    // Tried in this order, before the substitutes of either.
    font.setFamilies({QStringLiteral("MS UI Gothic"), QStringLiteral("IPAGothic")});
  }
  return font;
}

QFont FontFitting(const QFont& font, const QString& text, int width) {
  const qreal needed = WidthOf(font, text, width);
  if (needed <= width || width <= 0) return font;
  QFont fitted = font;
  // Widths scale nearly with the size: start there, then step down until the text fits.
  qreal points = std::floor(font.pointSizeF() * width / needed / kPointStep) * kPointStep;
  points = std::clamp(points, kSmallestPoints, font.pointSizeF());
  fitted.setPointSizeF(points);
  while (WidthOf(fitted, text, width) > width && points - kPointStep >= kSmallestPoints) {
    points -= kPointStep;
    fitted.setPointSizeF(points);
  }
  return fitted;
}

void SetFittedText(QLabel* label, const QFont& font, const QString& text) {
  const int indent = std::max(0, label->indent());
  const int room = label->contentsRect().width() - 2 * label->margin() - indent;
  const QFont fitted = FontFitting(font, text, room);
  if (label->font() != fitted) label->setFont(fitted);
  label->setText(text);
}

void FitCaption(QCheckBox* box, const QFont& font) {
  QStyleOptionButton option;
  option.initFrom(box);
  const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
  // One blank column stays at the right edge.
  box->setFont(FontFitting(font, box->text(), room.width() - 1));
}

}  // namespace jovik
