// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "settings/settings_values.h"

namespace jovik {

// Whether SaveSettings writes the window places as Form_Save says or keeps those in the file.
enum class PlacesInFile { AsFormSaveSays, KeptAsTheyAre };

// Reads every key; what is missing, or a value beyond 16 bits, takes its default, and any
// tsunenitemae but -1 reads as 1. No path: every key its default.
StoredSettings LoadSettings(const QByteArray& path);

// Writes the values, and the places when Form_Save is 1, replacing the whole file at once so
// that a crash or a full disk leaves either the old or the new file (in a folder that takes no
// new file, the file is rewritten in place). A symbolic link stays a link. 0 when written, else
// the reason nothing was, as an errno value (EINVAL: not a regular file; EFBIG: too large to
// be ours); no path: nothing, ENOENT. Where the windows cannot place themselves (native
// Wayland), `places` keeps the stored places in the file exactly as they were.
int SaveSettings(const QByteArray& path, const StoredSettings& settings,
                 PlacesInFile places = PlacesInFile::AsFormSaveSays);

}  // namespace jovik
