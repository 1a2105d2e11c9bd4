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
class QWidget;

namespace jovik {

// The frame extents of `RequestFrameExtents`, in the device pixels that the window manager
// gives, without rounding to the window's logical pixels.
std::vector<QMargins> RequestNativeFrameExtents(std::span<QWidget* const> windows);

// The window's frame now; nothing when it is not mapped by the window manager.
std::optional<NativeFrame> ReadNativeFrame(QWidget* window);

// Reports through `then`, from the event loop, the window's frame once the window manager has
// mapped it in one, or nothing after `timeoutMs` (see WindowManager::WhenFramed).
void WhenNativeFramed(QWidget* window, int timeoutMs, QObject* receiver,
                      WindowManager::FrameReport then);

// Gives the window static gravity in its size hints again, so a position asked for later, by
// this program or another, is that of the client. A window Qt put by its frame keeps the
// north-west gravity of its first show otherwise, and a later move lands one frame off.
void UseClientPositions(QWidget* window);

// Drops the resize increments that Qt asks for at a display scale (one logical pixel, which
// is more than one device pixel), so that the window can take any size in device pixels.
void AllowAnyDeviceSize(QWidget* window);

// Asks the window manager to put the outer top-left corner of the frame at `outerTopLeft`
// and to give the client `clientSize`; reports through `then` where the frame stands once it
// stands there, or after `timeoutMs` (see WindowManager::MoveFrameTo).
void MoveFrameTo(QWidget* window, QPoint outerTopLeft, QSize clientSize, int timeoutMs,
                 QObject* receiver, WindowManager::FrameReport then);

}  // namespace jovik
