// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QLabel>
#include <QTest>

#include "app_fixture.h"
#include "mainwin/form1_accessible.h"
#include "offscreen_main.h"
#include "ui_helpers.h"

using jovik::testing::AppFixture;
using jovik::testing::Key;

namespace {

QAccessibleInterface* AccessibleOf(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  if (!iface) qFatal("no accessible interface");
  return iface;
}

QString WholeTextOf(QObject* object) {
  QAccessibleTextInterface* text = AccessibleOf(object)->textInterface();
  return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void presentedStateSaysWhatWaits_data();
  void presentedStateSaysWhatWaits();
  void changesAreToldAtTheEndOrWhole_data();
  void changesAreToldAtTheEndOrWhole();
  void labelsAreNamedWithTheirTextsAsValues();
  void focusedWindowHoldsTheWholeCalculation();
  void keyBoxesAreNamedByTheirCaptions();

 private:
  void Type(const QString& keys);

  std::optional<AppFixture> app_;
};

// Offscreen Qt has no accessibility bridge: the interfaces answer, but no event is sent (the
// end-to-end test accessibility follows the events over the AT-SPI bus).
void AccessibilityTest::init() {
  app_.emplace();
  app_->Start();
  app_->form1().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&app_->form1()));
}

void AccessibilityTest::cleanup() {
  app_.reset();
}

void AccessibilityTest::Type(const QString& keys) {
  QWidget* form = &app_->form1();
  for (const QChar c : keys) {
    if (c == '+') {
      Key(form, Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
    } else if (c == '=') {
      Key(form, Qt::Key_Return, {}, QStringLiteral("\r"));
    } else {
      Key(form, Qt::Key_0 + c.digitValue(), {}, QString(c));
    }
  }
}

void AccessibilityTest::presentedStateSaysWhatWaits_data() {
  QTest::addColumn<QString>("accumulator");
  QTest::addColumn<QString>("op");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("presented");
  QTest::newRow("operator waiting") << "12"
                                    << "＋"
                                    << "3"
                                    << "12 ＋ 3";
  QTest::newRow("operator waiting, entry still 0") << "12"
                                                   << "×"
                                                   << "0"
                                                   << "12 × 0";
  QTest::newRow("result, nothing typed") << "15"
                                         << ""
                                         << "0"
                                         << "15";
  QTest::newRow("number typed, no operator") << "15"
                                             << ""
                                             << "42"
                                             << "42";
  QTest::newRow("point typed after 0") << "15"
                                       << ""
                                       << "0."
                                       << "0.";
  QTest::newRow("fresh start") << "0"
                               << ""
                               << "0"
                               << "0";
  QTest::newRow("remainder operator") << "-7"
                                      << "/+"
                                      << "2"
                                      << "-7 /+ 2";
}

void AccessibilityTest::presentedStateSaysWhatWaits() {
  QFETCH(QString, accumulator);
  QFETCH(QString, op);
  QFETCH(QString, entry);
  QFETCH(QString, presented);
  QCOMPARE(jovik::PresentedState(accumulator, op, entry), presented);
}

void AccessibilityTest::changesAreToldAtTheEndOrWhole_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("now");
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("removed");
  QTest::addColumn<QString>("inserted");
  QTest::newRow("digit typed") << "12"
                               << "123" << 2 << ""
                               << "3";
  QTest::newRow("operator key") << "12"
                                << "12 ＋ 0" << 2 << ""
                                << " ＋ 0";
  QTest::newRow("backspace") << "123"
                             << "12" << 2 << "3"
                             << "";
  QTest::newRow("first digit replaces the 0") << "0"
                                              << "1" << 0 << "0"
                                              << "1";
  QTest::newRow("Enter gives the whole result") << "12 ＋ 3"
                                                << "15" << 0 << "12 ＋ 3"
                                                << "15";
  QTest::newRow("operand typed after the operator") << "12 ＋ 0"
                                                    << "12 ＋ 3" << 0 << "12 ＋ 0"
                                                    << "12 ＋ 3";
  QTest::newRow("Esc") << "123456789"
                       << "0" << 0 << "123456789"
                       << "0";
}

void AccessibilityTest::changesAreToldAtTheEndOrWhole() {
  QFETCH(QString, before);
  QFETCH(QString, now);
  QFETCH(int, position);
  QFETCH(QString, removed);
  QFETCH(QString, inserted);
  const jovik::TextChange change = jovik::ChangeBetween(before, now);
  QCOMPARE(change.position, position);
  QCOMPARE(change.removed, removed);
  QCOMPARE(change.inserted, inserted);
}

void AccessibilityTest::labelsAreNamedWithTheirTextsAsValues() {
  Type("12+3");
  const struct {
    QLabel* label;
    const char* name;
    const char* value;
  } rows[] = {
      {app_->form1().keisan1(), "計算結果", "12"},
      {app_->form1().lblEnzanshi(), "演算子", "＋"},
      {app_->form1().keisan2(), "入力", "3"},
  };
  for (const auto& row : rows) {
    QAccessibleInterface* iface = AccessibleOf(row.label);
    QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(row.name));
    QCOMPARE(iface->text(QAccessible::Value), QString::fromUtf8(row.value));
    QCOMPARE(WholeTextOf(row.label), QString::fromUtf8(row.value));
    QCOMPARE(iface->role(), QAccessible::StaticText);
  }
}

void AccessibilityTest::focusedWindowHoldsTheWholeCalculation() {
  QAccessibleInterface* window = AccessibleOf(&app_->form1());
  QCOMPARE(window->role(), QAccessible::EditableText);
  QVERIFY(window->state().focused);
  QVERIFY(window->state().editable);
  QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Jovik"));
  QCOMPARE(WholeTextOf(&app_->form1()), QStringLiteral("0"));
  Type("12+3");
  QCOMPARE(WholeTextOf(&app_->form1()), QStringLiteral("12 ＋ 3"));
  QCOMPARE(window->text(QAccessible::Value), QStringLiteral("12 ＋ 3"));
  Type("=");
  QCOMPARE(WholeTextOf(&app_->form1()), QStringLiteral("15"));
  QCOMPARE(window->textInterface()->text(1, 2), QStringLiteral("5"));
  QCOMPARE(window->textInterface()->cursorPosition(), 2);
  // The labels are the window's children, so a screen reader can also read them one by one.
  QCOMPARE(window->childCount(), 3);
}

void AccessibilityTest::keyBoxesAreNamedByTheirCaptions() {
  app_->jovik().ShowSettingsWindow();
  jovik::SettingsWindow* window = app_->settingsWindow();
  QVERIFY(window);
  const char* const rows[][2] = {
      {"計算結果をメモ", "77 (M)"}, {"メモ履歴を表示", "72 (H)"}, {"メモ履歴を消去", "82 (R)"},
      {"計算履歴を表示", "75 (K)"}, {"計算履歴を消去", "73 (I)"},
  };
  for (int i = 0; i < 5; ++i) {
    QAccessibleInterface* box = AccessibleOf(window->keyBox(i));
    QCOMPARE(box->text(QAccessible::Name), QString::fromUtf8(rows[i][0]));
    QCOMPARE(box->text(QAccessible::Value), QString::fromUtf8(rows[i][1]));
  }
  QCOMPARE(AccessibleOf(window->chkTemae())->text(QAccessible::Name),
           QString::fromUtf8("常に手前に表示"));
}

JOVIK_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
