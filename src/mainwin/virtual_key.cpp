/*
 * Translates a Qt key event into one virtual key code for the key map. InfoOf copies four facts
 * out of the event, and VirtualKeyOf tries them in turn: the keypad keysym, the key's position,
 * then Qt's own key value. A miss at one stage falls through to the next, and 0 at the end means
 * that no table knows the key. The main window uses the same path for presses and releases.
 */
#include "mainwin/virtual_key.h"

#include <QKeyEvent>

#include "mainwin/virtual_key_codes.h"

namespace jovik {
namespace {

// One type serves keysyms, keycodes and Qt keys; which of them it holds depends on the table.
struct Pair {
  std::uint32_t from;
  int to;
};

// A linear search in which the first match wins. 0 is the miss value, so no table may map a key to
// 0.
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

// X keycodes (evdev) of the main-row digits and the punctuation keys of a Japanese keyboard.
constexpr Pair kPositions[] = {
    {10, '1'},
    {11, '2'},
    {12, '3'},
    {13, '4'},
    {14, '5'},
    {15, '6'},
    {16, '7'},
    {17, '8'},
    {18, '9'},
    {19, '0'},
    {20, vk::kMinus},         // - =
    {21, vk::kCaret},         // ^ ~
    {132, vk::kYen},          // yen |
    {34, vk::kAt},            // @ `
    {35, vk::kBracketLeft},   // [ {
    {47, vk::kSemicolon},     // ; +
    {48, vk::kColon},         // : *
    {51, vk::kBracketRight},  // ] }
    {59, vk::kComma},         // , <
    {60, vk::kPeriod},        // . >
    {61, vk::kSlash},         // / ?
    {97, vk::kBackslash},     // \ _ (ro)
};

// Qt keys as the jp layout produces them, shifted forms included.
constexpr Pair kQtKeys[] = {
    {Qt::Key_Return, vk::kEnter},
    {Qt::Key_Enter, vk::kEnter},
    {Qt::Key_Backspace, vk::kBackspace},
    {Qt::Key_Tab, vk::kTab},
    {Qt::Key_Backtab, vk::kTab},
    {Qt::Key_Delete, vk::kDelete},
    {Qt::Key_Insert, vk::kInsert},
    {Qt::Key_Space, vk::kSpace},
    {Qt::Key_Escape, vk::kEscape},
    {Qt::Key_Left, vk::kLeft},
    {Qt::Key_Up, vk::kUp},
    {Qt::Key_Right, vk::kRight},
    {Qt::Key_Down, vk::kDown},
    {Qt::Key_Home, vk::kHome},
    {Qt::Key_End, vk::kEnd},
    {Qt::Key_PageUp, vk::kPageUp},
    {Qt::Key_PageDown, vk::kPageDown},
    {Qt::Key_Clear, vk::kClear},
    {Qt::Key_Menu, vk::kApplications},
    {Qt::Key_Shift, vk::kShift},
    {Qt::Key_Control, vk::kCtrl},
    {Qt::Key_Alt, vk::kAlt},
    {Qt::Key_Pause, vk::kPause},
    {Qt::Key_CapsLock, vk::kCapsLock},
    {Qt::Key_Print, vk::kPrintScreen},
    {Qt::Key_Meta, vk::kWindows},
    {Qt::Key_NumLock, vk::kNumLock},
    {Qt::Key_ScrollLock, vk::kScrollLock},
    {Qt::Key_Muhenkan, vk::kMuhenkan},
    {Qt::Key_Henkan, vk::kHenkan},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_QuoteDbl, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_Ampersand, '6'},
    {Qt::Key_Apostrophe, '7'},
    {Qt::Key_ParenLeft, '8'},
    {Qt::Key_ParenRight, '9'},
    {Qt::Key_Minus, vk::kMinus},
    {Qt::Key_Equal, vk::kMinus},
    {Qt::Key_AsciiCircum, vk::kCaret},
    {Qt::Key_AsciiTilde, vk::kCaret},
    {Qt::Key_Backslash, vk::kYen},
    {Qt::Key_yen, vk::kYen},
    {Qt::Key_Bar, vk::kYen},
    {Qt::Key_At, vk::kAt},
    {Qt::Key_QuoteLeft, vk::kAt},
    {Qt::Key_BracketLeft, vk::kBracketLeft},
    {Qt::Key_BraceLeft, vk::kBracketLeft},
    {Qt::Key_Semicolon, vk::kSemicolon},
    {Qt::Key_Plus, vk::kSemicolon},
    {Qt::Key_Colon, vk::kColon},
    {Qt::Key_Asterisk, vk::kColon},
    {Qt::Key_BracketRight, vk::kBracketRight},
    {Qt::Key_BraceRight, vk::kBracketRight},
    {Qt::Key_Comma, vk::kComma},
    {Qt::Key_Less, vk::kComma},
    {Qt::Key_Period, vk::kPeriod},
    {Qt::Key_Greater, vk::kPeriod},
    {Qt::Key_Slash, vk::kSlash},
    {Qt::Key_Question, vk::kSlash},
    {Qt::Key_Underscore, vk::kBackslash},
};

// The keypad when only the Qt key tells it (no keysym).
constexpr Pair kKeypadQtKeys[] = {
    {Qt::Key_Asterisk, vk::kKeypadMultiply}, {Qt::Key_Plus, vk::kKeypadAdd},
    {Qt::Key_Minus, vk::kKeypadSubtract},    {Qt::Key_Period, vk::kKeypadDecimal},
    {Qt::Key_Slash, vk::kKeypadDivide},      {Qt::Key_Comma, vk::kKeypadSeparator},
};

}  // namespace

