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

}  // namespace

class SaveKillTest : public QObject {
  Q_OBJECT

 private slots:
  void aKilledSaveLeavesAWholeFile();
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
  int kills = 0;
  for (int round = 0; round < 150; ++round) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--save-loop", dir.path()});
    QVERIFY(child.waitForStarted());
    QThread::usleep(random.bounded(5000, 60000));
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());
    ++kills;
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
  QCOMPARE(kills, 150);
  QVERIFY2(!versions[0].isEmpty() && !versions[1].isEmpty(), "both values were seen saved");
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 3 && QByteArray(argv[1]) == "--save-loop") return SaveForever(argv[2]);
  SaveKillTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "save_kill_test.moc"
