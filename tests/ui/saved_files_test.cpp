// SPDX-License-Identifier: MIT
#include <errno.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "offscreen_main.h"
#include "ui_helpers.h"

using namespace jovik::testing;

// Where the whole program, started in a folder of its own, reads and writes its files: the
// settings and memos beside it or in the user's folders, the help text from the first place
// that has one, and one line on standard error for each file that could not be saved.
class SavedFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void aFolderTheUserMayNotWriteSendsTheFilesToTheUsersFolders();
  void aFolderTheUserMayWriteKeepsTheFilesBeside();
  void aWritableSettingsFileKeepsAReadOnlyFolderInUse();
  void savesThatFailSayOncePerFile();
  void aReadOnlySettingsFileIsLeftAloneAndNamed();
  void helpIsTakenFromTheFirstPlaceThatHasIt_data();
  void helpIsTakenFromTheFirstPlaceThatHasIt();

 private:
  // Notes a memo of 12 and saves the memos.
  void SaveAMemo() {
    for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_Return, Qt::Key_M}) Key(main(), key);
    Ctrl(main(), Qt::Key_S);
  }
  QWidget* main() { return &app->form1(); }
  // The program's folder as the fixture's own, seen as one the user may not write.
  static jovik::AccessCheck FolderIsReadOnly(const QString& folder) {
    const std::string denied = QFile::encodeName(folder).toStdString();
    return [denied](const std::string& path, int mode) {
      if (path == denied && (mode & W_OK) != 0) {
        errno = EACCES;
        return -1;
      }
      return jovik::SystemAccess(path, mode);
    };
  }

  std::unique_ptr<QTemporaryDir> user;  // the user's home and XDG folders
  std::unique_ptr<AppFixture> app;
  std::vector<std::string> said;  // what the program said about failed saves
};

void SavedFilesTest::init() {
  user = std::make_unique<QTemporaryDir>();
  QVERIFY(user->isValid());
  app = std::make_unique<AppFixture>();
  said.clear();
}

void SavedFilesTest::cleanup() {
  app.reset();
  user.reset();
}

void SavedFilesTest::aFolderTheUserMayNotWriteSendsTheFilesToTheUsersFolders() {
  const QString config = user->filePath("config");
  const StartOptions options{
      .environment = {QFile::encodeName(user->filePath("home")).toStdString(),
                      QFile::encodeName(config).toStdString(), ""},
      .access = FolderIsReadOnly(app->folder()),
      .notSaved = [this](const std::string& line) { said.push_back(line); }};
  app->Start(options);
  SaveAMemo();
  const QString memo = user->filePath("home/.local/share/jovik/JVKmemo.txt");
  QCOMPARE(ReadAll(memo), QByteArray("[12] \r\n"));
  app->settings().tsunenitemae = -1;
  app->form1().close();
  const QString ini = config + "/jovik/Jovik.ini";
  QVERIFY(ReadAll(ini).contains("tsunenitemae=-1\r\n"));
  QCOMPARE(QFile::permissions(config + "/jovik") & 0x7777, QFile::ReadOwner | QFile::WriteOwner |
                                                               QFile::ExeOwner | QFile::ReadUser |
                                                               QFile::WriteUser | QFile::ExeUser);
  QVERIFY(QDir(app->folder()).isEmpty());
  QCOMPARE(said.size(), std::size_t{0});
  // The next start reads the settings from there.
  app->Start(options);
  QCOMPARE(app->settings().tsunenitemae, std::int16_t{-1});
}

void SavedFilesTest::aFolderTheUserMayWriteKeepsTheFilesBeside() {
  app->Start({.environment = {QFile::encodeName(user->path()).toStdString(), "", ""}});
  SaveAMemo();
  app->form1().close();
  QCOMPARE(ReadAll(app->FilePath("JVKmemo.txt")), QByteArray("[12] \r\n"));
  QVERIFY(QFile::exists(app->FilePath("Jovik.ini")));
  QVERIFY(QDir(user->path()).isEmpty());
}

void SavedFilesTest::aWritableSettingsFileKeepsAReadOnlyFolderInUse() {
  WriteFile(app->FilePath("Jovik.ini"), "[Mine]\r\nkeep=1\r\n");
  app->Start({.environment = {QFile::encodeName(user->path()).toStdString(), "", ""},
              .access = FolderIsReadOnly(app->folder())});
  app->settings().tsunenitemae = -1;
  app->form1().close();
  const QByteArray saved = ReadAll(app->FilePath("Jovik.ini"));
  QVERIFY(saved.startsWith("[Mine]\r\nkeep=1\r\n"));
  QVERIFY(saved.contains("tsunenitemae=-1\r\n"));
  QVERIFY(QDir(user->path()).isEmpty());
}

