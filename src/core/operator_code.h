// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace jovik {

enum OperatorCode : std::int16_t {
  OpNone = 0,
  OpAdd = 1,
  OpSubtract = 2,
  OpMultiply = 3,
  OpDivide = 4,
  OpPower = 5,
  OpRemainder = 6,
};

// The symbols in code order; they appear in the operator label and as the middle word of a
// history line, so the recall compares against this same table.
inline constexpr std::string_view kOperatorSymbols[] = {
    "", "\uFF0B", "\uFF0D", "\u00D7", "\u00F7", "\uFF3E", "/+",
};

inline std::string_view SymbolOf(OperatorCode code) {
  return code >= OpNone && code <= OpRemainder ? kOperatorSymbols[code] : std::string_view{};
}

}  // namespace jovik
