#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>

namespace jovik {

// Decodes code page 932 (Shift_JIS with the Windows extensions); nothing when a byte sequence
// has no character.
std::optional<QString> DecodeCp932(const QByteArray& bytes);

// A help text is a few hundred bytes; a file larger than this counts as unreadable, so a huge
// or endless one neither fills the memory nor freezes the help window.
constexpr std::size_t kMaxHelpBytes = 16 * 1024;

// The raw bytes of the help file; nothing when it is missing, not a regular file (a FIFO is
// never opened for reading), larger than kMaxHelpBytes or unreadable.
std::optional<QByteArray> ReadHelpFile(const QString& path);

}  // namespace jovik
