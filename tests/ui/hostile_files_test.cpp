// SPDX-License-Identifier: MIT
// Settings and help files that are not what they should be: FIFOs, devices, huge or sparse
// files, symbolic links. Start-up must neither hang nor fill the memory, and nothing the user
// keeps there is replaced.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>
#include <csignal>

#include "app_fixture.h"
#include "offscreen_main.h"
#include "settings/settings_values.h"
#include "ui_helpers.h"

using jovik::testing::AppFixture;
using namespace jovik::testing;

namespace {

constexpr qint64 kGiB = qint64{1} << 30;

// A process reading an endless or huge file fails with bad_alloc here, before it takes the
// machine's memory.
class MemoryCap {
 public:
  MemoryCap() {
    getrlimit(RLIMIT_AS, &before_);
    QFile statm("/proc/self/statm");
    qint64 pages = 0;
    if (statm.open(QIODevice::ReadOnly)) pages = statm.readLine().split(' ').value(0).toLongLong();
    rlimit capped = before_;
    capped.rlim_cur = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + 2 * kGiB);
    setrlimit(RLIMIT_AS, &capped);
  }
  ~MemoryCap() { setrlimit(RLIMIT_AS, &before_); }

 private:
  rlimit before_{};
};

// A hang guard: a blocked open or a frozen layout ends the test instead of stalling the run.
class HangGuard {
 public:
  explicit HangGuard(unsigned seconds) { alarm(seconds); }
  ~HangGuard() { alarm(0); }
};

// A regular file with the given start, made `size` bytes long; what lies past the start is
// a hole (zero bytes that take no room).
void MakeSparse(const QString& path, const QByteArray& start, qint64 size) {
  WriteFile(path, start);
  QVERIFY(QFile::resize(path, size));
}

QByteArray SettingsWithKey65() {
  return "[Key]\r\nKeyAddMemo=65\r\n";
}

// What stands where a file is read; each kind is set up by a switch without a default, so a
// kind without its set-up does not compile.
enum class OddFile {
  Fifo,
  LinkToDevZero,
  OneByteOverTheLimit,
  OneMegabyteOnOneLine,
  OneMegabyteOfNuls,
  Sparse300Megabytes,
  Sparse50GiB,
};

}  // namespace

Q_DECLARE_METATYPE(OddFile)

class HostileFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void oddSettingsFilesReadAsDefaultsAndStay_data();
  void oddSettingsFilesReadAsDefaultsAndStay();
  void aWriteCutShortAtTheCloseKeepsTheOldFile_data();
  void aWriteCutShortAtTheCloseKeepsTheOldFile();
  void linkedSettingsFileIsWrittenAndStaysALink_data();
  void linkedSettingsFileIsWrittenAndStaysALink();
  void oddHelpFilesLeaveTheHelpEmpty_data();
  void oddHelpFilesLeaveTheHelpEmpty();
  void helpFilesWithinTheLimitShowInFull_data();
  void helpFilesWithinTheLimitShowInFull();

 private:
  QString iniPath() const { return app->FilePath("Jovik.ini"); }

  std::unique_ptr<AppFixture> app;  // in a fresh folder for every test
};

void HostileFilesTest::init() {
  app = std::make_unique<AppFixture>();
}

void HostileFilesTest::cleanup() {
  app.reset();
}

void HostileFilesTest::oddSettingsFilesReadAsDefaultsAndStay_data() {
  QTest::addColumn<OddFile>("kind");
  QTest::newRow("FIFO") << OddFile::Fifo;
  QTest::newRow("link to /dev/zero") << OddFile::LinkToDevZero;
  QTest::newRow("one byte over 64 KiB") << OddFile::OneByteOverTheLimit;
  QTest::newRow("50 GiB sparse file") << OddFile::Sparse50GiB;
}

