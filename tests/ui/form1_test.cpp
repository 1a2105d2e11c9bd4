// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <clocale>

#include "app_fixture.h"
#include "offscreen_main.h"

using jovik::AccumulatorColour;
using jovik::testing::AppFixture;

namespace {

// The parts of a key event that the tests vary; Send() builds the real event from them.
struct Stroke {
  int key;
  Qt::KeyboardModifiers modifiers;
  quint32 keycode;  // X keycode, 0 when the event carries none
  QString text;
};

// One token per key event: "12" is not a token, "1" and "2" are. "S+"/"S-" press and release
// Shift, "C+"/"C-" Ctrl; "^c" is C with only the event's Control modifier set.
Stroke StrokeOf(const QString& token) {
  // The symbols that need Shift carry ShiftModifier in the event, but no Shift key event comes
  // with them; a test adds "S+" and "S-" for that. "yen" and "ro" have the same Qt key and text,
  // and differ only in the X keycode, 132 and 97.
  static const QHash<QString, Stroke> named = {
      {"KP+", {Qt::Key_Plus, Qt::KeypadModifier, 0, "+"}},
      {"KP-", {Qt::Key_Minus, Qt::KeypadModifier, 0, "-"}},
      {"KP*", {Qt::Key_Asterisk, Qt::KeypadModifier, 0, "*"}},
      {"KP/", {Qt::Key_Slash, Qt::KeypadModifier, 0, "/"}},
      {"KP.", {Qt::Key_Period, Qt::KeypadModifier, 0, "."}},
      {"KPEnter", {Qt::Key_Enter, Qt::KeypadModifier, 0, "\r"}},
      {";", {Qt::Key_Semicolon, {}, 0, ";"}},
      {"+", {Qt::Key_Plus, Qt::ShiftModifier, 0, "+"}},
      {"-", {Qt::Key_Minus, {}, 0, "-"}},
      {"=", {Qt::Key_Equal, Qt::ShiftModifier, 0, "="}},
      {":", {Qt::Key_Colon, {}, 0, ":"}},
      {"*", {Qt::Key_Asterisk, Qt::ShiftModifier, 0, "*"}},
      {"/", {Qt::Key_Slash, {}, 0, "/"}},
      {"^", {Qt::Key_AsciiCircum, {}, 0, "^"}},
      {"%", {Qt::Key_Percent, Qt::ShiftModifier, 0, "%"}},
      {"yen", {Qt::Key_Backslash, {}, 132, "\\"}},
      {"ro", {Qt::Key_Backslash, {}, 97, "\\"}},
      {".", {Qt::Key_Period, {}, 0, "."}},
      {"Enter", {Qt::Key_Return, {}, 0, "\r"}},
      {"BS", {Qt::Key_Backspace, {}, 0, "\b"}},
      {"Del", {Qt::Key_Delete, {}, 0, ""}},
      {"Space", {Qt::Key_Space, {}, 0, " "}},
      {"Esc", {Qt::Key_Escape, {}, 0, ""}},
      {"Down", {Qt::Key_Down, {}, 0, ""}},
      {"Tab", {Qt::Key_Tab, {}, 0, "\t"}},
      {"F1", {Qt::Key_F1, {}, 0, ""}},
      {"Menu", {Qt::Key_Menu, {}, 0, ""}},
      {"^c", {Qt::Key_C, Qt::ControlModifier, 0, ""}},
  };
  // The table goes first, so "KP+" and the other named keypad keys never reach the digit rule
  // below.
  if (const auto it = named.find(token); it != named.end()) return *it;
  const QChar c = token.at(0);
  // "KP7" becomes Key_0 + 7 with the keypad modifier and the text "7".
  if (token.startsWith("KP") && token.size() == 3) {
    return {Qt::Key_0 + token.at(2).digitValue(), Qt::KeypadModifier, 0, token.mid(2)};
  }
  if (c.isDigit()) return {Qt::Key_0 + c.digitValue(), {}, 0, token};
  // Whatever is left is taken for a Latin letter: "m" gives Key_A + 12. Another symbol would get a
  // meaningless key code, so it needs an entry in the table.
  return {Qt::Key_A + (c.toLower().unicode() - 'a'), {}, 0, token};
}

void Send(QWidget* target, QEvent::Type type, const Stroke& s) {
  // The keycode goes in as the native scan code, where the yen and ro keys can be told apart.
  QKeyEvent event(type, s.key, s.modifiers, s.keycode, 0, 0, s.text);
  // sendEvent calls the handler before it returns, so a test can check the result at once, and the
  // window needs neither focus nor to be shown.
  QApplication::sendEvent(target, &event);
}

void Type(QWidget* target, const QString& keys) {
  for (const QString& token : keys.split(' ', Qt::SkipEmptyParts)) {
    // A modifier token is a press or a release, not both, so the key stays held over the tokens
    // between them and even over later calls of Type().
    if (token == "S+" || token == "S-" || token == "C+" || token == "C-") {
      const Stroke modifier{token[0] == 'S' ? Qt::Key_Shift : Qt::Key_Control, {}, 0, {}};
      Send(target, token[1] == '+' ? QEvent::KeyPress : QEvent::KeyRelease, modifier);
      continue;
    }
    const Stroke s = StrokeOf(token);
    Send(target, QEvent::KeyPress, s);
    Send(target, QEvent::KeyRelease, s);
  }
}

}  // namespace

