// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace jovik {

// The folder of the running executable as the raw bytes of its path. A folder name need not
// be valid in the locale's encoding (an archive unpacked from another system keeps its
// Shift_JIS names), so it never passes through QString, which would replace such bytes.
// Empty when the system does not tell (no /proc): the caller then has no folder at all, and
// neither the root nor the current directory takes its place.
QByteArray ProgramFolder();

}  // namespace jovik