void HostileFilesTest::oddSettingsFilesReadAsDefaultsAndStay() {
  QFETCH(OddFile, kind);
  const HangGuard guard(60);
  const MemoryCap cap;
  QByteArray large = SettingsWithKey65();
  while (large.size() <= 64 * 1024) large += "; a line of notes kept by hand\r\n";
  large.truncate(64 * 1024 + 1);
  switch (kind) {
    case OddFile::Fifo:
      QCOMPARE(mkfifo(QFile::encodeName(iniPath()).constData(), 0666), 0);
      break;
    case OddFile::LinkToDevZero:
      QVERIFY(QFile::link("/dev/zero", iniPath()));
      break;
    case OddFile::OneByteOverTheLimit:
      WriteFile(iniPath(), large);
      break;
    case OddFile::Sparse50GiB:
      MakeSparse(iniPath(), SettingsWithKey65(), 50 * kGiB);
      break;
    case OddFile::OneMegabyteOnOneLine:
    case OddFile::OneMegabyteOfNuls:
    case OddFile::Sparse300Megabytes:
      QFAIL("not a settings file's row");
  }
  QVERIFY(QFileInfo(iniPath()).exists() || QFileInfo(iniPath()).isSymLink());

  app->Start();
  QCOMPARE(app->settings().KeyAddMemo, jovik::kDefaultSettings.KeyAddMemo);  // not 65
  app->settings().KeyAddMemo = 66;
  app->form1().close();

  const QFileInfo after(iniPath());
  switch (kind) {
    case OddFile::Fifo:
      QVERIFY(!after.isFile() && after.exists());
      break;
    case OddFile::LinkToDevZero:
      QCOMPARE(after.symLinkTarget(), QString("/dev/zero"));
      break;
    case OddFile::OneByteOverTheLimit:
      QCOMPARE(ReadAll(iniPath()), large);
      break;
    case OddFile::Sparse50GiB: {
      QCOMPARE(after.size(), 50 * kGiB);
      QFile file(iniPath());
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.read(64), SettingsWithKey65() + QByteArray(64 - SettingsWithKey65().size(), 0));
      break;
    }
    case OddFile::OneMegabyteOnOneLine:
    case OddFile::OneMegabyteOfNuls:
    case OddFile::Sparse300Megabytes:
      break;
  }
}

void HostileFilesTest::aWriteCutShortAtTheCloseKeepsTheOldFile_data() {
  QTest::addColumn<int>("bytesAllowed");
  QTest::newRow("no byte") << 0;
  QTest::newRow("one block") << 4096;
  QTest::newRow("two blocks") << 8192;
}

