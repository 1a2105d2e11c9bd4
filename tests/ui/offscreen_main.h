// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtTest>

namespace jovik::testing {

// The window tests run offscreen on one 1024x768 screen at 96 dpi with no made-up frame
// margins, so places read back as they were set. ctest passes nothing, so a test program run
// by hand or in a debugger sees the same platform: it is set here unless the caller chose
// another platform, and plain "offscreen" gets the screens too. Call before the application.
inline void UseOffscreenPlatform() {
  const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
  if (!chosen.isEmpty() && chosen != "offscreen") return;
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + JOVIK_OFFSCREEN_CONFIG);
}

}  // namespace jovik::testing

// QTEST_MAIN on the offscreen platform above.
#define JOVIK_TEST_MAIN(TestObject) \
  QTEST_MAIN_WRAPPER(TestObject, jovik::testing::UseOffscreenPlatform(); QTEST_MAIN_SETUP())
