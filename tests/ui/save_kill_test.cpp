#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>

#include "app/jovik_app.h"

using jovik::JovikApp;

namespace {

// The child: the real program's save, over and over, with two alternating key codes, until
// it is killed.
int SaveForever(const QString& dir) {
  JovikApp::Options options;
  options.endProgram = [] {};
  options.programDir = dir;
  JovikApp app(options);
  app.Load();
  for (std::int16_t i = 0;; ++i) {
    app.settings().KeyAddMemo = i % 2 == 0 ? 65 : 77;
    app.OnUnload();  // writes the settings file as closing the main window does
  }
}

// The child: one memo more before every save of the memo file, until it is killed.
int SaveMemosForever(const QString& dir) {
  JovikApp::Options options;
  options.endProgram = [] {};
  options.programDir = dir;
  JovikApp app(options);
  app.Load();
  for (int i = 0;; ++i) {
    if (i == 32000) app.RunKeyAction({jovik::KeyAction::ClearMemo});
    app.calculator().display.keisan1 = std::to_string(i % 1000);
    app.RunKeyAction({jovik::KeyAction::AddMemo});
    app.RunKeyAction({jovik::KeyAction::SaveMemo});
  }
}

// Kills a child running `mode` at a random moment, `rounds` times.
void KillRepeatedly(const QString& mode, const QString& dir, int rounds, QRandomGenerator& random) {
  for (int round = 0; round < rounds; ++round) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, dir});
    QVERIFY(child.waitForStarted());
    QThread::usleep(random.bounded(5000, 60000));
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());
  }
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
  {
    QFile seed(ini);
    QVERIFY(seed.open(QIODevice::WriteOnly));
    seed.write("; kept by hand\n[Other]\nx=1\n");
  }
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
  {
    QFile seed(memo);
    QVERIFY(seed.open(QIODevice::WriteOnly));
    seed.write("[earlier] \r\n");
  }
  QRandomGenerator random(20261221);
  QByteArray before = "[earlier] \r\n";
  int cuts = 0;
  for (int round = 0; round < 100; ++round) {
    KillRepeatedly("--memo-loop", dir.path(), 1, random);
    QFile file(memo);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Only ever appended to. Every save is one write; the kernel checks for a kill between
    // pages, so a line may be cut, but only where a 4 KiB page of the file ends, and the next
    // save then starts on a line of its own.
    QVERIFY2(text.startsWith(before), "the file lost or changed bytes it had");
    if (!text.endsWith("\n")) {
      QCOMPARE(text.size() % 4096, 0);
      ++cuts;
    }
    const QList<QByteArray> lines = text.mid(before.size()).split('\n');
    int previousCount = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const QByteArray& line = lines[i];
      if (line.isEmpty() || line == "\r") continue;  // after the last line end, or after a cut
      if (i == lines.size() - 1 && !text.endsWith("\n")) break;  // the cut line itself
      if (i == 0 && !before.endsWith("\n")) continue;  // the rest of the line cut last time
      QVERIFY2(line.endsWith("] \r"), line.left(80));
      const int count = static_cast<int>(line.count('['));
      QCOMPARE(static_cast<int>(line.count(']')), count);
      // One memo more per save; each child starts with none.
      QVERIFY2(count == previousCount + 1, line.left(80));
      previousCount = count;
    }
    before = text;
  }
  qInfo("%d of 100 kills cut a line at a page boundary", cuts);
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 3 && QByteArray(argv[1]) == "--save-loop") return SaveForever(argv[2]);
  if (argc == 3 && QByteArray(argv[1]) == "--memo-loop") return SaveMemosForever(argv[2]);
  SaveKillTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "save_kill_test.moc"