// The kernel refuses every byte of a file past the size limit, as a full disk refuses the
// block it has not got; the new text is about 10 KB.
void HostileFilesTest::aWriteCutShortAtTheCloseKeepsTheOldFile() {
  QFETCH(int, bytesAllowed);
  QByteArray old = "[Jovik]\r\ntsunenitemae=0\r\n[Notes]\r\n";
  for (int i = 0; old.size() < 10000; ++i) old += "note" + QByteArray::number(i) + "=by hand\r\n";
  old += "[Key]\r\nKeyAddMemo=77\r\n";
  WriteFile(iniPath(), old);
  app->Start();
  rlimit before{};
  QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = before;
  limited.rlim_cur = static_cast<rlim_t>(bytesAllowed);
  QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
  app->form1().close();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  QCOMPARE(ReadAll(iniPath()), old);
  QCOMPARE(QDir(app->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           QStringList{"Jovik.ini"});
  app->Start();  // with room again, the close writes, and the notes stay
  app->form1().close();
  const QByteArray written = ReadAll(iniPath());
  QVERIFY(written.startsWith("[Jovik]\r\ntsunenitemae=1\r\nForm_Save=1\r\n"));
  QVERIFY(written.contains(old.mid(old.indexOf("[Notes]"))));
}

void HostileFilesTest::linkedSettingsFileIsWrittenAndStaysALink_data() {
  QTest::addColumn<bool>("targetExists");
  QTest::newRow("link to a file") << true;
  QTest::newRow("dangling link, its folder there") << false;
}

void HostileFilesTest::linkedSettingsFileIsWrittenAndStaysALink() {
  QFETCH(bool, targetExists);
  QVERIFY(QDir(app->folder()).mkdir("kept"));
  const QString target = app->FilePath("kept/real.ini");
  if (targetExists) WriteFile(target, "[Mine]\r\nkeep=1\r\n");
  QVERIFY(QFile::link("kept/real.ini", iniPath()));
  for (std::int16_t key : {65, 66}) {  // two sessions, each saving
    app->Start();
    app->settings().KeyAddMemo = key;
    app->form1().close();
    QCOMPARE(QFileInfo(iniPath()).symLinkTarget(), target);
    app->Start();
    QCOMPARE(app->settings().KeyAddMemo, key);
  }
  QCOMPARE(ReadAll(target).startsWith("[Mine]\r\nkeep=1\r\n"), targetExists);
  QCOMPARE(
      QDir(app->FilePath("kept")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
      QStringList{"real.ini"});
}

void HostileFilesTest::oddHelpFilesLeaveTheHelpEmpty_data() {
  QTest::addColumn<OddFile>("kind");
  QTest::newRow("FIFO") << OddFile::Fifo;
  QTest::newRow("1 MB on one line") << OddFile::OneMegabyteOnOneLine;
  QTest::newRow("1 MB of NUL bytes") << OddFile::OneMegabyteOfNuls;
  QTest::newRow("one byte over 16 KiB") << OddFile::OneByteOverTheLimit;
  QTest::newRow("300 MB of NUL bytes, sparse") << OddFile::Sparse300Megabytes;
  QTest::newRow("50 GiB sparse file") << OddFile::Sparse50GiB;
  QTest::newRow("link to /dev/zero") << OddFile::LinkToDevZero;
}

void HostileFilesTest::oddHelpFilesLeaveTheHelpEmpty() {
  QFETCH(OddFile, kind);
  const HangGuard guard(60);
  const MemoryCap cap;
  const QString help = app->FilePath("jvhel.dat");
  switch (kind) {
    case OddFile::Fifo:
      QCOMPARE(mkfifo(QFile::encodeName(help).constData(), 0666), 0);
      break;
    case OddFile::OneMegabyteOnOneLine:
      WriteFile(help, QByteArray(1000 * 1000, 'a'));
      break;
    case OddFile::OneMegabyteOfNuls:
      WriteFile(help, QByteArray(1000 * 1000, '\0'));
      break;
    case OddFile::OneByteOverTheLimit:
      WriteFile(help, QByteArray(16 * 1024 + 1, 'a'));
      break;
    case OddFile::Sparse300Megabytes:
      MakeSparse(help, "", 300 * 1000 * 1000);
      break;
    case OddFile::Sparse50GiB:
      MakeSparse(help, "help", 50 * kGiB);
      break;
    case OddFile::LinkToDevZero:
      QVERIFY(QFile::link("/dev/zero", help));
      break;
  }
  QVERIFY(QFileInfo(help).exists());

  app->Start({.helpPath = help});
  Key(&app->form1(), Qt::Key_F1);
  QVERIFY(app->helpWindow().isVisible());
  QCOMPARE(app->helpWindow().text()->toPlainText(), QString());
  Key(&app->form1(), Qt::Key_F1);
  QVERIFY(!app->helpWindow().isVisible());
}

void HostileFilesTest::helpFilesWithinTheLimitShowInFull_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  const QByteArray katakana = QByteArray("\x83\x41").repeated(8 * 1024);  // ア
  QTest::newRow("16 KiB on one line") << QByteArray(16 * 1024, 'a') << QString(16 * 1024, 'a');
  QTest::newRow("8192 katakana on one line") << katakana << QString(8 * 1024, QChar(0x30A2));
  QTest::newRow("16 KiB of NUL bytes")
      << QByteArray(16 * 1024, '\0') << QString(16 * 1024, QChar(0));
  QTest::newRow("words over many lines")
      << QByteArray("F1 help text\r\n").repeated(1000) << QString("F1 help text\n").repeated(1000);
}

void HostileFilesTest::helpFilesWithinTheLimitShowInFull() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  const HangGuard guard(60);
  const QString help = app->FilePath("jvhel.dat");
  WriteFile(help, bytes);
  app->Start({.helpPath = help});
  QFile::remove(help);  // the text is the one read at start-up
  Key(&app->form1(), Qt::Key_F1);
  QVERIFY(app->helpWindow().isVisible());
  QCOMPARE(app->helpWindow().text()->toPlainText(), text);
  // Resizing lays the text out again: the window keeps answering.
  app->helpWindow().resize(app->helpWindow().size() + QSize(40, 40));
  QApplication::processEvents();
  QVERIFY(app->helpWindow().isVisible());
}

JOVIK_TEST_MAIN(HostileFilesTest)
#include "hostile_files_test.moc"
