// SPDX-License-Identifier: MIT
#pragma once

namespace jovik {

// Ends the process at once, as closing the main window and the exit command do: output
// buffers flushed, no window's close handling, no destructors.
[[noreturn]] void EndProcessNow();

}  // namespace jovik
