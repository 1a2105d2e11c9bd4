// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace jovik {

// Code page 932 (Shift_JIS with the Windows extensions). Each byte sequence with no character
// (a byte no code starts with, a lead byte without its second byte, an unassigned code) gives
// one U+FFFD, and everything around it decodes as it would alone: a bad byte never takes a
// line end or the next character with it. The bytes are taken, as they are changed on the way
// (moved in, they are not copied).
QString DecodeCp932(QByteArray bytes);

// The help text of the help file's bytes: UTF-8 after a UTF-8 byte-order mark (dropped), as
// editors save it; otherwise code page 932. Plain UTF-8 without the mark is read as code page
// 932 too, and so shows replacement characters and other characters than were meant.
QString DecodeHelpText(QByteArray bytes);

// A help text is a few hundred bytes; a file larger than this counts as unreadable, so a huge
// or endless one neither fills the memory nor freezes the help window.
constexpr std::size_t kMaxHelpBytes = 16 * 1024;

// Where the help file is looked for, in this order: the given path (jvhel.dat in the current
// directory), beside the program, and the data folder of an install whose program sits in
// PREFIX/bin (PREFIX/share/jovik), found from the program's folder so that any prefix works.
// The program's folder is raw bytes; unknown (empty), only the first place is looked at.
std::vector<QByteArray> HelpFilePlaces(const QString& first, const QByteArray& programFolder);

// The raw bytes of the first of the places that reads: a place that is missing, not a regular
// file (a FIFO is never opened for reading), larger than kMaxHelpBytes or unreadable is passed
// over.
std::optional<QByteArray> ReadFirstHelpFile(const std::vector<QByteArray>& places);

}  // namespace jovik
