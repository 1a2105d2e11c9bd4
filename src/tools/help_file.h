#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace jovik {

// Decodes code page 932 (Shift_JIS with the Windows extensions); nothing when a byte sequence
// has no character.
std::optional<QString> DecodeCp932(const QByteArray& bytes);

// The whole help file, decoded; nothing when it cannot be opened, read or decoded. The file is
// closed again on every path.
std::optional<QString> ReadHelpFile(const QString& path);

}  // namespace jovik
