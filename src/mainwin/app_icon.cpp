// SPDX-License-Identifier: MIT
#include "mainwin/app_icon.h"

#include <QImage>
#include <QPixmap>

namespace jovik {
namespace {

// 32 x 32, a handful of colours: the one-line display above a few keys. Drawn from this
// character art directly; an XPM would cost a parser and sscanf at every start. The build
// writes the desktop's icons from this table and the colours below (cmake/app_icon_svg.cmake).
constexpr int kIconSize = 32;
// clang-format off
const char* const kIconRows[kIconSize] = {
    "................................",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "..kggggggggggggggggggggggggggk..",
    "..kggggggggggggggggggggggggggk..",
    "..kggkkkkkkkkkkkkkkkkkkkkkkggk..",
    "..kggkllllllllllllllllllllkggk..",
    "..kggklllllllllkkkkkkkkkllkggk..",
    "..kggkllllllllllllllllllllkggk..",
    "..kggkllllllllllllllllllllkggk..",
    "..kggklllllllllkkkkkkkkkllkggk..",
    "..kggkllllllllllllllllllllkggk..",
    "..kggkkkkkkkkkkkkkkkkkkkkkkggk..",
    "..kggggggggggggggggggggggggggk..",
    "..kggggggggggggggggggggggggggk..",
    "..kggwwwwggwwwwggwwwwggooooggk..",
    "..kggwwwwggwwwwggwwwwggooooggk..",
    "..kggwwwwggwwwwggwwwwggooooggk..",
    "..kggwwwwggwwwwggwwwwggooooggk..",
    "..kggggggggggggggggggggggggggk..",
    "..kggwwwwggwwwwggwwwwggooooggk..",
    "..kggwwwwggwwwwggwwwwggooooggk..",
    "..kggwwwwggwwwwggwwwwggooooggk..",
    "..kggwwwwggwwwwggwwwwggooooggk..",
    "..kggggggggggggggggggggggggggk..",
    "..kggwwwwggwwwwggwwwwggooooggk..",
    "..kggwwwwggwwwwggwwwwggooooggk..",
    "..kggwwwwggwwwwggwwwwggooooggk..",
    "..kggwwwwggwwwwggwwwwggooooggk..",
    "..kggggggggggggggggggggggggggk..",
    "..kggggggggggggggggggggggggggk..",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "................................",
};
// clang-format on

// The pixel that a character of the art stands for; anything else is clear.
QRgb IconPixel(char c) {
  switch (c) {
    case 'k':
      return qRgb(0x00, 0x00, 0x00);
    case 'g':
      return qRgb(0x80, 0x80, 0x80);
    case 'l':
      return qRgb(0xC0, 0xFF, 0xC0);
    case 'w':
      return qRgb(0xFF, 0xFF, 0xFF);
    case 'o':
      return qRgb(0xFF, 0xC0, 0xFF);
    default:
      return qRgba(0, 0, 0, 0);
  }
}

}  // namespace

QIcon AppIcon() {
  // Opaque or clear pixels only, so the premultiplied form holds the same values.
  QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < kIconSize; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kIconSize; ++x) line[x] = IconPixel(kIconRows[y][x]);
  }
  return QIcon(QPixmap::fromImage(std::move(image)));
}

}  // namespace jovik
