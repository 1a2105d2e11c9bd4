#pragma once

#include <QByteArray>
#include <cstdint>

#include "settings/settings_values.h"
#include "settings/window_place.h"

namespace jovik {

// Everything the settings file holds: the seven values and the places of the four windows.
struct SettingsTargets {
  SettingsValues& values;
  QWidget& mainWindow;
  WindowPlace& main;     // Form1: left and top only, its size is fixed
  WindowPlace& memo;     // Form2
  WindowPlace& history;  // Form3
  WindowPlace& help;     // Form4
  // Where the windows cannot place themselves (native Wayland) the stored places are kept in
  // the file exactly as they were.
  bool leavesPlacesInFile = false;
};

// A file of the program's own in the given folder, Jovik.ini there: raw bytes, as a folder
// name need not be valid text. No folder (empty) gives no path (empty).
QByteArray FileInFolder(const QByteArray& folder, const char* name);
QByteArray SettingsPath(const QByteArray& folder);

// Reads every key (defaults for what is missing), places the hidden windows and finally shows
// the main window in its stacking order; its real frame is learnt after its first paint. No
// path: every key its default.
void LoadSettings(const QByteArray& path, SettingsTargets targets);

// Writes the values, and the places when Form_Save is 1, replacing the whole file at once so
// that a crash or a full disk leaves either the old or the new file (in a folder that takes no
// new file, the file is rewritten in place). A symbolic link stays a link. 0 when written, else
// the reason nothing was, as an errno value (EINVAL: not a regular file; EFBIG: too large to
// be ours); no path: nothing, ENOENT.
int SaveSettings(const QByteArray& path, const SettingsTargets& targets);

// -1 keeps the main window above all ordinary windows; anything else lowers it below all
// others. Either way the window is shown, neither moved nor resized.
void ApplyStackingOrder(QWidget& mainWindow, std::int16_t tsunenitemae);

}  // namespace jovik
