#pragma once

#include <QMargins>
#include <QRect>
#include <optional>
#include <span>
#include <vector>

class QWidget;

namespace jovik {

// Window-manager requests that Qt does not offer, sent through EWMH on X11 and skipped on
// other platforms (offscreen tests), where they have no meaning.
bool IsX11();

// Sends what Qt has buffered (a map request, say) now rather than when the event loop next
// runs, so that the X server and the window manager work while the program does.
void SendBufferedRequests();

// Keeps a tool window out of the task bar and the pager. The window manager drops the state
// when the window is unmapped, so it is written on the hidden window before every show.
void MarkSkipTaskbar(QWidget* window);

// Keeps the window manager from ever giving a window the focus: with no input hint (Qt's
// Qt::WindowDoesNotAcceptFocus) and no WM_TAKE_FOCUS offered either. mutter takes a utility
// window that offers WM_TAKE_FOCUS for one denied the focus, stacks it below the focused
// window and marks it as demanding attention. Written on the hidden window before each show.
void DeclineFocus(QWidget* window);

// The frames the window manager will put around windows that were never shown, so their
// outer places can be set before the first show. Zero margins where nothing answers.
std::vector<QMargins> RequestFrameExtents(std::span<QWidget* const> windows);

// --- Frames and geometry, in device pixels ------------------------------------------------

// The frame extents of `RequestFrameExtents`, in the device pixels that the window manager
// gives, without rounding to the window's logical pixels.
std::vector<QMargins> RequestNativeFrameExtents(std::span<QWidget* const> windows);

// Where a mapped top-level window stands on the screen, as the X server and the window
// manager see it: the client rectangle and the frame around it.
struct NativeFrame {
  QRect client;
  QMargins frame;
  QRect Outer() const { return client.marginsAdded(frame); }
};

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

// --- Stacking -----------------------------------------------------------------------

// Asks the window manager to keep a shown window above all ordinary windows, or to end that and
// put it at the bottom of the stacking order. For a window it has not mapped yet, the request
// goes out once it has.
void RequestStackingOrder(QWidget* window, bool isAbove);

}  // namespace jovik
