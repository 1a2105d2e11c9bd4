// SPDX-License-Identifier: MIT
#include "widgets/key_event.h"

#include <QKeyEvent>

#include "keys/qt_keys.h"

namespace jovik {

// The key numbers the mapping keeps without Qt are Qt's own.
#define JOVIK_CHECK_QT_KEY(constant, qtName, number) \
  static_assert(qtkey::constant == Qt::qtName, "keys/qt_keys.h: " #qtName " is not Qt's number");
JOVIK_QT_KEYS(JOVIK_CHECK_QT_KEY)
#undef JOVIK_CHECK_QT_KEY

namespace {
// One keyboard for the whole program, read on the one thread of the windows.
KeyPositions& CurrentPositions() {
  static KeyPositions positions;
  return positions;
}
}  // namespace

KeyEventInfo InfoOf(const QKeyEvent& event) {
  return KeyEventInfo{event.key(), event.modifiers().testFlag(Qt::KeypadModifier),
                      event.nativeScanCode(), event.nativeVirtualKey()};
}

void SetKeyPositions(const KeyPositions& positions) {
  CurrentPositions() = positions;
}

int VirtualKeyOf(const QKeyEvent& event) {
  return VirtualKeyOf(InfoOf(event), CurrentPositions());
}

}  // namespace jovik
