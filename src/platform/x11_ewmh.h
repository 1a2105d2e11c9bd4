// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QWidget;

namespace jovik::x11 {
class Link;
}

namespace jovik {

// Window-manager requests that Qt does not offer, sent through EWMH on X11 and skipped on
// other platforms (offscreen tests), where they have no meaning.
bool IsX11();

// The name the window manager gives itself (_NET_WM_NAME of its _NET_SUPPORTING_WM_CHECK
// window); empty where none says.
std::string WindowManagerName(x11::Link& conn);

// Sends what Qt has buffered (a map request, say) now rather than when the event loop next
// runs, so that the X server and the window manager work while the program does.
void SendBufferedRequests(x11::Link& conn);

// Keeps a tool window out of the task bar and the pager. The window manager drops the state
// when the window is unmapped, so it is written on the hidden window before every show.
void MarkSkipTaskbar(x11::Link& conn, QWidget* window);

// Keeps the window manager from ever giving a window the focus: with no input hint (Qt's
// Qt::WindowDoesNotAcceptFocus) and no WM_TAKE_FOCUS offered either. mutter takes a utility
// window that offers WM_TAKE_FOCUS for one denied the focus, stacks it below the focused
// window and marks it as demanding attention. Written on the hidden window before each show.
void DeclineFocus(x11::Link& conn, QWidget* window);

// --- Stacking -----------------------------------------------------------------------

// The stacking requests still at work for one window: a lowering guarded for a while against
// the manager's raise, and a request held until the manager has mapped the window.
struct StackingRequests {
  QPointer<QObject> guard;
  QPointer<QObject> pending;
};

// Asks the window manager to keep a shown window above all ordinary windows, or to end that and
// put it at the bottom of the stacking order. For a window it has not mapped yet, the request
// goes out once it has. `requests` is the window's own and outlives it.
void RequestStackingOrder(x11::Link& conn, QWidget* window, bool isAbove,
                          StackingRequests& requests);

}  // namespace jovik
