// SPDX-License-Identifier: MIT
#include "widgets/backing_store.h"

#include <QBackingStore>
#include <QWidget>

namespace jovik {

void SettleBackingStore(QWidget& window) {
  if (window.testAttribute(Qt::WA_TranslucentBackground)) return;
  QBackingStore* store = window.backingStore();
  // Sized at the window's first paint; before it, X11 has no image to paint on and a paint
  // begun there would crash.
  if (store == nullptr || store->size().isEmpty()) return;
  // A paint begun and ended with nothing drawn: Qt's wait for the server, and no pixel changed.
  store->beginPaint(QRegion(window.rect()));
  store->endPaint();
}

}  // namespace jovik
