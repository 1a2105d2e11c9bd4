// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "app_fixture.h"
#include "offscreen_main.h"
#include "ui_helpers.h"

using jovik::testing::AppFixture;
using namespace jovik::testing;

namespace {

// A menu text is the caption, a tab and the hint. Without a tab the whole text is the caption. Key
// names in brackets, such as (Esc), stand before the tab and so belong to the caption.
QString CaptionOf(const QAction* a) {
  return a->text().section('\t', 0, 0);
}
// Takes all that follows the first tab; an item without one gives an empty string, which is what
// the table expects for "終了".
QString HintOf(const QAction* a) {
  return a->text().section('\t', 1);
}

}  // namespace

class MenuSettingsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs init and cleanup around each data row too, so all thirteen rows of the item test
  // start from a new program.
  void init();
  void cleanup();
  void menuTreeHasItsNamesCaptionsAndHints();
  void everyItemRunsItsCommandOnce_data();
  void everyItemRunsItsCommandOnce();
  void exitEndsWithoutWritingTheSettings();
  void menuCommandsLeaveTheColour();
  void shortcutKeysRunOnlyThroughTheKeyMap();
  void menuOpensOnTheMenuKeyAndRightButton();
  void settingsWindowHasItsLayout();
  void settingsWindowShowsTheValues();
  void keyBoxesCaptureForTheirOwnRow();
  void checkBoxesChangeTheValuesAtOnce();
  void closingAppliesTheStackingOrderAndDestroys();
  void thereIsOnlyEverOneSettingsWindow();
  void aReassignedF1ClearsTheHistory();

 private:
  // The search goes down through the submenus, so an item is found by its object name wherever it
  // stands. A wrong name gives null, which most callers use unchecked.
  QAction* Item(const char* name) { return app->popupMenu().menu().findChild<QAction*>(name); }
  QWidget* main() { return &app->form1(); }

  std::unique_ptr<AppFixture> app;  // in a fresh folder for every test
};

void MenuSettingsWindowTest::init() {
  // No test may load what an earlier one wrote.
  app = std::make_unique<AppFixture>();
  app->Start();
}

void MenuSettingsWindowTest::cleanup() {
  // Runs after a failed test as well, so windows left open by it are gone before the next fixture
  // is made.
  app.reset();
}

void MenuSettingsWindowTest::menuTreeHasItsNamesCaptionsAndHints() {
  QMenu& menu = app->popupMenu().menu();
  QCOMPARE(menu.objectName(), QString("popupmenu1"));
  QCOMPARE(menu.title(), QString::fromUtf8("ポップ"));
  const QList<std::pair<QString, QStringList>> expected = {
      {"ファイル",
       {"Menu_File_Shinki|新規|Ctrl+N", "pop_SaveMemo|メモを保存|Ctrl+S", "Menu_File_End|終了|"}},
      {"編集",
       {"pop_AddMemo|計算結果をメモ|", "Menu_Edit_Copy|計算結果をコピー|Ctrl+C",
        "Menu_Edit_Paste|クリップボードから貼り付け|Ctrl+V",
        "Menu_Edit_KeisanClear|計算のクリア (Esc)(Space)|", "Menu_Edit_Seifu|正⇔負の変換 (↓)|",
        "pop_ClearMemo|メモをクリア|", "Menu_Edit_KeisanHClear|計算履歴のクリア|"}},
      {"表示",
       {"Menu_View_JVHel|簡易ヘルプ (F1)|", "pop_MemoHistory|メモ履歴|",
        "Menu_View_KeisanHistory|計算履歴|"}},
      {"設定", {"pop_SetSet|設定|"}},
  };
  const QList<QAction*> top = menu.actions();
  // A failed comparison leaves the function at once, so this one also keeps the indexes below
  // within both lists.
  QCOMPARE(top.size(), expected.size());
  const QStringList names = {"Menu_File", "Menu_Edit", "Menu_View", "Menu_Setting"};
  for (int i = 0; i < top.size(); ++i) {
    QVERIFY(top[i]->menu() != nullptr);
    QCOMPARE(top[i]->menu()->objectName(), names[i]);
    QCOMPARE(top[i]->text(), expected[i].first);
    const QList<QAction*> items = top[i]->menu()->actions();
    QCOMPARE(items.size(), expected[i].second.size());
    for (int j = 0; j < items.size(); ++j) {
      // Name, caption and hint in this order. An entry ending in '|' still splits into three
      // parts, the last one empty, so want[2] exists for items without a hint.
      const QStringList want = expected[i].second[j].split('|');
      QCOMPARE(items[j]->objectName(), want[0]);
      QCOMPARE(CaptionOf(items[j]), want[1]);
      QCOMPARE(HintOf(items[j]), want[2]);
      QVERIFY(!items[j]->isSeparator());
      QVERIFY(!items[j]->isCheckable());
      QVERIFY(items[j]->isEnabled());
      QVERIFY(items[j]->shortcut().isEmpty());  // hints only: no second path for a key
    }
  }
}

