// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <random>

#include "app_fixture.h"
#include "core/num_text.h"
#include "offscreen_main.h"

using jovik::testing::AppFixture;

namespace {

// Counts the errors instead of stopping at a modal box.
class CountingErrorBox : public jovik::ErrorBox {
 public:
  // Returns at once, so the key event that raised the error completes and the checks after it
  // still run.
  void ShowError(const std::string&) override { ++count; }
  long count = 0;
};

// The modifiers are part of the entry because a keypad key and its main-row twin share one key
// code, as the two Key_0 entries do.
struct SoakKey {
  int key;
  Qt::KeyboardModifiers modifiers;
};

// The keys of the main window's map and others, weighted toward calculating. The Menu key is
// left out: its popup waits for the user.
const SoakKey kKeys[] = {
    {Qt::Key_0, {}},
    {Qt::Key_1, {}},
    {Qt::Key_2, {}},
    {Qt::Key_3, {}},
    {Qt::Key_4, {}},
    {Qt::Key_5, {}},
    {Qt::Key_6, {}},
    {Qt::Key_7, {}},
    {Qt::Key_8, {}},
    {Qt::Key_9, {}},
    {Qt::Key_0, Qt::KeypadModifier},
    {Qt::Key_9, Qt::KeypadModifier},
    {Qt::Key_Period, {}},
    {Qt::Key_Period, Qt::KeypadModifier},
    {Qt::Key_Plus, Qt::KeypadModifier},
    {Qt::Key_Minus, Qt::KeypadModifier},
    {Qt::Key_Asterisk, Qt::KeypadModifier},
    {Qt::Key_Slash, Qt::KeypadModifier},
    {Qt::Key_Minus, {}},
    {Qt::Key_Slash, {}},
    {Qt::Key_AsciiCircum, {}},
    {Qt::Key_Backslash, {}},
    {Qt::Key_Underscore, {}},
    {Qt::Key_Semicolon, {}},
    {Qt::Key_Colon, {}},
    {Qt::Key_Plus, {}},
    {Qt::Key_Asterisk, {}},
    {Qt::Key_Equal, {}},
    {Qt::Key_Return, {}},
    {Qt::Key_Enter, {}},
    {Qt::Key_Backspace, {}},
    {Qt::Key_Backspace, {}},
    {Qt::Key_Delete, {}},
    {Qt::Key_Space, {}},
    {Qt::Key_Escape, {}},
    {Qt::Key_Down, {}},
    {Qt::Key_Down, {}},
    {Qt::Key_M, {}},
    {Qt::Key_R, {}},
    {Qt::Key_H, {}},
    {Qt::Key_K, {}},
    {Qt::Key_I, {}},
    {Qt::Key_F1, {}},
    {Qt::Key_N, {}},
    {Qt::Key_C, {}},
    {Qt::Key_V, {}},
    {Qt::Key_S, {}},
    {Qt::Key_Y, {}},
    {Qt::Key_Z, {}},
    {Qt::Key_Shift, {}},
    {Qt::Key_Control, {}},
    {Qt::Key_A, {}},
    {Qt::Key_Tab, {}},
    {Qt::Key_Up, {}},
    {Qt::Key_F5, {}},
    {Qt::Key_Launch0, {}},
};

// Edge cases for number parsing: no number at all, digits followed by letters, a value too large
// for a double (1e999), one below the normal range (-1e-320), more digits than a double holds, and
// negative zero.
const char* const kClipboards[] = {
    "",         "3.14abc", "1e999", "-", ".", "+5", "-1e-320", "123456789012345678901234567890",
    "0.000001", "-0"};

// The search for "nan" and "inf" covers the whole text, so it also rejects one that starts with a
// valid number, such as "5inf".
bool IsReadableNumber(const std::string& text) {
  return std::isfinite(jovik::ValOf(text)) && jovik::ReadNumber(text).length > 0 &&
         text.find("nan") == std::string::npos && text.find("inf") == std::string::npos;
}

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void randomKeysKeepEveryInvariant();
};

