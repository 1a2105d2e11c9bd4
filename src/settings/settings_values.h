#pragma once

#include <cstdint>

#include "units/twips_place.h"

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
  bool operator==(const SettingsValues&) const = default;
};

// The places of the four windows as the settings file keeps them.
struct WindowPlaces {
  TwipsPlace main;     // Form1: left and top only, its size is fixed
  TwipsPlace memo;     // Form2
  TwipsPlace history;  // Form3
  TwipsPlace help;     // Form4
  bool operator==(const WindowPlaces&) const = default;
};

// Everything the settings file holds.
struct StoredSettings {
  SettingsValues values;
  WindowPlaces places;
  bool operator==(const StoredSettings&) const = default;
};

}  // namespace jovik
