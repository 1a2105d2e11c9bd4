// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "keys/assigned_keys.h"
#include "units/twips_place.h"

namespace jovik {

// The seven values the settings file keeps, named after their keys: the stacking order, the
// saving of places, and the assigned keys as one record, which the key table reads in place.
// The defaults are the members' initial values; kDefaultSettings holds them all.
struct SettingsValues : AssignedKeys {
  // Set by name, never by position (the order of the fields is no one's to rely on).
  constexpr SettingsValues() = default;
  std::int16_t tsunenitemae = 1;  // -1 main window topmost, 1 at the bottom of the stack
  std::int16_t Form_Save = 1;     // 1 saves the window places at exit
  bool operator==(const SettingsValues&) const = default;
};

inline constexpr SettingsValues kDefaultSettings{};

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
