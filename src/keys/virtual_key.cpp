// SPDX-License-Identifier: MIT
#include "keys/virtual_key.h"

#include <cstddef>

#include "keys/qt_keys.h"
#include "keys/virtual_key_codes.h"

namespace jovik {
namespace {

// One translation: from is in the numbering of its own table (keysym, keycode or Qt key), to is a
// virtual-key number. No entry may have 0 as its to, because Find returns 0 for a miss.
struct Pair {
  std::uint32_t from;
  int to;
};

// Takes the array by reference so that its length is deduced and a table can grow without a count
// to maintain. If a from value occurs twice, the earlier entry wins.
template <std::size_t N>
int Find(const Pair (&table)[N], std::uint32_t from) {
  for (const Pair& p : table) {
    if (p.from == from) return p.to;
  }
  return 0;
}

// X keysyms of the keypad, NumLock on and off.
constexpr Pair kKeypadKeysyms[] = {
    {0xffb0, vk::kKeypad0},
    {0xffb1, vk::kKeypad0 + 1},
    {0xffb2, vk::kKeypad0 + 2},
    {0xffb3, vk::kKeypad0 + 3},
    {0xffb4, vk::kKeypad0 + 4},
    {0xffb5, vk::kKeypad0 + 5},
    {0xffb6, vk::kKeypad0 + 6},
    {0xffb7, vk::kKeypad0 + 7},
    {0xffb8, vk::kKeypad0 + 8},
    {0xffb9, vk::kKeypad0 + 9},
    {0xffaa, vk::kKeypadMultiply},
    {0xffab, vk::kKeypadAdd},
    {0xffac, vk::kKeypadSeparator},
    {0xffad, vk::kKeypadSubtract},
    {0xffae, vk::kKeypadDecimal},
    {0xffaf, vk::kKeypadDivide},
    {0xff8d, vk::kEnter},
    {0xff9e, vk::kInsert},    // KP_Insert
    {0xff9c, vk::kEnd},       // KP_End
    {0xff99, vk::kDown},      // KP_Down
    {0xff9b, vk::kPageDown},  // KP_Next
    {0xff96, vk::kLeft},      // KP_Left
    {0xff9d, vk::kClear},     // KP_Begin
    {0xff98, vk::kRight},     // KP_Right
    {0xff95, vk::kHome},      // KP_Home
    {0xff97, vk::kUp},        // KP_Up
    {0xff9a, vk::kPageUp},    // KP_Prior
    {0xff9f, vk::kDelete},    // KP_Delete
};

// The operator symbols of a key without a known place (a virtual keyboard types "+" as a key of
// its own, without Shift), by what they mean on a Japanese keyboard: "+" adds and "=" is the
// equals key even where no Shift is held, which the Japanese keys at their places need.
constexpr Pair kTypedKeysyms[] = {
    {0x2b, vk::kKeypadAdd},       // +
    {0x2a, vk::kKeypadMultiply},  // *
    {0x3d, vk::kEnter},           // =
};

// Qt keys (the key's symbol) as the jp layout produces them, shifted forms included.
constexpr Pair kQtKeys[] = {
    {qtkey::kReturn, vk::kEnter},
    {qtkey::kEnter, vk::kEnter},
    {qtkey::kBackspace, vk::kBackspace},
    {qtkey::kTab, vk::kTab},
    {qtkey::kBacktab, vk::kTab},
    {qtkey::kDelete, vk::kDelete},
    {qtkey::kInsert, vk::kInsert},
    {qtkey::kSpace, vk::kSpace},
    {qtkey::kEscape, vk::kEscape},
    {qtkey::kLeft, vk::kLeft},
    {qtkey::kUp, vk::kUp},
    {qtkey::kRight, vk::kRight},
    {qtkey::kDown, vk::kDown},
    {qtkey::kHome, vk::kHome},
    {qtkey::kEnd, vk::kEnd},
    {qtkey::kPageUp, vk::kPageUp},
    {qtkey::kPageDown, vk::kPageDown},
    {qtkey::kClear, vk::kClear},
    {qtkey::kMenu, vk::kApplications},
    {qtkey::kShift, vk::kShift},
    {qtkey::kControl, vk::kCtrl},
    {qtkey::kAlt, vk::kAlt},
    {qtkey::kPause, vk::kPause},
    {qtkey::kCapsLock, vk::kCapsLock},
    {qtkey::kPrint, vk::kPrintScreen},
    {qtkey::kMeta, vk::kWindows},
    {qtkey::kNumLock, vk::kNumLock},
    {qtkey::kScrollLock, vk::kScrollLock},
    {qtkey::kMuhenkan, vk::kMuhenkan},
    {qtkey::kHenkan, vk::kHenkan},
    {qtkey::kExclam, '1'},
    {qtkey::kQuoteDbl, '2'},
    {qtkey::kNumberSign, '3'},
    {qtkey::kDollar, '4'},
    {qtkey::kPercent, '5'},
    {qtkey::kAmpersand, '6'},
    {qtkey::kApostrophe, '7'},
    {qtkey::kParenLeft, '8'},
    {qtkey::kParenRight, '9'},
    {qtkey::kMinus, vk::kMinus},
    {qtkey::kEqual, vk::kMinus},
    {qtkey::kAsciiCircum, vk::kCaret},
    {qtkey::kAsciiTilde, vk::kCaret},
    {qtkey::kBackslash, vk::kYen},
    {qtkey::kYen, vk::kYen},
    {qtkey::kBar, vk::kYen},
    {qtkey::kAt, vk::kAt},
    {qtkey::kQuoteLeft, vk::kAt},
    {qtkey::kBracketLeft, vk::kBracketLeft},
    {qtkey::kBraceLeft, vk::kBracketLeft},
    {qtkey::kSemicolon, vk::kSemicolon},
    {qtkey::kPlus, vk::kSemicolon},
    {qtkey::kColon, vk::kColon},
    {qtkey::kAsterisk, vk::kColon},
    {qtkey::kBracketRight, vk::kBracketRight},
    {qtkey::kBraceRight, vk::kBracketRight},
    {qtkey::kComma, vk::kComma},
    {qtkey::kLess, vk::kComma},
    {qtkey::kPeriod, vk::kPeriod},
    {qtkey::kGreater, vk::kPeriod},
    {qtkey::kSlash, vk::kSlash},
    {qtkey::kQuestion, vk::kSlash},
    {qtkey::kUnderscore, vk::kBackslash},
};

// The keypad when only the Qt key tells it (no keysym).
constexpr Pair kKeypadQtKeys[] = {
    {qtkey::kAsterisk, vk::kKeypadMultiply}, {qtkey::kPlus, vk::kKeypadAdd},
    {qtkey::kMinus, vk::kKeypadSubtract},    {qtkey::kPeriod, vk::kKeypadDecimal},
    {qtkey::kSlash, vk::kKeypadDivide},      {qtkey::kComma, vk::kKeypadSeparator},
};

}  // namespace

int VirtualKeyOf(const KeyEventInfo& key, const KeyPositions& positions) {
  if (key.keysym != 0) {
    if (const int vk = Find(kKeypadKeysyms, key.keysym)) return vk;
  }
  if (key.scanCode != 0) {
    if (const int vk = positions.VirtualKeyAt(key.scanCode)) return vk;
    if (const int vk = Find(kTypedKeysyms, key.keysym)) return vk;
  }
  const int k = key.qtKey;
  if (key.isKeypad) {
    if (k >= qtkey::k0 && k <= qtkey::k9) return vk::kKeypad0 + (k - qtkey::k0);
    if (const int vk = Find(kKeypadQtKeys, static_cast<std::uint32_t>(k))) return vk;
  }
  if ((k >= qtkey::k0 && k <= qtkey::k9) || (k >= qtkey::kA && k <= qtkey::kZ)) return k;
  if (k >= qtkey::kF1 && k <= qtkey::kF24) return vk::kF1 + (k - qtkey::kF1);
  return Find(kQtKeys, static_cast<std::uint32_t>(k));
}

}  // namespace jovik
