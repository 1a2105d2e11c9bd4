// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "offscreen_main.h"
#include "tools/memo_file.h"
#include "ui_helpers.h"

using jovik::testing::AppFixture;
using jovik::testing::Ctrl;
using jovik::testing::Key;
using jovik::testing::ReadAll;
using jovik::testing::WriteFile;

namespace {

// Another program's hold on the memo file: a lock on an open file description of its own,
// which conflicts with the program's even within one process.
class HeldLock {
 public:
  explicit HeldLock(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT, 0644)) {
    isHeld_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~HeldLock() { Release(); }
  bool isHeld() const { return isHeld_; }
  // What the other program writes while it holds the lock.
  bool Write(const QByteArray& bytes) const {
    return ::write(fd_, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size();
  }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
  bool isHeld_ = false;
};

// Standard error into a file for a while.
class CapturedStderr {
 public:
  CapturedStderr() : saved_(::dup(2)) {
    std::fflush(stderr);
    const int fd = ::open(QFile::encodeName(dir_.filePath("stderr")).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 2);
    ::close(fd);
  }
  ~CapturedStderr() { Restore(); }
  QByteArray Text() {
    Restore();
    return ReadAll(dir_.filePath("stderr"));
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
  }
  QTemporaryDir dir_;
  int saved_;
};

QByteArray Lines(int from, int count) {
  QByteArray lines;
  for (int i = from; i < from + count; ++i) lines += '[' + QByteArray::number(i) + "] \r\n";
  return lines;
}

// A hang guard, far below the two seconds a locked file once froze the window per save, far
// above what a save takes on a busy machine.
constexpr qint64 kHangMilliseconds = 1000;

}  // namespace

class MemoLockTest : public QObject {
  Q_OBJECT

