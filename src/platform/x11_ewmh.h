#pragma once

#include <QMargins>
#include <span>
#include <vector>

class QWidget;

namespace jovik {

// Window-manager requests that Qt does not offer, sent through EWMH on X11 and skipped on
// other platforms (offscreen tests), where they have no meaning.
bool IsX11();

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

// Asks the window manager to keep a shown window above all ordinary windows, or to end that and
// put it at the bottom of the stacking order. For a window it has not mapped yet, the request
// goes out once it has.
void RequestStackingOrder(QWidget* window, bool isAbove);

}  // namespace jovik
