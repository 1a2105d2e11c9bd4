// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace jovik {

// Call after a top-level window has repainted (its UpdateRequest handled). Before Qt's X11
// backing store paints over pixels it last passed to the server in shared memory, it waits one
// round trip for the server to have read them. Done here, that wait follows the new pixels to
// the server instead of standing between the next key and its repaint. Qt's own check stays,
// so a repaint this does not follow still waits as before. Opaque windows only: a translucent
// backing store clears whatever region a paint begins on.
void SettleBackingStore(QWidget& window);

}  // namespace jovik