void SavedFilesTest::savesThatFailSayOncePerFile() {
  // No folder of the user's at all, and the program's own not the user's to write.
  app->Start({.access = FolderIsReadOnly(app->folder()),
              .notSaved = [this](const std::string& line) { said.push_back(line); }});
  SaveAMemo();
  Ctrl(main(), Qt::Key_S);
  QCOMPARE(said.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(said[0]),
           QString("jovik: the memos were not saved: no folder for them (neither XDG_DATA_HOME "
                   "nor HOME names an absolute folder)\n"));
  // The memos stay in the list, and the accumulator keeps its colour: nothing was saved.
  QCOMPARE(app->form1().windowTitle(), QString("Jovik [12]"));
  QCOMPARE(app->form1().keisan1()->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
  app->form1().close();
  QCOMPARE(said.size(), std::size_t{2});
  QVERIFY(QString::fromStdString(said[1]).startsWith("jovik: the settings were not saved: "));
  QVERIFY(QDir(app->folder()).isEmpty());
}

void SavedFilesTest::aReadOnlySettingsFileIsLeftAloneAndNamed() {
  if (::geteuid() == 0) QSKIP("root may write any file; the end-to-end test runs this as nobody");
  const QString ini = app->FilePath("Jovik.ini");
  const QString memo = app->FilePath("JVKmemo.txt");
  WriteFile(ini, "[Jovik]\r\ntsunenitemae=1\r\n");
  WriteFile(memo, "[1] \r\n");
  QVERIFY(QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  QVERIFY(QFile::setPermissions(memo, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  app->Start({.notSaved = [this](const std::string& line) { said.push_back(line); }});
  app->settings().tsunenitemae = -1;
  SaveAMemo();
  SaveAMemo();
  app->form1().close();
  QCOMPARE(ReadAll(ini), QByteArray("[Jovik]\r\ntsunenitemae=1\r\n"));
  QCOMPARE(ReadAll(memo), QByteArray("[1] \r\n"));
  QCOMPARE(said.size(), std::size_t{2});
  const std::string reason = std::string(": ") + std::strerror(EACCES);
  QCOMPARE(QString::fromStdString(said[0]),
           QString::fromStdString("jovik: the memos were not saved to " +
                                  QFile::encodeName(memo).toStdString() + reason +
                                  " (the file is read-only to this user and is left as it is)\n"));
  QVERIFY(said[1].find(QFile::encodeName(ini).toStdString() + reason) != std::string::npos);
}

void SavedFilesTest::helpIsTakenFromTheFirstPlaceThatHasIt_data() {
  QTest::addColumn<QStringList>("places");  // where a help file is put, each with its name
  QTest::addColumn<QString>("shown");
  QTest::newRow("current directory only") << QStringList{"cwd"} << "cwd";
  QTest::newRow("beside the program only") << QStringList{"bin"} << "bin";
  QTest::newRow("installed data folder only") << QStringList{"share"} << "share";
  QTest::newRow("current directory first") << QStringList{"cwd", "bin", "share"} << "cwd";
  QTest::newRow("beside the program before the install") << QStringList{"bin", "share"} << "bin";
  QTest::newRow("a folder in the current directory is passed over")
      << QStringList{"cwd-folder", "share"} << "share";
  QTest::newRow("nowhere") << QStringList{} << "";
}

void SavedFilesTest::helpIsTakenFromTheFirstPlaceThatHasIt() {
  QFETCH(QStringList, places);
  QFETCH(QString, shown);
  // An install: PREFIX/bin holds the program, PREFIX/share/jovik its help text.
  QTemporaryDir prefix, cwd;
  QVERIFY(QDir(prefix.path()).mkpath("bin"));
  QVERIFY(QDir(prefix.path()).mkpath("share/jovik"));
  for (const QString& place : places) {
    if (place == "cwd") WriteFile(cwd.filePath("jvhel.dat"), "cwd");
    if (place == "cwd-folder") QVERIFY(QDir(cwd.path()).mkdir("jvhel.dat"));
    if (place == "bin") WriteFile(prefix.filePath("bin/jvhel.dat"), "bin");
    if (place == "share") WriteFile(prefix.filePath("share/jovik/jvhel.dat"), "share");
  }
  const QString before = QDir::currentPath();
  QVERIFY(QDir::setCurrent(cwd.path()));
  AppFixture installed(prefix.filePath("bin"));
  installed.Start();
  QDir::setCurrent(before);
  QCOMPARE(installed.helpWindow().text()->toPlainText(), shown);
}

JOVIK_TEST_MAIN(SavedFilesTest)
#include "saved_files_test.moc"
