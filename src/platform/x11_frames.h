#pragma once

// Frames and geometry of top-level windows on X11, in device pixels, over EWMH.

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <optional>
#include <span>
#include <vector>

#include "platform/window_manager.h"

class QWidget;

namespace jovik {

// The frame extents of `RequestFrameExtents`, in the device pixels that the window manager
// gives, without rounding to the window's logical pixels.
std::vector<QMargins> RequestNativeFrameExtents(std::span<QWidget* const> windows);

// The window's frame now; nothing when it is not mapped by the window manager.
std::optional<NativeFrame> ReadNativeFrame(QWidget* window);

// Waits at most `timeoutMs` for the window manager to map the window in its frame.
std::optional<NativeFrame> WaitForNativeFrame(QWidget* window, int timeoutMs);

// Gives the window static gravity in its size hints again, so a position asked for later, by
// this program or another, is that of the client. A window Qt put by its frame keeps the
// north-west gravity of its first show otherwise, and a later move lands one frame off.
void UseClientPositions(QWidget* window);

// Drops the resize increments that Qt asks for at a display scale (one logical pixel, which
// is more than one device pixel), so that the window can take any size in device pixels.
void AllowAnyDeviceSize(QWidget* window);

// Asks the window manager to put the outer top-left corner of the frame at `outerTopLeft`
// and to give the client `clientSize`; waits at most `timeoutMs` for the frame to stand there
// and returns where it stands then.
std::optional<NativeFrame> MoveFrameTo(QWidget* window, QPoint outerTopLeft, QSize clientSize,
                                       int timeoutMs);

}  // namespace jovik