class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void dispatchesEveryRow_data();
  void dispatchesEveryRow();
  void theFirstMatchingCodeDecides_data();
  void theFirstMatchingCodeDecides();
  void keyCodesAreReadAtEveryPress();
  void modifierFlagsFollowOnlyThisWindowsEvents();
  void accumulatorColourFollowsTheKeys();
  void errorBoxIsModalAndComesBeforeTheReset();
  void windowHasItsFixedLayout();
  void closingEndsTheProgram();
  void decimalPointIgnoresTheLocale();

 private:
  QString shown(QLabel* label) const { return label->text(); }
  // The label's background, which is the palette's Window role.
  QColor accumulatorColour() const {
    return app->form1().keisan1()->palette().color(QPalette::Window);
  }

  std::unique_ptr<AppFixture> app;  // in a fresh folder for every test
};

void Form1Test::init() {
  // No test may load what an earlier one wrote (closing the window writes Jovik.ini).
  app = std::make_unique<AppFixture>();
  app->Start();
  // A marker text: a row that must not copy expects to find it again, and no row sees what an
  // earlier one copied.
  QApplication::clipboard()->setText("untouched");
}

void Form1Test::cleanup() {
  app.reset();
}

void Form1Test::dispatchesEveryRow_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("acc");
  QTest::addColumn<QString>("op");
  QTest::addColumn<QString>("entry");
  // The columns are the accumulator, the operator and the entry after the last key. After Enter
  // the result is in the accumulator, the operator is empty and the entry is 0.
  const auto row = [](const char* name, const char* keys, const char* acc, const char* op,
                      const char* entry) {
    QTest::newRow(name) << keys << acc << QString::fromUtf8(op) << entry;
  };
  row("keypad plus", "1 2 KP+ 3 Enter", "15", "", "0");
  row("keypad plus leaves the operator pending", "1 2 KP+ 3", "12", "＋", "3");
  row("semicolon alone does nothing", "1 2 ; 3", "0", "", "123");
  // The event itself says Shift here, yet nothing is added, because no Shift key event came before
  // it; the entry just grows to 123.
  row("plus without the Shift key event does nothing", "1 2 + 3", "0", "", "123");
  row("semicolon with Shift adds", "1 2 S+ + S- 3 Enter", "15", "", "0");
  row("keypad minus", "9 KP- 4 KPEnter", "5", "", "0");
  row("minus subtracts", "9 - 4 Enter", "5", "", "0");
  // On a Japanese keyboard = is Shift with the minus key, so the same key subtracts first and then
  // gives 9 - 4 = 5.
  row("minus with Shift is equals", "9 - 4 S+ = S-", "5", "", "0");
  row("keypad asterisk", "3 KP* 4 Enter", "12", "", "0");
  row("colon alone does nothing", "3 : 4", "0", "", "34");
  row("colon with Shift multiplies", "3 S+ * S- 4 Enter", "12", "", "0");
  row("keypad slash", "8 KP/ 2 Enter", "4", "", "0");
  row("slash divides", "8 / 2", "8", "÷", "2");
  row("caret raises", "2 ^ 1 0 Enter", "1024", "", "0");
  // The operator stays pending here and shows as "/+"; the next row finishes the sum, and 7
  // divided by 2 leaves 1.
  row("yen key takes the remainder", "7 yen 2", "7", "/+", "2");
  row("ro key takes the remainder", "7 ro 2 Enter", "1", "", "0");
  // The first Backspace takes the point from "12.", the second takes the 2.
  row("Backspace", "1 2 . BS BS", "0", "", "1");
  // Delete clears the 12 but keeps 7 and its pending plus, unlike Space and Esc in the rows below.
  row("Delete clears the entry", "7 KP+ 1 2 Del", "7", "＋", "0");
  row("Space clears the calculation", "7 KP+ 1 Space", "0", "", "0");
  row("Esc clears the calculation", "7 KP+ 1 Esc", "0", "", "0");
  row("Down changes the sign", "5 Down", "0", "", "-5");
  row("keypad digits and point", "KP1 KP2 KP. KP0 KP5", "0", "", "12.05");
  row("period", "0 . 5", "0", "", "0.5");
  row("Ctrl+5 types 5", "C+ 5 C-", "0", "", "5");
  row("Shift+5 types 5", "S+ % S-", "0", "", "5");
  // Y brings back 15 and drops the 4 typed since; Z in the next row goes back to 12, the
  // accumulator before Enter.
  row("Ctrl+Y shows the last result", "1 2 KP+ 3 Enter 4 C+ y C-", "15", "", "0");
  row("Ctrl+Z shows the previous accumulator", "1 2 KP+ 3 Enter C+ z C-", "12", "", "0");
  row("Y and Z alone do nothing", "1 2 KP+ 3 Enter y z", "15", "", "0");
  row("Ctrl+N starts afresh", "1 2 KP+ 3 C+ n C-", "0", "", "0");
  row("N alone does nothing", "1 2 KP+ 3 n", "12", "＋", "3");
  row("F1, Tab and letters leave the calculation", "1 KP+ 2 F1 Tab q", "1", "＋", "2");
  row("Ctrl+V pastes", "C+ v C-", "0", "", "0");  // the clipboard holds "untouched"
}

