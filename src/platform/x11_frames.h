// SPDX-License-Identifier: MIT
#pragma once

// Frames and geometry of top-level windows on X11, in device pixels, over EWMH.

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <optional>
#include <span>
#include <vector>

#include "platform/window_manager.h"

class QObject;

namespace jovik::x11 {
class Link;
}
class QWidget;

namespace jovik {

// The frames the window manager will put around windows never shown, in the device pixels that the
// window manager gives, without rounding to the window's logical pixels.
std::vector<QMargins> RequestNativeFrameExtents(x11::Link& conn, std::span<QWidget* const> windows);

// The window's frame now; nothing when it is not mapped by the window manager.
std::optional<NativeFrame> ReadNativeFrame(x11::Link& conn, QWidget* window);

// Reports through `then`, from the event loop, the window's frame once the window manager has
// mapped it in one, or nothing after `timeoutMs` (see WindowManager::WhenFramed).
void WhenNativeFramed(x11::Link& conn, QWidget* window, int timeoutMs, QObject* receiver,
                      WindowManager::FrameReport then);

// Gives the window static gravity in its size hints again, so a position asked for later, by
// this program or another, is that of the client. A window Qt put by its frame keeps the
// north-west gravity of its first show otherwise, and a later move lands one frame off.
void UseClientPositions(x11::Link& conn, QWidget* window);

// Drops the resize increments that Qt asks for at a display scale (one logical pixel, which
// is more than one device pixel), so that the window can take any size in device pixels.
void AllowAnyDeviceSize(x11::Link& conn, QWidget* window);

// Asks the window manager to put the outer top-left corner of the frame at `outerTopLeft`
// and to give the client `clientSize`; reports through `then` where the frame stands once it
// stands there, or after `timeoutMs` (see WindowManager::MoveFrameTo).
void MoveFrameTo(x11::Link& conn, QWidget* window, QPoint outerTopLeft, QSize clientSize,
                 int timeoutMs, QObject* receiver, WindowManager::FrameReport then);

}  // namespace jovik
