#pragma once

class QWidget;

namespace jovik {

// Window-manager requests that Qt does not offer, sent through EWMH on X11 and skipped on
// other platforms (offscreen tests).
bool IsX11();

// Keeps a tool window out of the task bar and the pager. The window manager drops the state
// when the window is unmapped, so it is written on the hidden window before every show.
void MarkSkipTaskbar(QWidget* window);

}  // namespace jovik
