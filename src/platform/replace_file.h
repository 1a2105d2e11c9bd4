#pragma once

#include <QByteArray>
#include <string_view>

namespace jovik {

// Replaces the file at the raw path with `bytes` at once: they go to a new file beside it,
// reach the disk, and only then take the old file's name, so a crash, a kill or a full disk
// leaves either the old file or the new one, never a part. An existing file's mode is kept;
// one that the user may not write is left alone.
bool ReplaceWholeFile(const QByteArray& path, std::string_view bytes);

}  // namespace jovik
