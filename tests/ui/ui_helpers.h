// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTest>

namespace jovik::testing {

// A key pressed and released in a widget, as the window system would deliver it offscreen.
inline void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = {},
                const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(w, &release);
}

// Ctrl held down as its own key events, which is what the main window's key map follows.
inline void Ctrl(QWidget* w, int key) {
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Control, {});
  QApplication::sendEvent(w, &down);
  Key(w, key, Qt::ControlModifier);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Control, {});
  QApplication::sendEvent(w, &up);
}

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace jovik::testing