void MenuSettingsWindowTest::everyItemRunsItsCommandOnce_data() {
  // Before each item: 7 noted, the line 7 ＋ 5 = 12 in the history, 12 ＋ 2 on display, "0.5"
  // on the clipboard, no memo file. Each row is the state after one choice of the item; a
  // second run would show in it (two memos, the sign back, a tool window hidden again).
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("acc");
  QTest::addColumn<QString>("op");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("title");
  QTest::addColumn<int>("historyLines");
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QByteArray>("memoFile");
  QTest::addColumn<QString>("shownWindow");  // memo, history, help, settings or ""
  const QString plus = QString::fromUtf8("＋");
  const QByteArray none = "<missing>";
  // Names the row after its item, so a failure tells which command went wrong. The operator comes
  // as a QString because the full-width plus is not ASCII.
  const auto row = [&](const char* item, const char* acc, const QString& op, const char* entry,
                       const char* title, int lines, const char* clipboard,
                       const QByteArray& memoFile, const char* shown) {
    QTest::newRow(item) << QString(item) << QString(acc) << op << QString(entry) << QString(title)
                        << lines << QString(clipboard) << memoFile << QString(shown);
  };
  // Empties the display, the memos and the history together, but leaves the clipboard alone.
  row("Menu_File_Shinki", "0", "", "0", "Jovik", 0, "0.5", none, "");
  row("pop_SaveMemo", "12", plus, "2", "Jovik [7]", 1, "0.5", "[7] \r\n", "");
  // The memo takes the result 12, not the 2 being typed, and the new memo stands before the older
  // one.
  row("pop_AddMemo", "12", plus, "2", "Jovik [12] [7]", 1, "0.5", none, "");
  // Here too 12 is taken, not the 2 under entry; the clipboard text must differ from the "0.5" put
  // there before, or a copy that did nothing would pass.
  row("Menu_Edit_Copy", "12", plus, "2", "Jovik [7]", 1, "12", none, "");
  row("Menu_Edit_Paste", "12", plus, "0.5", "Jovik [7]", 1, "0.5", none, "");
  // Unlike the first row, the memo [7] and the history line outlive this one.
  row("Menu_Edit_KeisanClear", "0", "", "0", "Jovik [7]", 1, "0.5", none, "");
  row("Menu_Edit_Seifu", "12", plus, "-2", "Jovik [7]", 1, "0.5", none, "");
  row("pop_ClearMemo", "12", plus, "2", "Jovik", 1, "0.5", none, "");
  row("Menu_Edit_KeisanHClear", "12", plus, "2", "Jovik [7]", 0, "0.5", none, "");
  row("Menu_View_JVHel", "12", plus, "2", "Jovik [7]", 1, "0.5", none, "help");
  row("pop_MemoHistory", "12", plus, "2", "Jovik [7]", 1, "0.5", none, "memo");
  row("Menu_View_KeisanHistory", "12", plus, "2", "Jovik [7]", 1, "0.5", none, "history");
  row("pop_SetSet", "12", plus, "2", "Jovik [7]", 1, "0.5", none, "settings");
}