void SoakTest::randomKeysKeepEveryInvariant() {
  // A variable that is set but is not an integer reads as 0, which here means that no events are
  // sent.
  const long events = qEnvironmentVariableIsSet("JOVIK_SOAK_EVENTS")
                          ? qEnvironmentVariableIntValue("JOVIK_SOAK_EVENTS")
                          : 20000;
  const unsigned seed = qEnvironmentVariableIsSet("JOVIK_SOAK_SEED")
                            ? static_cast<unsigned>(qEnvironmentVariableIntValue("JOVIK_SOAK_SEED"))
                            : 20261220u;
  std::printf("soak: %ld key events, seed %u (JOVIK_SOAK_SEED=%u reproduces)\n", events, seed,
              seed);
  // Declared before the fixture, so it is destroyed after it: the application is given its
  // address.
  CountingErrorBox errors;
  AppFixture app;
  app.Start({.errorBox = &errors});
  // A reference to the live calculator, not a copy, so each check below sees the state after the
  // latest event.
  const jovik::Calculator& calc = app.calculator();
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kKeys) - 1);
  std::uniform_int_distribution<std::size_t> pickClipboard(0, std::size(kClipboards) - 1);
  for (long i = 0; i < events; ++i) {
    // Every entry is equally likely; a key listed twice, such as Backspace, comes up twice as
    // often. Adding or removing an entry changes what a given seed produces.
    const SoakKey k = kKeys[pick(random)];
    // The clipboard changes about once in 50 events, and its index is drawn only then. The order
    // of the draws in this loop is part of what a seed reproduces.
    if (random() % 50 == 0) QApplication::clipboard()->setText(kClipboards[pickClipboard(random)]);
    // About half of the presses get no release, so the window also meets a new press while earlier
    // keys still count as held.
    const bool isRelease = random() % 2 == 0;
    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers);
    // sendEvent() delivers before it returns, so the event can live on the stack and the checks
    // can follow directly.
    QApplication::sendEvent(&app.form1(), &press);
    if (isRelease) {
      QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers);
      QApplication::sendEvent(&app.form1(), &release);
    }
    // Names the failing event by its index, which together with the seed leads back to the same
    // point.
    const auto where = [&] { return QByteArray("event ") + QByteArray::number(i); };
    QVERIFY2(calc.state.historyCount == static_cast<std::int32_t>(calc.history.size()), where());
    QVERIFY2(calc.state.memoCount == static_cast<std::int16_t>(calc.memos.size()), where());
    QVERIFY2(calc.state.pendingOp >= 0 && calc.state.pendingOp <= 6, where());
    QVERIFY2(IsReadableNumber(calc.display.keisan1),
             where() + " acc " + calc.display.keisan1.c_str());
    QVERIFY2(IsReadableNumber(calc.display.keisan2),
             where() + " entry " + calc.display.keisan2.c_str());
    QVERIFY2(std::isfinite(calc.state.lastResult) && std::isfinite(calc.state.prevAccumulator),
             where());
    QVERIFY2(app.form1().keisan1()->text().toStdString() == calc.display.keisan1, where());
    QVERIFY2(app.form1().keisan2()->text().toStdString() == calc.display.keisan2, where());
    // Rebuilds the title from the memo list, last element first: memos "5" and "7" give "Jovik [7]
    // [5]". The loop tests m before decrementing it, so the unsigned index stops after 0 and an
    // empty list leaves just "Jovik".
    std::string title = "Jovik";
    for (std::size_t m = calc.memos.size(); m-- > 0;)
      title.append(" [").append(calc.memos.at(m)).append("]");
    QVERIFY2(calc.display.title == title, where());
    QVERIFY2(app.form1().windowTitle().toStdString() == title, where());
  }
  std::printf("soak: %ld error boxes, %zu history lines and %zu memos at the end\n", errors.count,
              calc.history.size(), calc.memos.size());
}

JOVIK_TEST_MAIN(SoakTest)
#include "soak_test.moc"