void Form1Test::dispatchesEveryRow() {
  QFETCH(QString, keys);
  QFETCH(QString, acc);
  QFETCH(QString, op);
  QFETCH(QString, entry);
  Type(&app->form1(), keys);
  QCOMPARE(shown(app->form1().keisan1()), acc);
  QCOMPARE(shown(app->form1().lblEnzanshi()), op);
  QCOMPARE(shown(app->form1().keisan2()), entry);
  // The number of history entries is kept apart from the list itself, so the two must agree after
  // every row.
  QCOMPARE(app->calculator().state.historyCount,
           static_cast<std::int32_t>(app->calculator().history.size()));
}

void Form1Test::theFirstMatchingCodeDecides_data() {
  QTest::addColumn<QString>("setting");
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("acc");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("clipboard");
  // An empty setting name keeps the default keys; otherwise the named setting gets the key code
  // before the keys are typed.
  const auto row = [](const char* name, const char* setting, int code, const char* keys,
                      const char* acc, const char* entry, const char* title,
                      const char* clipboard) {
    QTest::newRow(name) << setting << code << keys << acc << entry << title << clipboard;
  };
  row("defaults: M adds a memo", "", 0, "1 5 Enter m", "15", "0", "Jovik [15]", "untouched");
  // Shift and Ctrl make no difference to an assigned key, as this row and the next show.
  row("Shift+M adds a memo", "", 0, "1 5 Enter S+ m S-", "15", "0", "Jovik [15]", "untouched");
  row("Ctrl+M adds a memo", "", 0, "1 5 Enter C+ m C-", "15", "0", "Jovik [15]", "untouched");
  row("R clears the memos", "", 0, "1 5 Enter m r", "15", "0", "Jovik", "untouched");
  row("memos newest first", "", 0, "1 2 Enter m 1 5 Enter m", "15", "0", "Jovik [15] [12]",
      "untouched");
  // 13 is the code of Enter. The equals key is matched before the memo key, so the title gets no
  // memo; the same holds for Delete, 46, in the next row.
  row("Enter stays the equals key", "KeyAddMemo", 13, "1 Enter", "1", "0", "Jovik", "untouched");
  row("Delete stays Delete", "KeyAddMemo", 46, "1 Del", "0", "0", "Jovik", "untouched");
  // 67 is the code of C. The memo key is matched before Ctrl+C, so both presses add a memo and the
  // clipboard keeps its text.
  row("C takes over Ctrl+C", "KeyAddMemo", 67, "4 Enter c C+ c C-", "4", "0", "Jovik [4] [4]",
      "untouched");
  // 53 is the code of the digit 5: the key adds a memo and no longer types, so the entry stays 0.
  row("a digit taken over", "KeyAddMemo", 53, "4 Enter 5", "4", "0", "Jovik [4]", "untouched");
  // With A, code 65, assigned, M has no action any more: two presses give one memo.
  row("a letter assigned", "KeyAddMemo", 65, "4 Enter a m", "4", "0", "Jovik [4]", "untouched");
  // 77 is M, the default key for adding a memo. The view key is matched first, so no memo is
  // added.
  row("the earlier of two equal keys wins", "KeyViewMemo", 77, "4 Enter m", "4", "0", "Jovik",
      "untouched");
  row("F1 taken over by the memo key", "KeyAddMemo", 112, "4 Enter F1", "4", "0", "Jovik [4]",
      "untouched");
  row("Ctrl+C copies", "", 0, "1 5 Enter C+ c C-", "15", "0", "Jovik", "15");
}

