/*
 * Checks VirtualKeyOf, which turns the facts of a key event (Qt key, keypad flag, native key code
 * and keysym) into one numeric virtual-key code. A single test runs over a table of rows, first
 * with the native codes of a Japanese X11 keyboard, then with both native codes 0. The rows are
 * picked so that keys which agree in some of the inputs must still come out apart, or together, as
 * the calculator's key map needs.
 */
#include "mainwin/virtual_key.h"

#include <QTest>

using jovik::KeyEventInfo;
using jovik::VirtualKeyOf;

class VirtualKeyTest : public QObject {
  Q_OBJECT

 private slots:
  void mapsJapaneseLayoutKeys_data();
  void mapsJapaneseLayoutKeys();
};

void VirtualKeyTest::mapsJapaneseLayoutKeys_data() {
  QTest::addColumn<int>("qtKey");
  QTest::addColumn<bool>("isKeypad");
  // The key code names the physical key, whatever Shift or NumLock do; the keysym names what the
  // key yields at that moment.
  QTest::addColumn<uint>("keycode");
  QTest::addColumn<uint>("keysym");
  QTest::addColumn<int>("expected");
  // Takes the values in column order, because Qt Test matches the streamed data to the columns by
  // position and type.
  const auto row = [](const char* name, int key, bool keypad, uint keycode, uint keysym, int vk) {
    QTest::newRow(name) << key << keypad << keycode << keysym << vk;
  };
  // X11 with setxkbmap jp: the codes observed on this kind of machine.
  row("1", Qt::Key_1, false, 10, 0x31, 49);
  row("0", Qt::Key_0, false, 19, 0x30, 48);
  // Shift changes the Qt key and the keysym to percent, but key code 14 is still the 5 key, so the
  // result stays 53.
  row("shift 5 still 5", Qt::Key_Percent, false, 14, 0x25, 53);
  row("ctrl 5", Qt::Key_5, false, 14, 0x35, 53);
  row("keypad 1, NumLock on", Qt::Key_1, true, 87, 0xffb1, 97);
  row("keypad 0, NumLock on", Qt::Key_0, true, 90, 0xffb0, 96);
  row("keypad 9, NumLock on", Qt::Key_9, true, 81, 0xffb9, 105);
  // The same key code 87 as keypad 1 above: here NumLock decides, and the keysym ff9c gives 35
  // instead of 97.
  row("keypad 1, NumLock off is End", Qt::Key_End, true, 87, 0xff9c, 35);
  row("keypad 2, NumLock off is Down", Qt::Key_Down, true, 88, 0xff99, 40);
  row("keypad 0, NumLock off is Insert", Qt::Key_Insert, true, 90, 0xff9e, 45);
  row("keypad decimal, NumLock on", Qt::Key_Period, true, 91, 0xffae, 110);
  row("keypad decimal, NumLock off is Delete", Qt::Key_Delete, true, 91, 0xff9f, 46);
  row("keypad plus", Qt::Key_Plus, true, 86, 0xffab, 107);
  row("keypad minus", Qt::Key_Minus, true, 82, 0xffad, 109);
  row("keypad asterisk", Qt::Key_Asterisk, true, 63, 0xffaa, 106);
  row("keypad slash", Qt::Key_Slash, true, 106, 0xffaf, 111);
  // Unlike the keypad digits and operators, this key shares its code, 13, with the main Return
  // key.
  row("keypad Enter", Qt::Key_Enter, true, 104, 0xff8d, 13);
  row("semicolon", Qt::Key_Semicolon, false, 47, 0x3b, 187);
  row("shift semicolon gives plus", Qt::Key_Plus, false, 47, 0x2b, 187);
  row("minus", Qt::Key_Minus, false, 20, 0x2d, 189);
  row("shift minus gives equals", Qt::Key_Equal, false, 20, 0x3d, 189);
  row("colon", Qt::Key_Colon, false, 48, 0x3a, 186);
  row("shift colon gives asterisk", Qt::Key_Asterisk, false, 48, 0x2a, 186);
  row("caret", Qt::Key_AsciiCircum, false, 21, 0x5e, 222);
  // The yen and ro keys both report Key_Backslash and keysym 5c; only the key codes 132 and 97
  // tell 220 from 226.
  row("yen key", Qt::Key_Backslash, false, 132, 0x5c, 220);
  row("shift yen", Qt::Key_Bar, false, 132, 0x7c, 220);
  row("ro key", Qt::Key_Backslash, false, 97, 0x5c, 226);
  row("shift ro", Qt::Key_Underscore, false, 97, 0x5f, 226);
  row("period", Qt::Key_Period, false, 60, 0x2e, 190);
  row("slash", Qt::Key_Slash, false, 61, 0x2f, 191);
  row("Return", Qt::Key_Return, false, 36, 0xff0d, 13);
  row("BackSpace", Qt::Key_Backspace, false, 22, 0xff08, 8);
  row("Delete", Qt::Key_Delete, false, 119, 0xffff, 46);
  row("Escape", Qt::Key_Escape, false, 9, 0xff1b, 27);
  row("space", Qt::Key_Space, false, 65, 0x20, 32);
  row("Down", Qt::Key_Down, false, 116, 0xff54, 40);
  row("F1", Qt::Key_F1, false, 67, 0xffbe, 112);
  row("Menu", Qt::Key_Menu, false, 135, 0xff67, 93);
  row("Shift", Qt::Key_Shift, false, 50, 0xffe1, 16);
  row("Control", Qt::Key_Control, false, 37, 0xffe3, 17);
  // Letters give their capital's code with or without Shift: keysym 61 is a small a, yet the
  // result is 65.
  row("A", Qt::Key_A, false, 38, 0x61, 65);
  row("M with Shift", Qt::Key_M, false, 58, 0x4d, 77);
  row("Z", Qt::Key_Z, false, 52, 0x7a, 90);
  // Without native codes (offscreen, synthetic events) the Qt key decides.
  row("no native: 7", Qt::Key_7, false, 0, 0, 55);
  row("no native: keypad 7", Qt::Key_7, true, 0, 0, 103);
  row("no native: keypad plus", Qt::Key_Plus, true, 0, 0, 107);
  // Without a key code, plus counts as Shift with the semicolon key, hence 187; the keypad flag
  // alone makes it 107 in the row above.
  row("no native: plus", Qt::Key_Plus, false, 0, 0, 187);
  row("no native: keypad period", Qt::Key_Period, true, 0, 0, 110);
  // With no key code to separate the two keys, a backslash is taken for the yen key, and only the
  // underscore leads to the ro key.
  row("no native: backslash", Qt::Key_Backslash, false, 0, 0, 220);
  row("no native: yen", Qt::Key_yen, false, 0, 0, 220);
  row("no native: underscore", Qt::Key_Underscore, false, 0, 0, 226);
  row("no native: Enter", Qt::Key_Enter, true, 0, 0, 13);
  row("no native: F12", Qt::Key_F12, false, 0, 0, 123);
  row("no native: Tab", Qt::Key_Tab, false, 0, 0, 9);
  // 0 stands for a key that has no virtual-key code.
  row("unknown key", Qt::Key_Launch0, false, 0, 0, 0);
}

void VirtualKeyTest::mapsJapaneseLayoutKeys() {
  QFETCH(int, qtKey);
  QFETCH(bool, isKeypad);
  QFETCH(uint, keycode);
  QFETCH(uint, keysym);
  QFETCH(int, expected);
  QCOMPARE(VirtualKeyOf(KeyEventInfo{qtKey, isKeypad, keycode, keysym}), expected);
}

// VirtualKeyOf works on plain values, so the test runs without any application object or display.
QTEST_APPLESS_MAIN(VirtualKeyTest)
#include "virtual_key_test.moc"
