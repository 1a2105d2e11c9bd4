// SPDX-License-Identifier: MIT
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "app_fixture.h"
#include "offscreen_main.h"
#include "tools/help_file.h"
#include "tools/memo_file.h"
#include "ui_helpers.h"

using namespace jovik::testing;

class ToolsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void toolWindowsAreCreatedHidden();
  void keysToggleTheirWindows();
  void closeRequestOnlyHides();
  void fitRuleLeavesTenTwips_data();
  void fitRuleLeavesTenTwips();
  void focusGoesBackToTheMainWindow();
  void historyListFollowsTheCalculations();
  void doubleClickRecallsAHistoryLine();
  void doubleClickRecallsAMemo();
  void startNewClearsEverything();
  void memoFileGetsOneLinePerSave();
  void memoFileFailuresChangeNothing_data();
  void memoFileFailuresChangeNothing();
  void memoFileNeverKeepsHalfALine();
  void decodesTheHelpText_data();
  void decodesTheHelpText();
  void helpIsReadFromTheCurrentDirectoryOnce();

 private:
  // Looked up through app at each call, so it stays right after a test replaces the fixture.
  QWidget* main() { return &app->form1(); }

  std::unique_ptr<AppFixture> app;  // in a fresh folder for every test
};

void ToolsTest::init() {
  // No test may load or append to what an earlier one wrote.
  app = std::make_unique<AppFixture>();
  app->Start();
}

void ToolsTest::cleanup() {
  // Runs after a failed or skipped test too, so no windows are left over to compete for activation
  // in the next one.
  app.reset();
}