void Form1Test::theFirstMatchingCodeDecides() {
  QFETCH(QString, setting);
  QFETCH(int, code);
  QFETCH(QString, keys);
  jovik::SettingsValues& values = app->settings();
  // The values point into the settings of the running application, so writing through them takes
  // effect at once. A setting used in a row must be listed here, or the lookup gives a null
  // pointer.
  const QHash<QString, std::int16_t*> keySettings = {{"KeyAddMemo", &values.KeyAddMemo},
                                                     {"KeyViewMemo", &values.KeyViewMemo}};
  if (!setting.isEmpty()) *keySettings.value(setting) = static_cast<std::int16_t>(code);
  Type(&app->form1(), keys);
  // QTEST compares with the column of that name in the current row, so no QFETCH is needed for it.
  QTEST(shown(app->form1().keisan1()), "acc");
  QTEST(shown(app->form1().keisan2()), "entry");
  QTEST(app->form1().windowTitle(), "title");
  QTEST(QApplication::clipboard()->text(), "clipboard");
  QCOMPARE(static_cast<qsizetype>(app->calculator().state.memoCount),
           static_cast<qsizetype>(app->calculator().memos.size()));
}

// A is no memo key at first, so its first press adds nothing. After the change, without a new
// start, A adds [3] and M adds nothing, which leaves one memo in the title.
void Form1Test::keyCodesAreReadAtEveryPress() {
  Type(&app->form1(), "3 Enter a");
  QCOMPARE(app->form1().windowTitle(), QString("Jovik"));
  app->settings().KeyAddMemo = 65;
  Type(&app->form1(), "a m");
  QCOMPARE(app->form1().windowTitle(), QString("Jovik [3]"));
}

