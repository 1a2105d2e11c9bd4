/*
 * Checks how VirtualKeyOf maps a key event, given as Qt key, keypad flag and native key code and
 * symbol, to a Windows virtual key code. A single table holds events with X11 codes of a Japanese
 * keyboard, followed by events without native codes, for which the Qt key has to suffice. The
 * result names the key that was pressed, not the character it typed.
 */
#include "keys/virtual_key.h"

#include <gtest/gtest.h>

#include "keys/qt_keys.h"

namespace jovik {
namespace {

struct KeyCase {
  const char* name;
  int qtKey;
  bool isKeypad;
  // The X11 key code, which stands for the physical key and stays the same under Shift; 0 in the
  // rows without native codes.
  std::uint32_t keycode;
  std::uint32_t keysym;
  int virtualKey;
};

TEST(VirtualKeyTest, MapsJapaneseLayoutKeys) {
  // With Shift, the 5 key arrives as percent, but key code 14 still makes it 53. The yen and ro
  // keys both send a backslash with symbol 0x5c, and only the key codes 132 and 97 separate 220
  // from 226; without them a backslash counts as 220. Keypad 1 is 97 with NumLock on and End, 35,
  // with it off. Letters and function keys are reached by offset, as both sets of codes run in
  // sequence: F1 + 11 is F12, 112 + 11 = 123.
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
    // KeyEventInfo is filled by position, so its members must keep this order; the two native
    // codes could be swapped without a compile error. EXPECT lets the loop go on, and the row's
    // name tells which key failed.
    EXPECT_EQ(VirtualKeyOf(KeyEventInfo{c.qtKey, c.isKeypad, c.keycode, c.keysym}), c.virtualKey)
        << c.name;
  }
}

}  // namespace
}  // namespace jovik
