// SPDX-License-Identifier: MIT
#include "keys/virtual_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keys/key_positions.h"
#include "keys/qt_keys.h"

namespace jovik {
namespace {

// The names of the keys these cases press, at the numbers of Xorg's two keycode sets.
std::vector<KeyName> MainBlockNames(std::uint32_t yen, std::uint32_t ro, std::uint32_t home) {
  std::vector<KeyName> names;
  for (std::uint32_t i = 1; i <= 10; ++i) {
    names.push_back({9 + i, i < 10 ? "AE0" + std::to_string(i) : "AE10"});
  }
  const std::vector<KeyName> rest = {
      {20, "AE11"},   {21, "AE12"}, {yen, "AE13"}, {34, "AD11"}, {35, "AD12"}, {47, "AC10"},
      {48, "AC11"},   {51, "BKSL"}, {59, "AB08"},  {60, "AB09"}, {61, "AB10"}, {ro, "AB11"},
      {36, "RTRN"},   {22, "BKSP"}, {9, "ESC"},    {65, "SPCE"}, {50, "LFSH"}, {37, "LCTL"},
      {home, "HOME"}, {38, "AC01"}, {58, "AB07"},  {52, "AB01"}, {87, "KP1"},  {86, "KPAD"},
  };
  names.insert(names.end(), rest.begin(), rest.end());
  return names;
}

const KeyPositions& Evdev() {
  static const KeyPositions positions(MainBlockNames(132, 97, 110));
  return positions;
}

const KeyPositions& Xfree86() {
  static const KeyPositions positions(MainBlockNames(133, 211, 97));
  return positions;
}

// A virtual keyboard's own keymap (wtype on sway): keycodes from 8 in the order it typed
// the keys, with names that are no places.
const KeyPositions& Virtual() {
  static const KeyPositions positions(
      {{8, "K0"}, {9, "K1"}, {10, "K2"}, {11, "K3"}, {12, "K4"}, {20, "K12"}, {97, "K89"}});
  return positions;
}

const KeyPositions& Unnamed() {
  static const KeyPositions positions;
  return positions;
}

struct KeyCase {
  const char* name;
  int qtKey;
  bool isKeypad;
  std::uint32_t keycode;
  std::uint32_t keysym;
  int virtualKey;
};

TEST(VirtualKeyTest, MapsJapaneseLayoutKeysOnEvdevKeycodes) {
  const KeyCase cases[] = {
      // X11 with setxkbmap jp: the codes observed on this kind of machine.
      {"1", qtkey::k0 + 1, false, 10, 0x31, 49},
      {"0", qtkey::k0, false, 19, 0x30, 48},
      {"shift 5 still 5", qtkey::kPercent, false, 14, 0x25, 53},
      {"ctrl 5", qtkey::k0 + 5, false, 14, 0x35, 53},
      {"keypad 1, NumLock on", qtkey::k0 + 1, true, 87, 0xffb1, 97},
      {"keypad 0, NumLock on", qtkey::k0, true, 90, 0xffb0, 96},
      {"keypad 9, NumLock on", qtkey::k0 + 9, true, 81, 0xffb9, 105},
      {"keypad 1, NumLock off is End", qtkey::kEnd, true, 87, 0xff9c, 35},
      {"keypad 2, NumLock off is Down", qtkey::kDown, true, 88, 0xff99, 40},
      {"keypad 0, NumLock off is Insert", qtkey::kInsert, true, 90, 0xff9e, 45},
      {"keypad decimal, NumLock on", qtkey::kPeriod, true, 91, 0xffae, 110},
      {"keypad decimal, NumLock off is Delete", qtkey::kDelete, true, 91, 0xff9f, 46},
      {"keypad plus", qtkey::kPlus, true, 86, 0xffab, 107},
      {"keypad minus", qtkey::kMinus, true, 82, 0xffad, 109},
      {"keypad asterisk", qtkey::kAsterisk, true, 63, 0xffaa, 106},
      {"keypad slash", qtkey::kSlash, true, 106, 0xffaf, 111},
      {"keypad Enter", qtkey::kEnter, true, 104, 0xff8d, 13},
      {"semicolon", qtkey::kSemicolon, false, 47, 0x3b, 187},
      {"shift semicolon gives plus", qtkey::kPlus, false, 47, 0x2b, 187},
      {"minus", qtkey::kMinus, false, 20, 0x2d, 189},
      {"shift minus gives equals", qtkey::kEqual, false, 20, 0x3d, 189},
      {"colon", qtkey::kColon, false, 48, 0x3a, 186},
      {"shift colon gives asterisk", qtkey::kAsterisk, false, 48, 0x2a, 186},
      {"caret", qtkey::kAsciiCircum, false, 21, 0x5e, 222},
      {"yen key", qtkey::kBackslash, false, 132, 0x5c, 220},
      {"shift yen", qtkey::kBar, false, 132, 0x7c, 220},
      {"ro key", qtkey::kBackslash, false, 97, 0x5c, 226},
      {"shift ro", qtkey::kUnderscore, false, 97, 0x5f, 226},
      {"period", qtkey::kPeriod, false, 60, 0x2e, 190},
      {"slash", qtkey::kSlash, false, 61, 0x2f, 191},
      {"Return", qtkey::kReturn, false, 36, 0xff0d, 13},
      {"BackSpace", qtkey::kBackspace, false, 22, 0xff08, 8},
      {"Delete", qtkey::kDelete, false, 119, 0xffff, 46},
      {"Escape", qtkey::kEscape, false, 9, 0xff1b, 27},
      {"space", qtkey::kSpace, false, 65, 0x20, 32},
      {"Down", qtkey::kDown, false, 116, 0xff54, 40},
      {"F1", qtkey::kF1, false, 67, 0xffbe, 112},
      {"Menu", qtkey::kMenu, false, 135, 0xff67, 93},
      {"Shift", qtkey::kShift, false, 50, 0xffe1, 16},
      {"Control", qtkey::kControl, false, 37, 0xffe3, 17},
      {"A", qtkey::kA, false, 38, 0x61, 65},
      {"M with Shift", qtkey::kA + ('M' - 'A'), false, 58, 0x4d, 77},
      {"Z", qtkey::kZ, false, 52, 0x7a, 90},
      // Without native codes (offscreen, synthetic events) the Qt key decides.
      {"no native: 7", qtkey::k0 + 7, false, 0, 0, 55},
      {"no native: keypad 7", qtkey::k0 + 7, true, 0, 0, 103},
      {"no native: keypad plus", qtkey::kPlus, true, 0, 0, 107},
      {"no native: plus", qtkey::kPlus, false, 0, 0, 187},
      {"no native: keypad period", qtkey::kPeriod, true, 0, 0, 110},
      {"no native: backslash", qtkey::kBackslash, false, 0, 0, 220},
      {"no native: yen", qtkey::kYen, false, 0, 0, 220},
      {"no native: underscore", qtkey::kUnderscore, false, 0, 0, 226},
      {"no native: Enter", qtkey::kEnter, true, 0, 0, 13},
      {"no native: F12", qtkey::kF1 + 11, false, 0, 0, 123},
      {"no native: Tab", qtkey::kTab, false, 0, 0, 9},
      {"unknown key", qtkey::kLaunch0, false, 0, 0, 0},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(VirtualKeyOf(KeyEventInfo{c.qtKey, c.isKeypad, c.keycode, c.keysym}, Evdev()),
              c.virtualKey)
        << c.name;
  }
}

struct KeymapCase {
  const char* name;
  const KeyPositions& keymap;
  int qtKey;
  bool isKeypad;
  std::uint32_t keycode;
  std::uint32_t keysym;
  int virtualKey;
};

TEST(VirtualKeyTest, FindsKeysByTheirNamesWhateverTheKeycodes) {
  const KeymapCase cases[] = {
      // setxkbmap -keycodes xfree86 -layout jp: yen 133, ro 211, Home where ro sits on evdev.
      {"xfree86: 1", Xfree86(), qtkey::k0 + 1, false, 10, 0x31, '1'},
      {"xfree86: yen key", Xfree86(), qtkey::kBackslash, false, 133, 0x5c, 220},
      {"xfree86: shift yen", Xfree86(), qtkey::kBar, false, 133, 0x7c, 220},
      {"xfree86: ro key", Xfree86(), qtkey::kBackslash, false, 211, 0x5c, 226},
      {"xfree86: shift ro", Xfree86(), qtkey::kUnderscore, false, 211, 0x5f, 226},
      {"xfree86: Home at 97 is Home", Xfree86(), qtkey::kHome, false, 97, 0xff50, 36},
      {"xfree86: semicolon", Xfree86(), qtkey::kSemicolon, false, 47, 0x3b, 187},
      {"evdev: Home at 110", Evdev(), qtkey::kHome, false, 110, 0xff50, 36},
      // A US layout on named keys: each key acts as the Japanese key at its place.
      {"us: = where ^ sits", Evdev(), qtkey::kEqual, false, 21, 0x3d, 222},
      {"us: ' where : sits", Evdev(), qtkey::kApostrophe, false, 48, 0x27, 186},
      {"us: backslash where ] sits", Evdev(), qtkey::kBackslash, false, 51, 0x5c, 221},
      // A virtual keyboard's keymap: the keys go by what they type, not by keycode number.
      {"virtual: 5 at keycode 10", Virtual(), qtkey::k0 + 5, false, 10, 0x35, '5'},
      {"virtual: Return at keycode 11", Virtual(), qtkey::kReturn, false, 11, 0xff0d, 13},
      {"virtual: plus adds without Shift", Virtual(), qtkey::kPlus, false, 12, 0x2b, 107},
      {"virtual: asterisk", Virtual(), qtkey::kAsterisk, false, 12, 0x2a, 106},
      {"virtual: equals", Virtual(), qtkey::kEqual, false, 12, 0x3d, 13},
      {"virtual: minus", Virtual(), qtkey::kMinus, false, 12, 0x2d, 189},
      {"virtual: slash", Virtual(), qtkey::kSlash, false, 12, 0x2f, 191},
      {"virtual: yen sign", Virtual(), qtkey::kYen, false, 20, 0xa5, 220},
      {"virtual: backslash", Virtual(), qtkey::kBackslash, false, 97, 0x5c, 220},
      {"virtual: underscore", Virtual(), qtkey::kUnderscore, false, 97, 0x5f, 226},
      {"virtual: keypad 1 by keysym", Virtual(), qtkey::k0 + 1, true, 9, 0xffb1, 97},
      {"virtual: c at keycode 8", Virtual(), qtkey::kA + 2, false, 8, 0x63, 'C'},
      // No names at all (no keymap read yet): every key by what it types.
      {"unnamed: 1 at 10", Unnamed(), qtkey::k0 + 1, false, 10, 0x31, '1'},
      {"unnamed: Home at 97", Unnamed(), qtkey::kHome, false, 97, 0xff50, 36},
      {"unnamed: caret", Unnamed(), qtkey::kAsciiCircum, false, 21, 0x5e, 222},
      {"unnamed: keycode beyond the table", Unnamed(), qtkey::kMinus, false, 300, 0x2d, 189},
  };
  for (const KeymapCase& c : cases) {
    EXPECT_EQ(VirtualKeyOf(KeyEventInfo{c.qtKey, c.isKeypad, c.keycode, c.keysym}, c.keymap),
              c.virtualKey)
        << c.name;
  }
}

TEST(VirtualKeyTest, TakesAPlaceFromAnAliasOfTheKeysName) {
  // A keymap that gives the key right of : a name of its own, with the usual name an alias.
  const KeyPositions positions({{51, "XBKS"}, {52, "AB01"}}, {{"AC12", "XBKS"}, {"AE01", "ZZZZ"}});
  EXPECT_EQ(positions.VirtualKeyAt(51), 221);
  EXPECT_EQ(positions.VirtualKeyAt(52), 0);  // a letter is no place of the table
  EXPECT_EQ(positions.VirtualKeyAt(53), 0);  // no key there
}

}  // namespace
}  // namespace jovik
