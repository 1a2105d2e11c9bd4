// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

#include "units/twips.h"

namespace jovik {

// A control's rectangle given in twips, as the windows' layouts are written.
inline QRect PixelRectOf(int left, int top, int width, int height) {
  return QRect(PixelsOf(left), PixelsOf(top), PixelsOf(width), PixelsOf(height));
}

}  // namespace jovik
