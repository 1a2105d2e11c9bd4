#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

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

// Where the help file is looked for, in this order: the given path (jvhel.dat in the current
// directory), beside the program, and the data folder of an install whose program sits in
// PREFIX/bin (PREFIX/share/jovik), found from the program's folder so that any prefix works.
// The program's folder is raw bytes; unknown (empty), only the first place is looked at.
std::vector<QByteArray> HelpFilePlaces(const QString& first, const QByteArray& programFolder);

// The raw bytes of the first of the places that reads, as ReadHelpFile reads each.
std::optional<QByteArray> ReadFirstHelpFile(const std::vector<QByteArray>& places);

}  // namespace jovik
