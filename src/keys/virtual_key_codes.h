// SPDX-License-Identifier: MIT
#pragma once

namespace jovik::vk {

// The Windows virtual-key numbers this program uses, named by the key that gives them on a
// Japanese (106/109) keyboard. Digits and letters are their own characters: '0' to '9' and
// 'A' to 'Z'.
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kClear = 12;  // keypad 5 with NumLock off
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kCtrl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kPause = 19;
inline constexpr int kCapsLock = 20;
inline constexpr int kEscape = 27;
inline constexpr int kHenkan = 28;
inline constexpr int kMuhenkan = 29;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kPrintScreen = 44;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kWindows = 91;
inline constexpr int kApplications = 93;  // the menu key
inline constexpr int kKeypad0 = 96;       // to kKeypad0 + 9
inline constexpr int kKeypadMultiply = 106;
inline constexpr int kKeypadAdd = 107;
inline constexpr int kKeypadSeparator = 108;
inline constexpr int kKeypadSubtract = 109;
inline constexpr int kKeypadDecimal = 110;
inline constexpr int kKeypadDivide = 111;
inline constexpr int kF1 = 112;  // to kF1 + 23 (F24)
inline constexpr int kNumLock = 144;
inline constexpr int kScrollLock = 145;
inline constexpr int kColon = 186;      // : and, with Shift, *
inline constexpr int kSemicolon = 187;  // ; and, with Shift, +
inline constexpr int kComma = 188;
inline constexpr int kMinus = 189;  // - and, with Shift, =
inline constexpr int kPeriod = 190;
inline constexpr int kSlash = 191;
inline constexpr int kAt = 192;
inline constexpr int kBracketLeft = 219;
inline constexpr int kYen = 220;  // ¥ and, with Shift, |
inline constexpr int kBracketRight = 221;
inline constexpr int kCaret = 222;      // ^ and, with Shift, ~
inline constexpr int kBackslash = 226;  // the ro key: \ and, with Shift, _

}  // namespace jovik::vk