void ToolsTest::toolWindowsAreCreatedHidden() {
  const struct {
    jovik::ToolWindow* window;
    const char* caption;
    const char* control;
  } windows[] = {{&app->memoWindow(), "Jovik - メモ履歴", "lstMemo"},
                 {&app->historyWindow(), "Jovik - 計算履歴", "lstKeisan"},
                 {&app->helpWindow(), "Jovik - 簡易ヘルプ", "Text1"}};
  for (const auto& w : windows) {
    QVERIFY(!w.window->isVisible());
    QCOMPARE(w.window->windowTitle(), QString::fromUtf8(w.caption));
    // windowType() masks out the hint bits, so this holds whatever hints are set; the lines below
    // check those one by one.
    QCOMPARE(w.window->windowType(), Qt::Tool);
    QVERIFY(w.window->windowFlags() & Qt::WindowCloseButtonHint);
    // The constant combines the minimise and maximise bits, so neither may be set.
    QVERIFY(!(w.window->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(w.window->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QCOMPARE(w.window->control()->objectName(), QString(w.control));
    QCOMPARE(w.window->control()->pos(), QPoint(0, 0));
  }
  auto* help = app->helpWindow().text();
  QCOMPARE(help->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(help->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  QVERIFY(help->font().fixedPitch());
  QCOMPARE(help->font().pointSize(), 9);
}

void ToolsTest::keysToggleTheirWindows() {
  Key(main(), Qt::Key_K);
  QVERIFY(app->historyWindow().isVisible());
  Key(main(), Qt::Key_H);
  QVERIFY(app->memoWindow().isVisible());
  Key(main(), Qt::Key_F1);
  QVERIFY(app->helpWindow().isVisible());
  Key(main(), Qt::Key_K);
  Key(main(), Qt::Key_H);
  Key(main(), Qt::Key_F1);
  QVERIFY(!app->historyWindow().isVisible());
  QVERIFY(!app->memoWindow().isVisible());
  QVERIFY(!app->helpWindow().isVisible());
  // The settings hold numeric key codes, and a change must count at the next key press, without
  // another Start().
  app->settings().KeyViewHist = 65;  // reassigned: A now toggles it, K does nothing
  Key(main(), Qt::Key_K);
  QVERIFY(!app->historyWindow().isVisible());
  Key(main(), Qt::Key_A);
  QVERIFY(app->historyWindow().isVisible());
}

void ToolsTest::closeRequestOnlyHides() {
  // One finished calculation gives the list a row, so the last check can tell that hiding keeps
  // the contents.
  Key(main(), Qt::Key_1);
  Key(main(), Qt::Key_Plus, Qt::KeypadModifier);
  Key(main(), Qt::Key_2);
  Key(main(), Qt::Key_Return);
  Key(main(), Qt::Key_K);
  auto& history = app->historyWindow();
  // A place of the test's own choosing; a window reopened at its default place would fail the
  // comparison below.
  history.setGeometry(300, 200, 180, 140);
  const QRect place = history.geometry();
  // QWidget::close() returns false when the close event was ignored.
  QVERIFY(!history.close());      // the close is refused…
  QVERIFY(!history.isVisible());  // …and the window hidden
  Key(main(), Qt::Key_K);
  QVERIFY(history.isVisible());
  QCOMPARE(history.geometry(), place);
  QCOMPARE(history.list()->model()->rowCount(), 1);
}

void ToolsTest::fitRuleLeavesTenTwips_data() {
  QTest::addColumn<QSize>("client");
  QTest::addColumn<QSize>("control");
  // The numbers fit 15 twips to a pixel: 119 pixels are 1785 twips, less 10 is 1775, which is 118
  // whole pixels.
  QTest::newRow("designed Form3") << QSize(119, 160) << QSize(118, 159);
  QTest::newRow("wide") << QSize(640, 480) << QSize(639, 479);
  // 15 twips less 10 leave 5, less than one pixel, hence 0.
  QTest::newRow("one pixel") << QSize(1, 1) << QSize(0, 0);
  // Here the subtraction goes below zero, and the result must stop at 0.
  QTest::newRow("nothing") << QSize(0, 0) << QSize(0, 0);
}

void ToolsTest::fitRuleLeavesTenTwips() {
  QFETCH(QSize, client);
  QFETCH(QSize, control);
  QCOMPARE(jovik::FittedControlSize(client), control);
  // The rows of 1 and 0 pixels check the function alone.
  if (client.width() >= 50) {  // and the windows apply it at every resize
    // The casts give the list one element type; the compiler cannot deduce it from three different
    // window classes.
    for (jovik::ToolWindow* w : {static_cast<jovik::ToolWindow*>(&app->memoWindow()),
                                 static_cast<jovik::ToolWindow*>(&app->historyWindow()),
                                 static_cast<jovik::ToolWindow*>(&app->helpWindow())}) {
      // Shown first because Qt holds back the resize event of a hidden widget until it is shown.
      w->ShowTool();
      w->resize(client);
      QCOMPARE(w->control()->size(), control);
      QCOMPARE(w->control()->pos(), QPoint(0, 0));
    }
  }
}

void ToolsTest::focusGoesBackToTheMainWindow() {
  QVERIFY(QTest::qWaitForWindowActive(main()));
  Key(main(), Qt::Key_K);
  // Activation arrives through the event loop, so the check is retried for a while instead of
  // being made once.
  QTRY_COMPARE(QApplication::activeWindow(), main());
  // A click into the list selects but takes no focus; typing reaches the calculator.
  auto* list = app->historyWindow().list();
  // Item views take mouse input on their viewport, so the click goes there and not to the list
  // widget.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  QTRY_COMPARE(QApplication::activeWindow(), main());
  QVERIFY(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == main());
  Key(main(), Qt::Key_7);
  QCOMPARE(app->form1().keisan2()->text(), QString("7"));
  Key(main(), Qt::Key_F1);
  QTRY_COMPARE(QApplication::activeWindow(), main());
}

void ToolsTest::historyListFollowsTheCalculations() {
  // Fetched once and used to the end, so rows must come and go within this one model.
  QAbstractItemModel* model = app->historyWindow().list()->model();
  for (int key : {Qt::Key_1, Qt::Key_2}) Key(main(), key);
  Key(main(), Qt::Key_Plus, Qt::KeypadModifier);
  Key(main(), Qt::Key_3);
  Key(main(), Qt::Key_Return);  // while the window is hidden
  QCOMPARE(model->rowCount(), 1);
  QCOMPARE(model->index(0, 0).data().toString(), QString::fromUtf8("12 ＋ 3 = 15"));
  // No first operand is typed: the result 15 carries over and becomes the left side of the next
  // line.
  Key(main(), Qt::Key_Asterisk, Qt::KeypadModifier);
  Key(main(), Qt::Key_2);
  Key(main(), Qt::Key_Return);
  QCOMPARE(model->rowCount(), 2);
  QCOMPARE(model->index(1, 0).data().toString(), QString::fromUtf8("15 × 2 = 30"));
  Key(main(), Qt::Key_I);  // clears the history
  QCOMPARE(model->rowCount(), 0);
  // The calculator's own count must drop together with the rows on view.
  QCOMPARE(app->calculator().state.historyCount, 0);
}

void ToolsTest::doubleClickRecallsAHistoryLine() {
  for (int key : {Qt::Key_7}) Key(main(), key);
  // Backslash is the remainder operator, shown in the label as "/+".
  Key(main(), Qt::Key_Backslash);
  Key(main(), Qt::Key_2);
  Key(main(), Qt::Key_Return);
  Key(main(), Qt::Key_Period);  // the decimal flag must survive the recall
  Key(main(), Qt::Key_K);
  // The row's rectangle is only dependable once the window is really on screen and the list laid
  // out.
  QVERIFY(QTest::qWaitForWindowExposed(&app->historyWindow()));
  auto* list = app->historyWindow().list();
  const QRect row = list->visualRect(list->model()->index(0, 0));
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
  QCOMPARE(app->form1().keisan1()->text(), QString("7"));
  QCOMPARE(app->form1().lblEnzanshi()->text(), QString("/+"));
  QCOMPARE(app->form1().keisan2()->text(), QString("2"));
  QCOMPARE(app->calculator().state.pendingOp, jovik::OpRemainder);
  QVERIFY(app->calculator().state.decimalEntered);
  // A double-click below the last line selects nothing and changes nothing.
  Key(main(), Qt::Key_Escape);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center() + QPoint(0, 60));
  QCOMPARE(app->form1().keisan1()->text(), QString("0"));
  // Had the double-click recalled 7 and 2 again, this Return would calculate and add a second
  // history line.
  Key(main(), Qt::Key_Return);
  QCOMPARE(list->model()->rowCount(), 1);
}

void ToolsTest::doubleClickRecallsAMemo() {
  Key(main(), Qt::Key_4);
  Key(main(), Qt::Key_Return);
  Key(main(), Qt::Key_M);
  // Typed after the memo was stored, so the 4 found in keisan2 below can only come from the
  // recall.
  Key(main(), Qt::Key_9);
  Key(main(), Qt::Key_H);
  QVERIFY(QTest::qWaitForWindowExposed(&app->memoWindow()));
  auto* list = app->memoWindow().list();
  QCOMPARE(list->model()->rowCount(), 1);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                     list->visualRect(list->model()->index(0, 0)).center());
  QCOMPARE(app->form1().keisan2()->text(), QString("4"));
  QCOMPARE(app->form1().keisan1()->text(), QString("4"));
  // A recall neither removes the memo nor stores it again.
  QCOMPARE(list->model()->rowCount(), 1);
}

// The keys leave something behind for each check: a sum in the history and the accumulator, a memo
// in the list and the title, and a pending minus in the label.
void ToolsTest::startNewClearsEverything() {
  Key(main(), Qt::Key_4);
  Key(main(), Qt::Key_Plus, Qt::KeypadModifier);
  Key(main(), Qt::Key_4);
  Key(main(), Qt::Key_Return);
  Key(main(), Qt::Key_M);
  Key(main(), Qt::Key_Minus, Qt::KeypadModifier);
  Ctrl(main(), Qt::Key_N);
  QCOMPARE(app->form1().windowTitle(), QString("Jovik"));
  QCOMPARE(app->memoWindow().list()->model()->rowCount(), 0);
  QCOMPARE(app->historyWindow().list()->model()->rowCount(), 0);
  QCOMPARE(app->form1().keisan1()->text(), QString("0"));
  QCOMPARE(app->form1().lblEnzanshi()->text(), QString());
}

void ToolsTest::memoFileGetsOneLinePerSave() {
  const QString path = app->FilePath("JVKmemo.txt");
  Ctrl(main(), Qt::Key_S);  // no memos: no file
  QVERIFY(!QFile::exists(path));
  WriteFile(path, "[1] \r\n");  // left by an earlier run
  for (int key : {Qt::Key_1, Qt::Key_5, Qt::Key_Return, Qt::Key_M, Qt::Key_3, Qt::Key_Return,
                  Qt::Key_Down, Qt::Key_M}) {
    Key(main(), key);
  }
  Key(main(), Qt::Key_Minus, Qt::KeypadModifier);  // accumulator 3, so the memo is "3"
  Key(main(), Qt::Key_M);
  // The newest memo comes first, so 15, the first one stored, stands last.
  QCOMPARE(app->form1().windowTitle(), QString("Jovik [3] [3] [15]"));
  Ctrl(main(), Qt::Key_S);
  // A save appends one line: the memos in title order, a space after each, then CR LF. The earlier
  // line stays untouched.
  QCOMPARE(ReadAll(path), QByteArray("[1] \r\n[3] [3] [15] \r\n"));
  // The cyan background is the sign of a successful save; the failure test below relies on its
  // absence.
  QCOMPARE(app->form1().keisan1()->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xFF));
  // Saving unchanged memos again is no special case: the same line is written a second time.
  Ctrl(main(), Qt::Key_S);
  QCOMPARE(ReadAll(path), QByteArray("[1] \r\n[3] [3] [15] \r\n[3] [3] [15] \r\n"));
  Key(main(), Qt::Key_Q);
  QCOMPARE(app->form1().keisan1()->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
  Key(main(), Qt::Key_R);
  Ctrl(main(), Qt::Key_S);
  // Still three lines, one from before and two saves: after R the last Ctrl+S has added nothing.
  QCOMPARE(ReadAll(path).count('\n'), 3);
}

void ToolsTest::memoFileFailuresChangeNothing_data() {
  QTest::addColumn<QString>("obstacle");
  QTest::newRow("a folder in its place") << "folder";
  QTest::newRow("a FIFO in its place") << "fifo";
  QTest::newRow("a read-only folder") << "read-only";
}

void ToolsTest::memoFileFailuresChangeNothing() {
  QFETCH(QString, obstacle);
  QTemporaryDir dir;
  const QString path = dir.filePath("JVKmemo.txt");
  if (obstacle == "folder") QVERIFY(QDir().mkdir(path));
  // Opening a FIFO for writing normally blocks until a reader appears, and none ever does here, so
  // a plain open would hang the test.
  if (obstacle == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  if (obstacle == "read-only") {
    // Root ignores the permission bits, so the obstacle would not be one.
    if (::geteuid() == 0) QSKIP("root writes into read-only folders");
    // Without write permission the folder can be entered and listed, but no file can be created in
    // it.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
  }
  // Replaces the fixture from init(), with the obstacle already in place before the application
  // starts.
  app = std::make_unique<AppFixture>(dir.path());
  app->Start();
  Key(main(), Qt::Key_6);
  Key(main(), Qt::Key_Return);
  Key(main(), Qt::Key_M);
  Ctrl(main(), Qt::Key_S);  // must not hang, crash or turn cyan
  QCOMPARE(app->form1().keisan1()->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
  QCOMPARE(app->form1().windowTitle(), QString("Jovik [6]"));
  QCOMPARE(app->calculator().state.memoCount, std::int16_t{1});
  QCOMPARE(app->memoWindow().list()->model()->rowCount(), 1);
  // QTemporaryDir can only delete the folder's contents when the folder is writable again.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A disk that fills in the middle of the line: the part written is taken back.
void ToolsTest::memoFileNeverKeepsHalfALine() {
  const QString path = app->FilePath("JVKmemo.txt");
  WriteFile(path, "[1] \r\n");
  jovik::MemoFile file(QFile::encodeName(path));
  struct rlimit saved {};
  QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which by default ends the process; when it is ignored,
  // the write reports an error instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // "[1] " with CR LF takes 6 bytes, so of the 11 that the new line needs only 4 fit below the
  // limit of 10.
  small.rlim_cur = 10;  // room for four more bytes only
  QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // Kept in a variable and checked later, since a failing QVERIFY returns at once and would leave
  // the limit and the handler changed.
  const bool isWritten = file.AppendLine("[123456] ");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  QVERIFY(!isWritten);
  QCOMPARE(ReadAll(path), QByteArray("[1] \r\n"));
  // The same object must be able to append again once there is room.
  QVERIFY(file.AppendLine("[2] "));
  QCOMPARE(ReadAll(path), QByteArray("[1] \r\n[2] \r\n"));
}

void ToolsTest::decodesTheHelpText_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  const QString bad(QChar::ReplacementCharacter);
  QTest::newRow("Japanese") << QByteArray("\x93\xfa\x96\x7b\x8c\xea\r\n")
                            << QString::fromUtf8("日本語\r\n");
  QTest::newRow("circled one, wave dash")
      << QByteArray("\x87\x40\x81\x60") << QString::fromUtf8("①～");
  QTest::newRow("operators") << QByteArray("\x81\x7b\x81\x7e\x81\x80") << QString::fromUtf8("＋×÷");
  QTest::newRow("backslash stays") << QByteArray("a\\b") << QString("a\\b");
  QTest::newRow("control codes stay")
      << QByteArray("\x1a\x1c\x7f\t") << QString::fromLatin1("\x1a\x1c\x7f\t");
  QTest::newRow("empty") << QByteArray() << QString();
  QTest::newRow("a stray 80 between lines")
      << QByteArray("\x83\x77\x83\x8b\x83\x76\r\n\x80\r\nF1\r\n")
      << QString::fromUtf8("ヘルプ\r\n") + bad + "\r\nF1\r\n";
  QTest::newRow("unassigned byte") << QByteArray("ok\xa0") << "ok" + bad;
  QTest::newRow("FD FE FF, one each") << QByteArray("\xfd\xfe\xff") << bad + bad + bad;
  QTest::newRow("unassigned pair") << QByteArray("a\x85\x40z") << "a" + bad + "z";
  QTest::newRow("lead byte cut off") << QByteArray("abc\x81") << "abc" + bad;
  QTest::newRow("lead byte before a line end keeps it")
      << QByteArray("a\x81\r\nb") << "a" + bad + "\r\nb";
  QTest::newRow("lead byte before 7F keeps it")
      << QByteArray("\x81\x7f") << bad + QString::fromLatin1("\x7f");
  QTest::newRow("bad bytes beside every control byte")
      << QByteArray(
             "\x80\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x0f\x10\x11\x12\x13"
             "\x14\x15\x16\x17\x18\x19\x1b\x1d\x1e\x1f\x82\xa0\xa0")
      << bad +
             QString::fromLatin1(
                 "\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x0f\x10\x11\x12"
                 "\x13\x14\x15\x16\x17\x18\x19\x1b\x1d\x1e\x1f") +
             QString::fromUtf8("あ") + bad;
  QTest::newRow("UTF-8 after its byte-order mark")
      << QByteArray("\xef\xbb\xbf\xe3\x83\x98\xe3\x83\xab\xe3\x83\x97\r\n")
      << QString::fromUtf8("ヘルプ\r\n");
  QTest::newRow("UTF-8 with a bad byte after its mark") << QByteArray(
                                                               "\xef\xbb\xbf"
                                                               "a\xff"
                                                               "b\r\n")
                                                        << "a" + bad + "b\r\n";
  QTest::newRow("the byte-order mark alone") << QByteArray("\xef\xbb\xbf") << QString();
  // Bad bytes close together, then far apart, in a long text.
  QTest::newRow("bad bytes all through a long text")
      << QByteArray(
             "\x83\x41\x80"
             "ab")
                 .repeated(5000) +
             QByteArray(3000, 'x') + "\xff" + QByteArray("\x83\x41").repeated(3000) +
             "\xa0\x81\r\n" + QByteArray(20000, 'y') + "\x81"
      << QString::fromUtf8("ア\uFFFDab").repeated(5000) + QString(3000, 'x') + bad +
             QString::fromUtf8("ア").repeated(3000) + bad + bad + "\r\n" + QString(20000, 'y') +
             bad;
  // Without the mark UTF-8 is code page 932 like any other text: ヘ is E3 83 98.
  QTest::newRow("UTF-8 without the mark")
      << QByteArray("\xe3\x83\x98") << QString::fromUtf8("繝") + bad;
}

void ToolsTest::decodesTheHelpText() {
  QFETCH(QByteArray, bytes);
  QTEST(jovik::DecodeHelpText(bytes), "text");
}

void ToolsTest::helpIsReadFromTheCurrentDirectoryOnce() {
  QTemporaryDir withHelp, withoutHelp;
  WriteFile(withHelp.filePath("jvhel.dat"), "\x83\x77\x83\x8b\x83\x76\r\nF1\r\n");  // ヘルプ
  WriteFile(withoutHelp.filePath("other.dat"), "x");
  const QString before = QDir::currentPath();
  QVERIFY(QDir::setCurrent(withoutHelp.path()));
  app->Start();
  QCOMPARE(app->helpWindow().text()->toPlainText(), QString());
  QVERIFY(QDir::setCurrent(withHelp.path()));
  app->Start();
  QCOMPARE(app->helpWindow().text()->toPlainText(), QString::fromUtf8("ヘルプ\nF1\n"));
  WriteFile(withHelp.filePath("jvhel.dat"), "changed");
  Key(main(), Qt::Key_F1);
  Key(main(), Qt::Key_F1);
  Key(main(), Qt::Key_F1);
  QCOMPARE(app->helpWindow().text()->toPlainText(), QString::fromUtf8("ヘルプ\nF1\n"));
  WriteFile(withHelp.filePath("jvhel.dat"), "bad \x85\x40 bytes\r\nnext");
  app->Start();
  QCOMPARE(app->helpWindow().text()->toPlainText(), QString::fromUtf8("bad \uFFFD bytes\nnext"));
  WriteFile(withHelp.filePath("jvhel.dat"), "");
  app->Start();
  QCOMPARE(app->helpWindow().text()->toPlainText(), QString());
  QVERIFY(QDir().mkdir(withoutHelp.filePath("jvhel.dat")));  // a folder cannot be read
  QVERIFY(QDir::setCurrent(withoutHelp.path()));
  app->Start();
  QCOMPARE(app->helpWindow().text()->toPlainText(), QString());
  QDir::setCurrent(before);
}

JOVIK_TEST_MAIN(ToolsTest)
#include "tools_test.moc"
