#include "mainwin/virtual_key.h"

#include <QKeyEvent>

namespace jovik {
namespace {

struct Pair {
  std::uint32_t from;
  int to;
};

template <std::size_t N>
int Find(const Pair (&table)[N], std::uint32_t from) {
  for (const Pair& p : table) {
    if (p.from == from) return p.to;
  }
  return 0;
}

// X keysyms of the keypad, NumLock on and off.
constexpr Pair kKeypadKeysyms[] = {
    {0xffb0, 96},  {0xffb1, 97},  {0xffb2, 98},  {0xffb3, 99},  {0xffb4, 100},
    {0xffb5, 101}, {0xffb6, 102}, {0xffb7, 103}, {0xffb8, 104}, {0xffb9, 105},
    {0xffaa, 106}, {0xffab, 107}, {0xffac, 108}, {0xffad, 109}, {0xffae, 110},
    {0xffaf, 111}, {0xff8d, 13},  {0xff9e, 45},  // KP_Insert
    {0xff9c, 35},                                // KP_End
    {0xff99, 40},                                // KP_Down
    {0xff9b, 34},                                // KP_Next
    {0xff96, 37},                                // KP_Left
    {0xff9d, 12},                                // KP_Begin
    {0xff98, 39},                                // KP_Right
    {0xff95, 36},                                // KP_Home
    {0xff97, 38},                                // KP_Up
    {0xff9a, 33},                                // KP_Prior
    {0xff9f, 46},                                // KP_Delete
};

// X keycodes (evdev) of the main-row digits and the punctuation keys of a Japanese keyboard.
constexpr Pair kPositions[] = {
    {10, 49},   {11, 50}, {12, 51}, {13, 52}, {14, 53},  {15, 54},
    {16, 55},   {17, 56}, {18, 57}, {19, 48}, {20, 189},  // - =
    {21, 222},                                            // ^ ~
    {132, 220},                                           // yen |
    {34, 192},                                            // @ `
    {35, 219},                                            // [ {
    {47, 187},                                            // ; +
    {48, 186},                                            // : *
    {51, 221},                                            // ] }
    {59, 188},                                            // , <
    {60, 190},                                            // . >
    {61, 191},                                            // / ?
    {97, 226},                                            // \ _ (ro)
};

// Qt keys as the jp layout produces them, shifted forms included.
constexpr Pair kQtKeys[] = {
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Delete, 46},
    {Qt::Key_Insert, 45},
    {Qt::Key_Space, 32},
    {Qt::Key_Escape, 27},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Home, 36},
    {Qt::Key_End, 35},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_Clear, 12},
    {Qt::Key_Menu, 93},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Print, 44},
    {Qt::Key_Meta, 91},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Muhenkan, 29},
    {Qt::Key_Henkan, 28},
    {Qt::Key_Exclam, 49},
    {Qt::Key_QuoteDbl, 50},
    {Qt::Key_NumberSign, 51},
    {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53},
    {Qt::Key_Ampersand, 54},
    {Qt::Key_Apostrophe, 55},
    {Qt::Key_ParenLeft, 56},
    {Qt::Key_ParenRight, 57},
    {Qt::Key_Minus, 189},
    {Qt::Key_Equal, 189},
    {Qt::Key_AsciiCircum, 222},
    {Qt::Key_AsciiTilde, 222},
    {Qt::Key_Backslash, 220},
    {Qt::Key_yen, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_At, 192},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Semicolon, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Colon, 186},
    {Qt::Key_Asterisk, 186},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_Underscore, 226},
};

// The keypad when only the Qt key tells it (no keysym).
constexpr Pair kKeypadQtKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Slash, 111}, {Qt::Key_Comma, 108},
};

}  // namespace

KeyEventInfo InfoOf(const QKeyEvent& event) {
  return KeyEventInfo{event.key(), event.modifiers().testFlag(Qt::KeypadModifier),
                      event.nativeScanCode(), event.nativeVirtualKey()};
}

int VirtualKeyOf(const KeyEventInfo& key) {
  if (key.keysym != 0) {
    if (const int vk = Find(kKeypadKeysyms, key.keysym)) return vk;
  }
  if (key.scanCode != 0) {
    if (const int vk = Find(kPositions, key.scanCode)) return vk;
  }
  const int k = key.qtKey;
  if (key.isKeypad) {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
    if (const int vk = Find(kKeypadQtKeys, static_cast<std::uint32_t>(k))) return vk;
  }
  if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)) return k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
  return Find(kQtKeys, static_cast<std::uint32_t>(k));
}

}  // namespace jovik