void Form1Test::modifierFlagsFollowOnlyThisWindowsEvents() {
  // The event's own modifier state is never consulted.
  Type(&app->form1(), "1 Enter ^c");
  QCOMPARE(QApplication::clipboard()->text(), QString("untouched"));
  // A Ctrl whose release went elsewhere stays held: C alone then copies.
  Type(&app->form1(), "C+ 2 Enter");
  // A separate call, to show that the held Ctrl is remembered in the calculator's state and not by
  // Type().
  Type(&app->form1(), "c");
  QCOMPARE(QApplication::clipboard()->text(), QString("2"));
  // Once Ctrl is released, C alone copies nothing: the result is now 3 but the clipboard still
  // holds 2.
  Type(&app->form1(), "C- 3 Enter c");
  QCOMPARE(QApplication::clipboard()->text(), QString("2"));
  QVERIFY(!app->calculator().state.ctrlDown);
  // Load releases both flags.
  Type(&app->form1(), "S+ C+");
  // Load runs again on the same application object while both keys are held.
  app->jovik().Load();
  QVERIFY(!app->calculator().state.shiftDown);
  QVERIFY(!app->calculator().state.ctrlDown);
}

void Form1Test::accumulatorColourFollowsTheKeys() {
  const QColor green(0xC0, 0xFF, 0xC0);
  const QColor pink(0xFF, 0xC0, 0xFF);
  QCOMPARE(accumulatorColour(), green);
  // A copy turns the accumulator pink, and it stays so until the next key press.
  Type(&app->form1(), "1 Enter C+ c");
  QCOMPARE(accumulatorColour(), pink);
  Type(&app->form1(), "C-");  // a release is no key-down
  QCOMPARE(accumulatorColour(), pink);
  Type(&app->form1(), "S+");  // a key without an action still resets it
  QCOMPARE(accumulatorColour(), green);
  // The copy makes it pink again, and Q, a letter without an action, turns it green.
  Type(&app->form1(), "S- C+ c C- q");
  QCOMPARE(accumulatorColour(), green);
}

void Form1Test::errorBoxIsModalAndComesBeforeTheReset() {
  // The square root of -8 has no real value, so the Enter below leads to the error box.
  Type(&app->form1(), "8 Down ^ 0 . 5");
  QString text, title, accBehind;
  // This value and the Warning icon differ from what is expected, so the checks fail if no box
  // appears.
  int buttons = -1;
  QMessageBox::Icon icon = QMessageBox::Warning;
  bool wasModal = false;
  // Sending Enter does not return while the modal box is open, so the box must be examined from
  // inside its own event loop. The timer is set up beforehand and fires there.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    text = box->text();
    title = box->windowTitle();
    buttons = static_cast<int>(box->buttons().size());
    icon = box->icon();
    wasModal = box->isModal();
    // Taken while the box is still open: the accumulator must show -8 until the box is closed.
    accBehind = app->form1().keisan1()->text();
    // Closing the box lets the Enter below return; otherwise the test would hang.
    box->button(QMessageBox::Ok)->click();
  });
  Type(&app->form1(), "Enter");
  QCOMPARE(text, QString::fromUtf8("エラー発生"));
  QCOMPARE(title, QString("Jovik"));
  QCOMPARE(buttons, 1);
  QCOMPARE(icon, QMessageBox::NoIcon);
  QVERIFY(wasModal);
  QCOMPARE(accBehind, QString("-8"));
  QCOMPARE(shown(app->form1().keisan1()), QString("0"));
  QCOMPARE(shown(app->form1().keisan2()), QString("0"));
  QCOMPARE(shown(app->form1().lblEnzanshi()), QString());
  // The reset keeps the previous accumulator, so Ctrl+Z can still bring -8 back.
  Type(&app->form1(), "C+ z C-");
  QCOMPARE(shown(app->form1().keisan1()), QString("-8"));
}

