// SPDX-License-Identifier: MIT
#pragma once

namespace jovik::qtkey {

// The numbers of Qt's keys (Qt::Key) that the virtual-key mapping reads, written out so this
// folder needs no Qt. One list, X(constant, Qt's name, number): widgets/key_event.cpp checks
// every entry against Qt's own at compile time. A key that types a Latin-1 character has that
// character's number, a letter its upper case.
#define JOVIK_QT_KEYS(X)                     \
  X(kEscape, Key_Escape, 0x01000000)         \
  X(kTab, Key_Tab, 0x01000001)               \
  X(kBacktab, Key_Backtab, 0x01000002)       \
  X(kBackspace, Key_Backspace, 0x01000003)   \
  X(kReturn, Key_Return, 0x01000004)         \
  X(kEnter, Key_Enter, 0x01000005)           \
  X(kInsert, Key_Insert, 0x01000006)         \
  X(kDelete, Key_Delete, 0x01000007)         \
  X(kPause, Key_Pause, 0x01000008)           \
  X(kPrint, Key_Print, 0x01000009)           \
  X(kClear, Key_Clear, 0x0100000b)           \
  X(kHome, Key_Home, 0x01000010)             \
  X(kEnd, Key_End, 0x01000011)               \
  X(kLeft, Key_Left, 0x01000012)             \
  X(kUp, Key_Up, 0x01000013)                 \
  X(kRight, Key_Right, 0x01000014)           \
  X(kDown, Key_Down, 0x01000015)             \
  X(kPageUp, Key_PageUp, 0x01000016)         \
  X(kPageDown, Key_PageDown, 0x01000017)     \
  X(kShift, Key_Shift, 0x01000020)           \
  X(kControl, Key_Control, 0x01000021)       \
  X(kMeta, Key_Meta, 0x01000022)             \
  X(kAlt, Key_Alt, 0x01000023)               \
  X(kCapsLock, Key_CapsLock, 0x01000024)     \
  X(kNumLock, Key_NumLock, 0x01000025)       \
  X(kScrollLock, Key_ScrollLock, 0x01000026) \
  X(kF1, Key_F1, 0x01000030)                 \
  X(kF24, Key_F24, 0x01000047)               \
  X(kMenu, Key_Menu, 0x01000055)             \
  X(kLaunch0, Key_Launch0, 0x010000a2)       \
  X(kMuhenkan, Key_Muhenkan, 0x01001122)     \
  X(kHenkan, Key_Henkan, 0x01001123)         \
  X(kSpace, Key_Space, 0x20)                 \
  X(kExclam, Key_Exclam, 0x21)               \
  X(kQuoteDbl, Key_QuoteDbl, 0x22)           \
  X(kNumberSign, Key_NumberSign, 0x23)       \
  X(kDollar, Key_Dollar, 0x24)               \
  X(kPercent, Key_Percent, 0x25)             \
  X(kAmpersand, Key_Ampersand, 0x26)         \
  X(kApostrophe, Key_Apostrophe, 0x27)       \
  X(kParenLeft, Key_ParenLeft, 0x28)         \
  X(kParenRight, Key_ParenRight, 0x29)       \
  X(kAsterisk, Key_Asterisk, 0x2a)           \
  X(kPlus, Key_Plus, 0x2b)                   \
  X(kComma, Key_Comma, 0x2c)                 \
  X(kMinus, Key_Minus, 0x2d)                 \
  X(kPeriod, Key_Period, 0x2e)               \
  X(kSlash, Key_Slash, 0x2f)                 \
  X(k0, Key_0, 0x30)                         \
  X(k9, Key_9, 0x39)                         \
  X(kColon, Key_Colon, 0x3a)                 \
  X(kSemicolon, Key_Semicolon, 0x3b)         \
  X(kLess, Key_Less, 0x3c)                   \
  X(kEqual, Key_Equal, 0x3d)                 \
  X(kGreater, Key_Greater, 0x3e)             \
  X(kQuestion, Key_Question, 0x3f)           \
  X(kAt, Key_At, 0x40)                       \
  X(kA, Key_A, 0x41)                         \
  X(kZ, Key_Z, 0x5a)                         \
  X(kBracketLeft, Key_BracketLeft, 0x5b)     \
  X(kBackslash, Key_Backslash, 0x5c)         \
  X(kBracketRight, Key_BracketRight, 0x5d)   \
  X(kAsciiCircum, Key_AsciiCircum, 0x5e)     \
  X(kUnderscore, Key_Underscore, 0x5f)       \
  X(kQuoteLeft, Key_QuoteLeft, 0x60)         \
  X(kBraceLeft, Key_BraceLeft, 0x7b)         \
  X(kBar, Key_Bar, 0x7c)                     \
  X(kBraceRight, Key_BraceRight, 0x7d)       \
  X(kAsciiTilde, Key_AsciiTilde, 0x7e)       \
  X(kYen, Key_yen, 0xa5)

// Drops the qtName argument, so Qt's identifiers never reach the compiler from here: X(kTab,
// Key_Tab, 0x01000001) becomes inline constexpr int kTab = 0x01000001. The semicolon belongs to
// this macro because the list puts nothing between its entries.
#define JOVIK_QT_KEY_CONSTANT(constant, qtName, number) inline constexpr int constant = number;
// The constants land in jovik::qtkey, but the list macro ignores namespaces and is visible to
// whatever includes this header. The helper is undefined right after use, so its name stays free
// for others.
JOVIK_QT_KEYS(JOVIK_QT_KEY_CONSTANT)
#undef JOVIK_QT_KEY_CONSTANT

}  // namespace jovik::qtkey
