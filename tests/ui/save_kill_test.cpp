// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <cstdio>

#include "app_fixture.h"
#include "offscreen_main.h"
#include "ui_helpers.h"

using jovik::testing::AppFixture;

namespace {

// Tells the test the child is about to save: from here on any moment is a moment within a save.
void AnnounceReady() {
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
}

// The child: the real program's save, over and over, with two alternating key codes, until
// it is killed.
int SaveForever(const QString& dir) {
  AppFixture app(dir);
  app.Start();
  AnnounceReady();
  for (std::int16_t i = 0;; ++i) {
    app.settings().KeyAddMemo = i % 2 == 0 ? 65 : 77;
    app.jovik().OnUnload();  // writes the settings file as closing the main window does
  }
}

// The child: one memo more before every save of the memo file, until it is killed.
int SaveMemosForever(const QString& dir) {
  AppFixture app(dir);
  app.Start();
  AnnounceReady();
  for (int i = 0;; ++i) {
    if (i == 32000) app.dispatcher().Run({jovik::Command::ClearMemo});
    app.calculator().display.keisan1 = std::to_string(i);
    app.dispatcher().Run({jovik::Command::AddMemo});
    app.dispatcher().Run({jovik::Command::SaveMemo});
  }
}

// Kills a child running `mode` at a random moment of its save loop, `rounds` times. The
// moment is counted from the child's word that it is saving, so a slow start-up under load
// does not leave every kill before the first save.
void KillRepeatedly(const QString& mode, const QString& dir, int rounds, QRandomGenerator& random) {
  for (int round = 0; round < rounds; ++round) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, dir});
    QVERIFY(child.waitForStarted());
    QVERIFY2(child.waitForReadyRead(30000), "the child started saving");
    QThread::usleep(random.bounded(0u, 20000u));  // the kill moment, at random
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());
  }
}

// Takes and drops the lock that a memo save holds while it writes: true once no writer of
// the file is left.
bool LockFreeWithin(const QString& path, int milliseconds) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  QDeadlineTimer deadline(milliseconds);
  bool isFree = false;
  while (!(isFree = ::flock(fd, LOCK_EX | LOCK_NB) == 0) && !deadline.hasExpired()) {
    QThread::msleep(1);
  }
  ::close(fd);
  return isFree;
}

}  // namespace

class SaveKillTest : public QObject {
  Q_OBJECT

 private slots:
  void aKilledSaveLeavesAWholeFile();
  void aKilledMemoSaveAppendsOnlyWholeLines();
};

void SaveKillTest::aKilledSaveLeavesAWholeFile() {
  QTemporaryDir dir;
  const QString ini = dir.filePath("Jovik.ini");
  jovik::testing::WriteFile(ini, "; kept by hand\n[Other]\nx=1\n");
  QByteArray versions[2];
  QRandomGenerator random(20261220);
  for (int round = 0; round < 150; ++round) {
    KillRepeatedly("--save-loop", dir.path(), 1, random);
    QFile file(ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    if (text == "; kept by hand\n[Other]\nx=1\n") continue;  // killed before the first save
    // Whole: every key once, the other lines kept, and one of the two values.
    QVERIFY2(text.startsWith("; kept by hand\n[Other]\nx=1\n[Jovik]\ntsunenitemae=1\n"), text);
    QVERIFY2(text.endsWith("KeyRefHist=73\n"), text);
    QCOMPARE(text.count('\n'), 3 + 1 + 16 + 1 + 5);
    const bool is65 = text.contains("\nKeyAddMemo=65\n");
    QVERIFY2(is65 || text.contains("\nKeyAddMemo=77\n"), text);
    QByteArray& version = versions[is65 ? 0 : 1];
    if (version.isEmpty()) version = text;
    QCOMPARE(text, version);
  }
  QVERIFY2(!versions[0].isEmpty() && !versions[1].isEmpty(), "both values were seen saved");
}

void SaveKillTest::aKilledMemoSaveAppendsOnlyWholeLines() {
  QTemporaryDir dir;
  const QString memo = dir.filePath("JVKmemo.txt");
  jovik::testing::WriteFile(memo, "[earlier] \r\n");
  QRandomGenerator random(20261221);
  QByteArray before = "[earlier] \r\n";
  const int rounds = 100;
  int roundsThatWrote = 0;
  for (int round = 0; round < rounds; ++round) {
    KillRepeatedly("--memo-loop", dir.path(), 1, random);
    // A line being written when the program was killed is still finished by its writer,
    // which holds the memo file's lock until its write is done.
    QVERIFY2(LockFreeWithin(memo, 10000), "a memo writer still holds the file after 10 s");
    QFile file(memo);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Only ever appended to, and only whole lines: save number n holds the memos n-1 .. 0,
    // newest first, as "[k] " each, then CR LF.
    QVERIFY2(text.startsWith(before), "the file lost or changed bytes it had");
    QVERIFY2(text.endsWith("] \r\n"), text.right(80));
    for (const QByteArray& line : text.mid(before.size()).split('\n')) {
      if (line.isEmpty()) continue;  // after the last line end
      QVERIFY2(line.startsWith('[') && line.endsWith("] \r"), line.left(80));
      const QList<QByteArray> memos = line.chopped(2).split(' ');
      for (qsizetype k = 0; k < memos.size(); ++k) {
        const QByteArray want = '[' + QByteArray::number(memos.size() - 1 - k) + ']';
        QVERIFY2(memos[k] == want, line.left(80));
      }
    }
    if (text.size() > before.size()) ++roundsThatWrote;
    before = text;
  }
  // The kills must have met a writer at work: a writer that wrote nothing passes every check
  // above. A child killed before its first save writes nothing, which a slow start may cause
  // now and then, not in most rounds.
  qInfo("%d of %d killed writers had written", roundsThatWrote, rounds);
  QVERIFY2(roundsThatWrote >= rounds / 2, "the killed memo writers wrote lines");
}

int main(int argc, char** argv) {
  jovik::testing::UseOffscreenPlatform();
  QApplication app(argc, argv);
  if (argc == 3 && QByteArray(argv[1]) == "--save-loop") return SaveForever(argv[2]);
  if (argc == 3 && QByteArray(argv[1]) == "--memo-loop") return SaveMemosForever(argv[2]);
  SaveKillTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "save_kill_test.moc"
