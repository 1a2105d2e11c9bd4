// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <array>
#include <optional>

#include "platform/window_manager.h"

namespace jovik {

// A fixed window's size is its own; a sizable one's is set with its place.
enum class FrameSizing { Fixed, Sizable };

// What the program's windows share about the desktop they are placed on: its window manager,
// and the frame the manager was last seen to put around a window of each sizing, the first
// guess for a window of that kind never shown (the real frame corrects it once it is mapped).
class Desktop {
 public:
  explicit Desktop(WindowManager& manager) : manager_(manager) {}

  WindowManager& manager() const { return manager_; }
  std::optional<QMargins>& lastFrame(FrameSizing sizing) {
    return lastFrames_[sizing == FrameSizing::Fixed ? 0 : 1];
  }

 private:
  WindowManager& manager_;
  std::array<std::optional<QMargins>, 2> lastFrames_;
};

}  // namespace jovik
