// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace jovik {

// The five keys the user assigns, as virtual-key codes, and their defaults: the one place
// the defaults are written (the settings values, the settings file's defaults, the key table
// and the tests start from a record made here).
struct AssignedKeys {
  // Not an aggregate: five fields of one type are set by name, never by position.
  constexpr AssignedKeys() = default;
  std::int16_t KeyAddMemo = 77;   // M
  std::int16_t KeyRefMemo = 82;   // R
  std::int16_t KeyViewMemo = 72;  // H
  std::int16_t KeyViewHist = 75;  // K
  std::int16_t KeyRefHist = 73;   // I
  bool operator==(const AssignedKeys&) const = default;
};

}  // namespace jovik
