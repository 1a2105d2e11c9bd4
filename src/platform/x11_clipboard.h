// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

namespace jovik {

// Reads the text of the X CLIPBOARD selection through a connection of its own, so an owner
// that never answers costs at most `limit` and not the program's event loop; keys typed
// meanwhile wait in the server for the program's own connection, in order. Hands the text to
// take in pieces until take returns false or the text ends (a transfer in increments is read
// to its end all the same, so the owner is not left waiting). False when the time ran out
// before take had all it wanted; true otherwise, also when nobody owns the selection or the
// owner has no text.
bool ReadX11Clipboard(const std::function<bool(std::string_view)>& take,
                      std::chrono::milliseconds limit);

}  // namespace jovik