void MenuSettingsWindowTest::everyItemRunsItsCommandOnce() {
  QFETCH(QString, item);
  QFETCH(QString, acc);
  QFETCH(QString, op);
  QFETCH(QString, entry);
  QFETCH(QString, title);
  QFETCH(int, historyLines);
  QFETCH(QString, clipboard);
  QFETCH(QByteArray, memoFile);
  QFETCH(QString, shownWindow);
  // Brings about the state the rows start from: 7 is entered and noted with M, plus 5 gives 12 and
  // one history line, then plus and 2 leave a sum open. M has to come before the second sum, or
  // the memo would hold 12.
  Key(main(), Qt::Key_7);
  Key(main(), Qt::Key_Return);
  Key(main(), Qt::Key_M);
  Key(main(), Qt::Key_Plus, Qt::KeypadModifier);
  Key(main(), Qt::Key_5);
  Key(main(), Qt::Key_Return);
  Key(main(), Qt::Key_Plus, Qt::KeypadModifier);
  Key(main(), Qt::Key_2);
  // Set after the keys and just before the choice, so that what is read back later can only have
  // been changed by the item.
  QApplication::clipboard()->setText("0.5");
  QAction* action = Item(item.toUtf8().constData());
  QVERIFY(action != nullptr);
  action->trigger();
  QCOMPARE(app->form1().keisan1()->text(), acc);
  QCOMPARE(app->form1().lblEnzanshi()->text(), op);
  QCOMPARE(app->form1().keisan2()->text(), entry);
  QCOMPARE(app->form1().windowTitle(), title);
  QCOMPARE(app->calculator().history.size(), static_cast<std::size_t>(historyLines));
  QCOMPARE(QApplication::clipboard()->text(), clipboard);
  // ReadAll gives "<missing>" for a file that does not exist, which tells it from an empty one.
  QCOMPARE(ReadAll(app->FilePath("JVKmemo.txt")), memoFile);
  // Built after the choice, since the settings window does not exist until its item has made it;
  // the pointer is null in the other rows.
  const std::pair<QString, QWidget*> windows[] = {
      {"memo", &app->memoWindow()},
      {"history", &app->historyWindow()},
      {"help", &app->helpWindow()},
      {"settings", app->settingsWindow()},
  };
  for (const auto& [name, window] : windows) {
    const bool isShown = window != nullptr && window->isVisible();
    // With "" expected no name matches, so all four windows must be hidden.
    QVERIFY2(isShown == (name == shownWindow), qPrintable(name));
  }
  // A tool window shown by its item is hidden by the next choice, its contents kept.
  if (shownWindow == "memo" || shownWindow == "history" || shownWindow == "help") {
    action->trigger();
    for (const auto& [name, window] : windows) {
      QVERIFY2(window == nullptr || !window->isVisible(), qPrintable(name));
    }
  }
  // The list in the memo window has to follow the calculator's memos even while that window is
  // hidden.
  QCOMPARE(app->memoWindow().list()->model()->rowCount(),
           static_cast<int>(app->calculator().memos.size()));
  QCOMPARE(app->ends(), 0);
}

