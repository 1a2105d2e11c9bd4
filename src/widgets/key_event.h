#pragma once

#include "keys/virtual_key.h"

class QKeyEvent;

namespace jovik {

// What a Qt key event says about its key, for VirtualKeyOf.
KeyEventInfo InfoOf(const QKeyEvent& event);

}  // namespace jovik
