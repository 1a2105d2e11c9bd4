// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "keys/key_positions.h"

namespace jovik {

// What a key event says about its key: Qt's key number (keys/qt_keys.h), whether it came from
// the keypad, and on X11 the X keycode (the key's position) and keysym; both are 0 where the
// platform gives none. widgets/key_event.h reads it from a Qt key event.
struct KeyEventInfo {
  int qtKey = 0;
  bool isKeypad = false;
  std::uint32_t scanCode = 0;
  std::uint32_t keysym = 0;
};

// The Windows virtual-key number that a Japanese (106/109) keyboard layout gives for the key,
// or 0 for a key without one.
//  - Keypad keys by keysym, so NumLock acts as on Windows: with it off the keypad keys are the
//    navigation keys and keypad "." is Delete.
//  - The main-row digits and punctuation by position, as Windows numbers its OEM keys per key:
//    the X keycode's place, found from the keymap's key names (keycode numbers differ between
//    servers). This is the only way to tell the yen key (220) from the ro key (226): both give
//    Qt::Key_Backslash on the jp layout. Under another layout the keys at these places act as
//    the Japanese keys that sit there.
//  - Everything else, every key whose keycode has no known place (a virtual keyboard's own
//    keymap), and every key when no native codes come with the event (offscreen, synthetic
//    events), by Qt key, i.e. by the symbol it types, read as a Japanese keyboard gives it;
//    "+", "*" and "=" typed without Shift from such a key add, multiply and give equals.
int VirtualKeyOf(const KeyEventInfo& key, const KeyPositions& positions);

}  // namespace jovik
