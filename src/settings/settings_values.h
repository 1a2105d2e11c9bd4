#pragma once

#include <cstdint>

namespace jovik {

// The seven values the settings file keeps, named after their keys; the key codes are the
// virtual-key numbers the main window's dispatcher compares against.
struct SettingsValues {
  std::int16_t tsunenitemae = 1;  // -1 main window topmost, 1 at the bottom of the stack
  std::int16_t Form_Save = 1;     // 1 saves the window places at exit
  std::int16_t KeyAddMemo = 77;   // M
  std::int16_t KeyRefMemo = 82;   // R
  std::int16_t KeyViewMemo = 72;  // H
  std::int16_t KeyViewHist = 75;  // K
  std::int16_t KeyRefHist = 73;   // I
};

}  // namespace jovik