 private slots:
  void savesWhileLockedAreAppendedInOrderOnceFree_data();
  void savesWhileLockedAreAppendedInOrderOnceFree();
  void aSaveAfterTheLockIsFreedComesAfterTheKeptOnes();
  void theEndWritesKeptLinesOnceTheLockIsFree();
  void theEndPutsLinesStillLockedOnStandardError();
  void ctrlSWhileLockedTurnsNotCyanAndClosingWritesTheLine();
};

void MemoLockTest::savesWhileLockedAreAppendedInOrderOnceFree_data() {
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<int>("saves");
  QTest::addColumn<QByteArray>("othersLine");  // written by the lock's holder meanwhile
  QTest::newRow("one save, no file before") << QByteArray() << 1 << QByteArray();
  QTest::newRow("five saves after earlier lines") << Lines(0, 2) << 5 << QByteArray();
  QTest::newRow("three saves, the holder writes too")
      << Lines(0, 1) << 3 << QByteArray("[other] \r\n");
  QTest::newRow("the holder leaves no line end") << QByteArray() << 2 << QByteArray("[other]");
}

void MemoLockTest::savesWhileLockedAreAppendedInOrderOnceFree() {
  QFETCH(QByteArray, before);
  QFETCH(int, saves);
  QFETCH(QByteArray, othersLine);
  QTemporaryDir dir;
  const QString path = dir.filePath("JVKmemo.txt");
  if (!before.isEmpty()) WriteFile(path, before);
  jovik::MemoFile file(QFile::encodeName(path));
  HeldLock lock(path);
  QVERIFY(lock.isHeld());
  for (int i = 0; i < saves; ++i) {
    QElapsedTimer took;
    took.start();
    QVERIFY2(!file.AppendLine('[' + std::to_string(10 + i) + "] "), "written through the lock");
    QVERIFY2(took.elapsed() < kHangMilliseconds, qPrintable(QString::number(took.elapsed())));
  }
  QCOMPARE(file.pendingCount(), saves);
  QVERIFY(lock.Write(othersLine));
  QCOMPARE(ReadAll(path), before.isEmpty() ? othersLine : before + othersLine);
  lock.Release();
  QByteArray want = before + othersLine;
  if (!othersLine.isEmpty() && !othersLine.endsWith('\n')) want += "\r\n";
  want += Lines(10, saves);
  QTRY_COMPARE_WITH_TIMEOUT(ReadAll(path), want, 10000);
  QCOMPARE(file.pendingCount(), 0);
}

void MemoLockTest::aSaveAfterTheLockIsFreedComesAfterTheKeptOnes() {
  QTemporaryDir dir;
  const QString path = dir.filePath("JVKmemo.txt");
  jovik::MemoFile file(QFile::encodeName(path));
  HeldLock lock(path);
  QVERIFY(lock.isHeld());
  QVERIFY(!file.AppendLine("[1] "));
  QVERIFY(!file.AppendLine("[2] "));
  lock.Release();
  // Before the retry has run: the new line goes after the kept ones, in the same write.
  QVERIFY(file.AppendLine("[3] "));
  QCOMPARE(ReadAll(path), Lines(1, 3));
  QCOMPARE(file.pendingCount(), 0);
}

void MemoLockTest::theEndWritesKeptLinesOnceTheLockIsFree() {
  QTemporaryDir dir;
  const QString path = dir.filePath("JVKmemo.txt");
  jovik::MemoFile file(QFile::encodeName(path));
  {
    HeldLock lock(path);
    QVERIFY(lock.isHeld());
    QVERIFY(!file.AppendLine("[1] "));
  }
  CapturedStderr err;
  QVERIFY(file.FinishPending());
  QCOMPARE(ReadAll(path), Lines(1, 1));
  QCOMPARE(err.Text(), QByteArray());
}

void MemoLockTest::theEndPutsLinesStillLockedOnStandardError() {
  QTemporaryDir dir;
  const QString path = dir.filePath("JVKmemo.txt");
  jovik::MemoFile file(QFile::encodeName(path));
  HeldLock lock(path);
  QVERIFY(lock.isHeld());
  QVERIFY(!file.AppendLine("[1] [2] "));
  QVERIFY(!file.AppendLine("[-3.5] エラー"));
  CapturedStderr err;
  QVERIFY(!file.FinishPending());
  const QByteArray said = err.Text();
  QCOMPARE(ReadAll(path), QByteArray());
  QVERIFY2(said.contains(QFile::encodeName(path)), said.constData());
  QVERIFY2(said.contains("\n[1] [2] \n"), said.constData());
  QVERIFY2(said.contains("\n[-3.5] エラー\n"), said.constData());
  QCOMPARE(file.pendingCount(), 0);
  // Said once: a second end has nothing left to say.
  CapturedStderr again;
  QVERIFY(file.FinishPending());
  QCOMPARE(again.Text(), QByteArray());
}

void MemoLockTest::ctrlSWhileLockedTurnsNotCyanAndClosingWritesTheLine() {
  AppFixture app;
  std::vector<std::string> said;  // what the program says it could not save
  app.Start({.notSaved = [&said](const std::string& line) { said.push_back(line); }});
  const QString path = app.FilePath("JVKmemo.txt");
  HeldLock lock(path);
  QVERIFY(lock.isHeld());
  QWidget* main = &app.form1();
  Key(main, Qt::Key_7, {}, "7");
  Key(main, Qt::Key_Return);
  Key(main, Qt::Key_M, {}, "m");
  QElapsedTimer took;
  took.start();
  Ctrl(main, Qt::Key_S);
  QVERIFY2(took.elapsed() < kHangMilliseconds, qPrintable(QString::number(took.elapsed())));
  // Not in the file yet, so not the colour of a save.
  QCOMPARE(app.form1().keisan1()->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
  // Kept, not failed: nothing to say.
  QVERIFY2(said.empty(), said.empty() ? "" : said.front().c_str());
  lock.Release();
  CapturedStderr err;
  app.jovik().OnUnload();
  QCOMPARE(app.ends(), 1);
  QCOMPARE(ReadAll(path), QByteArray("[7] \r\n"));
  QVERIFY(said.empty());
  QCOMPARE(err.Text(), QByteArray());
}

JOVIK_TEST_MAIN(MemoLockTest)
#include "memo_lock_test.moc"