// On X11 the native scan code is the keycode and the native virtual key is the keysym. Where both
// are 0, the Qt key alone decides.
KeyEventInfo InfoOf(const QKeyEvent& event) {
  return KeyEventInfo{event.key(), event.modifiers().testFlag(Qt::KeypadModifier),
                      event.nativeScanCode(), event.nativeVirtualKey()};
}

int VirtualKeyOf(const KeyEventInfo& key) {
  // Keysym first, because it tells keypad keys from their main-block twins and follows NumLock:
  // the keypad's 7 key sends 0xffb7 for kKeypad0 + 7, or 0xff95 for kHome. Other keysyms miss and
  // go on.
  if (key.keysym != 0) {
    if (const int vk = Find(kKeypadKeysyms, key.keysym)) return vk;
  }
  // By position, a key gives the same code with or without Shift: keycode 11 is '2' even when the
  // layout makes a quotation mark of it. Letters are not in this table and go on to the Qt key.
  if (key.scanCode != 0) {
    if (const int vk = Find(kPositions, key.scanCode)) return vk;
  }
  const int k = key.qtKey;
  // Must come before the general digit test below, which would turn keypad 5 into main-row '5';
  // here Key_5 gives kKeypad0 + 5. A keypad key that neither test knows, such as Key_Enter, falls
  // through to kQtKeys.
  if (key.isKeypad) {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return vk::kKeypad0 + (k - Qt::Key_0);
    if (const int vk = Find(kKeypadQtKeys, static_cast<std::uint32_t>(k))) return vk;
  }
  // Qt's values for these keys are their ASCII codes, capitals for letters, and serve as virtual
  // codes unchanged: Key_C is 67, the code the key map lists for C.
  if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)) return k;
  // Both runs are consecutive, so F5 is kF1 + 4.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vk::kF1 + (k - Qt::Key_F1);
  // Shifted characters lead back to their key: Key_Plus and Key_Semicolon both give kSemicolon.
  // Shift itself is not part of the result.
  return Find(kQtKeys, static_cast<std::uint32_t>(k));
}

}  // namespace jovik
