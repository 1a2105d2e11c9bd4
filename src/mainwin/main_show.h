// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <cstdint>

#include "placement/window_place.h"

namespace jovik {

// -1 keeps the main window above all ordinary windows; anything else lowers it below all
// others. Either way the window is shown, neither moved nor resized.
void ApplyStackingOrder(WindowManager& manager, QWidget& mainWindow, std::int16_t tsunenitemae);

// The main window's first show, at start-up: put at its place and shown in its stacking order.
// The frame the window manager really put is learnt after the first paint, so that the wait
// for it does not delay the picture.
void ShowMainWindow(QWidget& mainWindow, WindowPlace& place, std::int16_t tsunenitemae);

}  // namespace jovik
