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

// The frames the window manager will put around windows that were never shown, so their
// outer places can be set before the first show. Zero margins where nothing answers.
std::vector<QMargins> RequestFrameExtents(std::span<QWidget* const> windows);

// Above all ordinary windows, or not: written as the initial state of a window not mapped
// yet, and asked of the window manager for a mapped one.
void SetKeepAbove(QWidget* window, bool isAbove);

}  // namespace jovik