void MenuSettingsWindowTest::exitEndsWithoutWritingTheSettings() {
  // 65 is not the default, which is 77, so finding it in the file at the end proves that the value
  // came from memory.
  app->settings().KeyAddMemo = 65;
  Item("Menu_File_End")->trigger();
  QCOMPARE(app->ends(), 1);
  // The fixture counts the end of the program instead of leaving the process, so the test can look
  // at the folder now and close the main window afterwards.
  QVERIFY(!QFile::exists(app->FilePath("Jovik.ini")));
  // Closing the main window instead writes what is in memory, settings window open or not.
  Item("pop_SetSet")->trigger();
  app->form1().close();
  QCOMPARE(app->ends(), 2);
  QFile file(app->FilePath("Jovik.ini"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll().contains("KeyAddMemo=65\r\n"));
}

void MenuSettingsWindowTest::menuCommandsLeaveTheColour() {
  // The key version of the copy command colours the result pink. The two menu commands below must
  // neither reset that colour nor set their own.
  Ctrl(main(), Qt::Key_C);
  const QColor pink(0xFF, 0xC0, 0xFF);
  QCOMPARE(app->form1().keisan1()->palette().color(QPalette::Window), pink);
  Item("pop_AddMemo")->trigger();
  Item("Menu_Edit_Seifu")->trigger();
  QCOMPARE(app->form1().keisan1()->palette().color(QPalette::Window), pink);
}

void MenuSettingsWindowTest::shortcutKeysRunOnlyThroughTheKeyMap() {
  int triggered = 0;
  for (const char* name :
       {"Menu_File_Shinki", "pop_SaveMemo", "Menu_Edit_Copy", "Menu_Edit_Paste"}) {
    // Counts actions set off, not commands run: the four keys must do their work while this stays
    // at 0. A shortcut set on an action would raise it, and the command could then run twice.
    QObject::connect(Item(name), &QAction::triggered, [&triggered] { ++triggered; });
  }
  Key(main(), Qt::Key_3);
  Key(main(), Qt::Key_Return);
  Key(main(), Qt::Key_M);
  for (int key : {Qt::Key_N, Qt::Key_S, Qt::Key_C, Qt::Key_V}) Ctrl(main(), key);
  QCOMPARE(triggered, 0);
  // The title was "Jovik [3]" after M, so the missing memo shows that Ctrl+N did reach the key
  // map.
  QCOMPARE(app->form1().windowTitle(), QString("Jovik"));  // Ctrl+N ran
}

void MenuSettingsWindowTest::menuOpensOnTheMenuKeyAndRightButton() {
  int opened = 0;
  // Has to be armed before the event that opens the menu: the count is compared right after that
  // event returns, so the timer must fire while the menu is still open. It counts only if this
  // very menu is the active popup, and closes it so that the test can go on.
  const auto closeWhenOpen = [this, &opened] {
    QTimer::singleShot(0, [this, &opened] {
      if (QApplication::activePopupWidget() == &app->popupMenu().menu()) ++opened;
      app->popupMenu().menu().close();
    });
  };
  closeWhenOpen();
  Key(main(), Qt::Key_Menu);
  QCOMPARE(opened, 1);
  closeWhenOpen();
  // A release without a press is enough, and it is sent to the entry field, not to the window
  // itself.
  QTest::mouseRelease(app->form1().keisan2(), Qt::RightButton);
  QCOMPARE(opened, 2);
  QTest::mouseRelease(main(), Qt::LeftButton);  // other buttons open nothing
  QCOMPARE(opened, 2);
  // Choosing an item with the right button runs it.
  QMenu* edit = app->popupMenu().menu().findChild<QMenu*>("Menu_Edit");
  // popup returns at once, so the test can send the mouse events itself.
  edit->popup(QPoint(10, 10));
  QVERIFY(QTest::qWaitForWindowExposed(edit));
  const QPoint onAdd = edit->actionGeometry(Item("pop_AddMemo")).center();
  // The pointer is moved onto the item first, since a menu acts on the item that the mouse has
  // made current.
  QTest::mouseMove(edit, onAdd);
  QTest::mouseClick(edit, Qt::RightButton, {}, onAdd);
  // Nothing has been calculated in this fresh program, so the memo added is 0.
  QCOMPARE(app->form1().windowTitle(), QString("Jovik [0]"));
  QTRY_VERIFY(!edit->isVisible());
}

void MenuSettingsWindowTest::settingsWindowHasItsLayout() {
  app->jovik().ShowSettingsWindow();
  jovik::SettingsWindow* w = app->settingsWindow();
  QVERIFY(w != nullptr);
  QCOMPARE(w->windowTitle(), QString::fromUtf8("Jovik - 設定"));
  QCOMPARE(w->windowType(), Qt::Tool);
  QCOMPARE(w->size(), QSize(167, 172));
  // Equal limits mean that the user cannot resize the window.
  QCOMPARE(w->minimumSize(), w->maximumSize());
  QVERIFY(!(w->windowFlags() & Qt::WindowMinMaxButtonsHint));
  QCOMPARE(w->chkTemae()->geometry(), QRect(4, 4, 109, 17));
  QCOMPARE(w->chkPosSave()->geometry(), QRect(4, 24, 125, 17));
  QCOMPARE(w->chkTemae()->text(), QString::fromUtf8("常に手前に表示"));
  QCOMPARE(w->chkPosSave()->text(), QString::fromUtf8("フォームの位置を記録"));
  QCOMPARE(w->findChild<QWidget*>("frame1")->geometry(), QRect(4, 44, 161, 125));
  const QStringList boxes = {"txtM", "txtH", "txtR", "txtK", "txtC"};
  // The rows are 20 pixels apart, except for 24 between the third and the fourth.
  const int tops[] = {16, 36, 56, 80, 100};
  for (int i = 0; i < 5; ++i) {
    QCOMPARE(w->keyBox(i)->objectName(), boxes[i]);
    QCOMPARE(w->keyBox(i)->geometry(), QRect(100, tops[i], 53, 18));
    QVERIFY(w->keyBox(i)->isReadOnly());
    QCOMPARE(w->keyBox(i)->font().family(), QString("MS UI Gothic"));
  }
  // The focus moves top to bottom: the check boxes, then the key boxes.
  QWidget* next = w->chkTemae();
  for (QWidget* expected :
       {static_cast<QWidget*>(w->chkPosSave()), static_cast<QWidget*>(w->keyBox(0)),
        static_cast<QWidget*>(w->keyBox(1)), static_cast<QWidget*>(w->keyBox(2)),
        static_cast<QWidget*>(w->keyBox(3)), static_cast<QWidget*>(w->keyBox(4))}) {
    // The focus chain also holds widgets that take no focus, such as labels and frames; they are
    // skipped. The chain is a ring, so the walk ends at the next widget that does take it.
    next = next->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    QCOMPARE(next, expected);
  }
}

void MenuSettingsWindowTest::settingsWindowShowsTheValues() {
  app->jovik().ShowSettingsWindow();
  jovik::SettingsWindow* w = app->settingsWindow();
  QVERIFY(QTest::qWaitForWindowActive(w));
  QVERIFY(!w->chkTemae()->isChecked());
  QVERIFY(w->chkPosSave()->isChecked());
  // A box shows the key code and the character with that number. The rows are, from the top,
  // KeyAddMemo, KeyViewMemo, KeyRefMemo, KeyViewHist and KeyRefHist.
  const QStringList texts = {"77 (M)", "72 (H)", "82 (R)", "75 (K)", "73 (I)"};
  for (int i = 0; i < 5; ++i) QCOMPARE(w->keyBox(i)->text(), texts[i]);
  QCOMPARE(QApplication::focusWidget(), w->chkTemae());
  // Changed elsewhere, shown at the next activation; Form_Save 2 shows unchecked and stays 2.
  app->settings().KeyViewHist = 65;
  app->settings().Form_Save = 2;
  app->settings().tsunenitemae = -1;
  // The main window must be active in between: activating a window that is active already would
  // bring no new activation, and the boxes would not be filled again.
  main()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(main()));
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w));
  QCOMPARE(w->keyBox(3)->text(), QString("65 (A)"));
  QVERIFY(!w->chkPosSave()->isChecked());
  QVERIFY(w->chkTemae()->isChecked());
  // Filling unchecks the box from code, and that must not be taken for a click, which would store
  // 0 in place of the 2.
  QCOMPARE(app->settings().Form_Save, std::int16_t{2});
  QCOMPARE(app->settings().tsunenitemae, std::int16_t{-1});
}

