// SPDX-License-Identifier: MIT
#pragma once

#include "keys/key_positions.h"
#include "keys/virtual_key.h"

class QKeyEvent;

namespace jovik {

// What a Qt key event says about its key, for VirtualKeyOf.
KeyEventInfo InfoOf(const QKeyEvent& event);

// The places of the keys on the keyboard the program reads; set at start and whenever the
// keymap changes. Until then no places are known and keys go by their symbols.
void SetKeyPositions(const KeyPositions& positions);

// The virtual key of a Qt key event, with the places last set.
int VirtualKeyOf(const QKeyEvent& event);

}  // namespace jovik