void Form1Test::windowHasItsFixedLayout() {
  jovik::Form1& form = app->form1();
  QCOMPARE(form.windowTitle(), QString("Jovik"));
  QCOMPARE(form.size(), QSize(246, 18));
  // Equal limits mean the user cannot resize the window.
  QCOMPARE(form.minimumSize(), form.maximumSize());
  QVERIFY(!(form.windowFlags() & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
  QCOMPARE(form.windowType(), Qt::Window);  // a task-bar entry
  QVERIFY(!form.windowIcon().isNull());
  {
    // The icon's display above its keys, on a clear surround.
    const QImage icon = form.windowIcon()
                            .pixmap(QSize(32, 32), 1.0)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    // ARGB32 pixels include alpha and qRgb sets it to full, so these comparisons also require
    // opaque pixels.
    QCOMPARE(icon.pixel(2, 1), qRgb(0, 0, 0));
    QCOMPARE(icon.pixel(6, 5), qRgb(0xC0, 0xFF, 0xC0));
    QCOMPARE(icon.pixel(5, 14), qRgb(0xFF, 0xFF, 0xFF));
    QCOMPARE(icon.pixel(23, 14), qRgb(0xFF, 0xC0, 0xFF));
  }
  // The labels overlap slightly: the operator starts at 122, one pixel before the first label ends
  // at 123, and reaches 139, while the entry starts at 136. The entry ends at 245, inside the
  // width of 246.
  QCOMPARE(form.keisan1()->geometry(), QRect(0, 3, 123, 12));
  QCOMPARE(form.lblEnzanshi()->geometry(), QRect(122, 3, 17, 13));
  QCOMPARE(form.keisan2()->geometry(), QRect(136, 0, 109, 17));
  QCOMPARE(form.keisan1()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  QCOMPARE(form.lblEnzanshi()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  QCOMPARE(form.keisan2()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  QCOMPARE(form.keisan2()->frameShape(), QFrame::Box);
  QCOMPARE(form.keisan1()->frameShape(), QFrame::NoFrame);
  QCOMPARE(form.keisan2()->palette().color(QPalette::Window), QColor(Qt::white));
  for (QLabel* label : {form.keisan1(), form.lblEnzanshi(), form.keisan2()}) {
    // The installed one of the two faces, named alone, so Qt draws it without a fallback search.
    QCOMPARE(label->font().families().size(), 1);
    QVERIFY2(QStringList({"MS UI Gothic", "IPAGothic"}).contains(QFontInfo(label->font()).family()),
             qPrintable(QFontInfo(label->font()).family()));
    // QFontInfo reports the font actually used, so a difference here means that Qt has substituted
    // another one.
    QCOMPARE(QFontInfo(label->font()).family(), label->font().family());
    QCOMPARE(label->font().pointSize(), 9);
    // A label with the focus would be the first to get the keys instead of the form.
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
  }
}

void Form1Test::closingEndsTheProgram() {
  QCOMPARE(app->ends(), 0);
  // The fixture's end callback only counts, so the test program goes on after the window has
  // closed.
  app->form1().close();
  QCOMPARE(app->ends(), 1);
}

void Form1Test::decimalPointIgnoresTheLocale() {
  // The variable is for a run under a locale with a decimal comma. The check makes sure that the
  // locale is really in force, since the test would prove little with a point.
  if (qEnvironmentVariableIsSet("JOVIK_TEST_DECIMAL_COMMA")) {
    QCOMPARE(std::localeconv()->decimal_point[0], ',');
  }
  Type(&app->form1(), "1 . 5 KP+ 1 Enter");
  QCOMPARE(shown(app->form1().keisan1()), QString("2.5"));
  // Pasted text is read with a point as well: 0.25 goes into the entry, and Enter moves it to the
  // accumulator.
  QApplication::clipboard()->setText("0.25");
  Type(&app->form1(), "C+ v C- Enter c C-");
  QCOMPARE(shown(app->form1().keisan1()), QString("0.25"));
  Type(&app->form1(), "C+ c C-");
  QCOMPARE(QApplication::clipboard()->text(), QString("0.25"));
}

JOVIK_TEST_MAIN(Form1Test)
#include "form1_test.moc"