void MenuSettingsWindowTest::keyBoxesCaptureForTheirOwnRow() {
  app->jovik().ShowSettingsWindow();
  jovik::SettingsWindow* w = app->settingsWindow();
  // A copy, so that the four rows not touched can be compared after the key.
  const jovik::SettingsValues before = app->settings();
  Key(w->keyBox(4), Qt::Key_F1);  // txtC
  // F1 has the code 112, which is also the number of the letter p; the text is made from the code
  // alone.
  QCOMPARE(w->keyBox(4)->text(), QString("112 (p)"));
  QCOMPARE(app->settings().KeyRefHist, std::int16_t{112});
  QCOMPARE(app->settings().KeyAddMemo, before.KeyAddMemo);
  QCOMPARE(app->settings().KeyViewMemo, before.KeyViewMemo);
  QCOMPARE(app->settings().KeyRefMemo, before.KeyRefMemo);
  QCOMPARE(app->settings().KeyViewHist, before.KeyViewHist);
  // The last key wins; a modifier alone counts; the event's modifier state does not.
  Key(w->keyBox(0), Qt::Key_Shift);
  QCOMPARE(app->settings().KeyAddMemo, std::int16_t{16});
  Key(w->keyBox(0), Qt::Key_M, Qt::ShiftModifier, "M");
  QCOMPARE(w->keyBox(0)->text(), QString("77 (M)"));
  QCOMPARE(app->settings().KeyAddMemo, std::int16_t{77});
  Key(w->keyBox(1), Qt::Key_0, Qt::KeypadModifier, "0");  // txtH
  // The keypad's 0 has a code of its own, 96, and is not taken for the 0 of the main keys, which
  // is 48.
  QCOMPARE(w->keyBox(1)->text(), QString("96 (`)"));
  QCOMPARE(app->settings().KeyViewMemo, std::int16_t{96});
  Key(w->keyBox(2), Qt::Key_Return);  // txtR: a key the main window uses, accepted
  QCOMPARE(app->settings().KeyRefMemo, std::int16_t{13});
  Key(w->keyBox(3), Qt::Key_M);  // txtK: the same code as another row, accepted
  QCOMPARE(app->settings().KeyViewHist, std::int16_t{77});
  QCOMPARE(w->keyBox(3)->text(), QString("77 (M)"));
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Z, {}, "z", true);  // auto-repeat counts too
  QApplication::sendEvent(w->keyBox(3), &repeat);
  QCOMPARE(app->settings().KeyViewHist, std::int16_t{90});
}

void MenuSettingsWindowTest::checkBoxesChangeTheValuesAtOnce() {
  app->jovik().ShowSettingsWindow();
  jovik::SettingsWindow* w = app->settingsWindow();
  QTest::mouseClick(w->chkTemae(), Qt::LeftButton);
  // -1 stands for checked and 1 for unchecked here, while Form_Save below uses 1 and 0. A test for
  // "not zero" would therefore read tsunenitemae wrongly.
  QCOMPARE(app->settings().tsunenitemae, std::int16_t{-1});
  QTest::mouseClick(w->chkTemae(), Qt::LeftButton);
  QCOMPARE(app->settings().tsunenitemae, std::int16_t{1});
  QTest::mouseClick(w->chkPosSave(), Qt::LeftButton);
  QCOMPARE(app->settings().Form_Save, std::int16_t{0});
  QTest::mouseClick(w->chkPosSave(), Qt::LeftButton);
  QCOMPARE(app->settings().Form_Save, std::int16_t{1});
}

void MenuSettingsWindowTest::closingAppliesTheStackingOrderAndDestroys() {
  app->jovik().ShowSettingsWindow();
  // A QPointer turns null when the window is deleted; a plain pointer would dangle and could not
  // show it.
  QPointer<jovik::SettingsWindow> w = app->settingsWindow();
  // Away from the centre, so that the check further down shows that the new window does not take
  // over the old one's place.
  w->move(5, 5);
  QTest::mouseClick(w->chkTemae(), Qt::LeftButton);
  w->close();
  // The deletion may come only after close has returned, so the test lets events run until it is
  // done.
  QTRY_VERIFY(w.isNull());
  QVERIFY(app->settingsWindow() == nullptr);
  // Qt hides a window when its flags are changed, so this would catch a stacking order applied
  // without showing the main window again.
  QVERIFY(main()->isVisible());
  QCOMPARE(app->settings().tsunenitemae, std::int16_t{-1});
  // Opened again: a new window at the centre of the screen, filled from memory.
  Item("pop_SetSet")->trigger();
  jovik::SettingsWindow* again = app->settingsWindow();
  QVERIFY(again != nullptr && again->isVisible());
  QCOMPARE(again->frameGeometry().center(), again->screen()->geometry().center());
  QVERIFY(again->chkTemae()->isChecked());
}

void MenuSettingsWindowTest::thereIsOnlyEverOneSettingsWindow() {
  Item("pop_SetSet")->trigger();
  jovik::SettingsWindow* first = app->settingsWindow();
  // Puts the settings window behind, so that the second choice has to bring it forward and not
  // merely leave it where it was.
  main()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(main()));
  Item("pop_SetSet")->trigger();
  QCOMPARE(app->settingsWindow(), first);
  QVERIFY(QTest::qWaitForWindowActive(first));
  int count = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // Counts by type or by title, so a second window is found even if it is of another class.
    if (dynamic_cast<jovik::SettingsWindow*>(top) != nullptr ||
        top->windowTitle() == QString::fromUtf8("Jovik - 設定")) {
      ++count;
    }
  }
  QCOMPARE(count, 1);
}

void MenuSettingsWindowTest::aReassignedF1ClearsTheHistory() {
  app->jovik().ShowSettingsWindow();
  // Gives F1 to the row that clears the history, in place of I. The settings window stays open
  // while the keys below go to the main window.
  Key(app->settingsWindow()->keyBox(4), Qt::Key_F1);
  Key(main(), Qt::Key_2);
  Key(main(), Qt::Key_Plus, Qt::KeypadModifier);
  Key(main(), Qt::Key_2);
  Key(main(), Qt::Key_Return);
  QCOMPARE(app->calculator().history.size(), 1u);
  Key(main(), Qt::Key_F1);
  QCOMPARE(app->calculator().history.size(), 0u);
  // F1 opens the help by default; a key set by the user goes before that fixed meaning.
  QVERIFY(!app->helpWindow().isVisible());
  Key(main(), Qt::Key_I);  // I no longer clears anything, nor does it type
  // Still the result of 2 + 2, so the freed key left the display as it was.
  QCOMPARE(app->form1().keisan1()->text(), QString("4"));
}

JOVIK_TEST_MAIN(MenuSettingsWindowTest)
#include "menu_settings_window_test.moc"
