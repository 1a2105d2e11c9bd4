// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include "app_fixture.h"
#include "offscreen_main.h"
#include "ui_helpers.h"

using namespace jovik::testing;
using jovik::TwipsPlace;

namespace {

// Lines end in CR LF because no file existed before; a file that came with bare LF gets LF back.
// The prefixes do not match the accessors: History_* holds memoPlace() and Keisan_* holds
// historyPlace(). The codes under [Key] are the capital letters M, R, H, K and I.
const QByteArray kFirstSave =
    "[Jovik]\r\n"
    "tsunenitemae=1\r\n"
    "Form_Save=1\r\n"
    "Main_Left=0\r\n"
    "Main_Top=0\r\n"
    "History_Left=0\r\n"
    "History_Top=570\r\n"
    "History_Width=1770\r\n"
    "History_Height=2940\r\n"
    "Keisan_Left=1770\r\n"
    "Keisan_Top=570\r\n"
    "Keisan_Width=2010\r\n"
    "Keisan_Height=2940\r\n"
    "JVHel_Left=3780\r\n"
    "JVHel_Top=0\r\n"
    "JVHel_Width=2895\r\n"
    "JVHel_Height=3510\r\n"
    "[Key]\r\n"
    "KeyAddMemo=77\r\n"
    "KeyRefMemo=82\r\n"
    "KeyViewMemo=72\r\n"
    "KeyViewHist=75\r\n"
    "KeyRefHist=73\r\n";

}  // namespace

class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void firstCloseWritesAllKeys();
  void defaultsPlaceTheWindows();
  void valuesComeBackFromTheFile();
  void outOfRangeValuesTakeTheirDefaults();
  void formSaveZeroKeepsThePlaces();
  void unknownLinesSurvive();
  void placesStayWhereTheWindowsCannotPlaceThemselves();
  void aFileStaysInItsEncoding_data();
  void aFileStaysInItsEncoding();
  void movedWindowIsSavedAtItsPlace();
  void failedSavesLeaveTheOldFile();
  void assignedKeysDriveTheDispatcher();
  void aFolderWithJapaneseAndSpacesWorks();

 private:
  void Close();
  QString iniPath() const { return app->FilePath("Jovik.ini"); }

  std::unique_ptr<AppFixture> app;  // in a fresh folder for every test
};

void SettingsTest::init() {
  app = std::make_unique<AppFixture>();
}

// Destroys the fixture before init() makes the next one: assigning over a live pointer would build
// the new application while the old one still existed.
void SettingsTest::cleanup() {
  app.reset();
}

// Closing the main window triggers the save, so the file can be compared as soon as this returns.
void SettingsTest::Close() {
  app->form1().close();
}

void SettingsTest::firstCloseWritesAllKeys() {
  app->Start();
  QVERIFY(app->form1().isVisible());  // the stacking order shows the main window
  // Starting alone must not create the file; only the close does.
  QVERIFY(!QFile::exists(iniPath()));
  Close();
  QCOMPARE(ReadAll(iniPath()), kFirstSave);
  for (int run = 0; run < 5; ++run) {  // and nothing drifts over restarts
    app->Start();
    Close();
  }
  QCOMPARE(ReadAll(iniPath()), kFirstSave);
}

// Twips and pixels describe the same place: 1770/15 = 118, 570/15 = 38, 2010/15 = 134 and 2940/15
// = 196.
void SettingsTest::defaultsPlaceTheWindows() {
  app->Start();
  QCOMPARE(app->mainPlace().Get().left, 0);
  QCOMPARE(app->memoPlace().Get(), (TwipsPlace{0, 570, 1770, 2940}));
  QCOMPARE(app->historyPlace().Get(), (TwipsPlace{1770, 570, 2010, 2940}));
  QCOMPARE(app->helpPlace().Get(), (TwipsPlace{3780, 0, 2895, 3510}));
  // Offscreen there is no frame: the client takes the whole outer place.
  QCOMPARE(app->historyWindow().geometry(), QRect(118, 38, 134, 196));
  QVERIFY(!app->historyWindow().isVisible());
  const jovik::SettingsValues& v = app->settings();
  QCOMPARE(v.tsunenitemae, std::int16_t{1});
  QCOMPARE(v.Form_Save, std::int16_t{1});
  QCOMPARE(v.KeyAddMemo, std::int16_t{77});
  QCOMPARE(v.KeyRefHist, std::int16_t{73});
}

// Section and key names match in any case. A number is read as far as its integer part goes, so
// 7.9 gives 7.
void SettingsTest::valuesComeBackFromTheFile() {
  WriteFile(iniPath(),
            "[jovik]\ntsunenitemae=-1\nform_save = 2\nMain_Left=-300\nMain_Top=150\n"
            "Keisan_Left=1000\nKeisan_Top=7.9\nKeisan_Width=3000\nKeisan_Height=abc\n"
            "[KEY]\nKeyAddMemo=65\n");
  app->Start();
  QCOMPARE(app->settings().tsunenitemae, std::int16_t{-1});
  QCOMPARE(app->settings().Form_Save, std::int16_t{2});
  QCOMPARE(app->settings().KeyAddMemo, std::int16_t{65});
  QCOMPARE(app->mainPlace().Get().left, -300);
  // -300/15 = -20 and 150/15 = 10: a place partly off the screen is kept, not pulled back.
  QCOMPARE(app->form1().geometry().topLeft(), QPoint(-20, 10));
  // never shown: written back exactly as given; a text with no integer takes the default
  QCOMPARE(app->historyPlace().Get(), (TwipsPlace{1000, 7, 3000, 2940}));
  Close();
  const QByteArray saved = ReadAll(iniPath());
  QVERIFY(saved.contains("tsunenitemae=-1\n"));
  // Only the part after the equals sign is rewritten: the key's spelling and the space before the
  // sign stay, the space after it goes.
  QVERIFY(saved.contains("form_save =2\n"));  // Form_Save 2: no places written
  QVERIFY(saved.contains("Keisan_Left=1000\n"));
  QVERIFY(saved.contains("Keisan_Top=7.9\n"));
  QVERIFY(!saved.contains("History_Left"));
  // The missing KeyRefMemo joins the existing [KEY] section instead of opening a second one
  // spelled [Key].
  QVERIFY(saved.contains("[KEY]\nKeyAddMemo=65\nKeyRefMemo=82\n"));
}

// Values must fit 16 bits and are neither clamped nor wrapped. 32768 is one too many and gives the
// default 77, while -32768 is the lowest that fits and is kept. 70000 would wrap to 4464 but gives
// 1.
void SettingsTest::outOfRangeValuesTakeTheirDefaults() {
  WriteFile(iniPath(),
            "[Jovik]\ntsunenitemae=70000\nForm_Save=-40000\n[Key]\nKeyAddMemo=32768\n"
            "KeyRefMemo=-32768\nKeyViewMemo=99999999999999\n");
  app->Start();
  QCOMPARE(app->settings().tsunenitemae, std::int16_t{1});
  QCOMPARE(app->settings().Form_Save, std::int16_t{1});
  QCOMPARE(app->settings().KeyAddMemo, std::int16_t{77});
  QCOMPARE(app->settings().KeyRefMemo, std::int16_t{-32768});
  QCOMPARE(app->settings().KeyViewMemo, std::int16_t{72});
  // Fitting 16 bits is not enough for tsunenitemae: 0, 2 and -2 also become 1, whereas the -1 in
  // valuesComeBackFromTheFile() is kept.
  for (const char* text : {"0", "2", "1", "-2"}) {
    WriteFile(iniPath(), QByteArray("[Jovik]\ntsunenitemae=") + text + "\n");
    app->Start();
    QCOMPARE(app->settings().tsunenitemae, std::int16_t{1});
  }
}

void SettingsTest::formSaveZeroKeepsThePlaces() {
  const QByteArray before = "[Jovik]\r\nForm_Save=0\r\nKeisan_Left=45\r\n";
  WriteFile(iniPath(), before);
  app->Start();
  // Changes the place in memory so that a save ignoring Form_Save would show: Keisan_Left would
  // turn from 45 into 900.
  app->historyPlace().Set({900, 900, 1500, 1500});
  Close();
  // The other settings are still saved: tsunenitemae is added at the end of [Jovik], and a [Key]
  // section follows with its codes.
  QCOMPARE(ReadAll(iniPath()),
           QByteArray("[Jovik]\r\nForm_Save=0\r\nKeisan_Left=45\r\ntsunenitemae=1\r\n"
                      "[Key]\r\nKeyAddMemo=77\r\nKeyRefMemo=82\r\nKeyViewMemo=72\r\n"
                      "KeyViewHist=75\r\nKeyRefHist=73\r\n"));
}

void SettingsTest::placesStayWhereTheWindowsCannotPlaceThemselves() {
  const QByteArray before =
      "[Jovik]\r\ntsunenitemae=1\r\nForm_Save=1\r\nMain_Left=1500\r\nKeisan_Left=4500\r\n"
      "Keisan_Width=2700\r\nJVHel_Height= 3510\r\n";
  WriteFile(iniPath(), before);
  app->Start({.leavesPlacesInFile = true});
  app->historyPlace().Set({900, 900, 1500, 1500});
  app->settings().tsunenitemae = -1;
  Close();
  // The other settings are written; no place key is touched, added or reformatted.
  QCOMPARE(ReadAll(iniPath()),
           QByteArray("[Jovik]\r\ntsunenitemae=-1\r\nForm_Save=1\r\nMain_Left=1500\r\n"
                      "Keisan_Left=4500\r\nKeisan_Width=2700\r\nJVHel_Height= 3510\r\n"
                      "[Key]\r\nKeyAddMemo=77\r\nKeyRefMemo=82\r\nKeyViewMemo=72\r\n"
                      "KeyViewHist=75\r\nKeyRefHist=73\r\n"));
}

void SettingsTest::unknownLinesSurvive() {
  const QByteArray before =
      "; written by hand\n\n[Other]\nkey=value\n[Jovik]\nColour=red\n  Main_Left = 30 \n";
  WriteFile(iniPath(), before);
  app->Start();
  Close();
  const QByteArray saved = ReadAll(iniPath());
  QVERIFY(saved.startsWith("; written by hand\n\n[Other]\nkey=value\n[Jovik]\nColour=red\n"));
  // The line is edited where it stands, indentation included. 30 twips are exactly 2 pixels, so
  // rounding cannot change the value.
  QVERIFY(saved.contains("  Main_Left =30\n"));
}

void SettingsTest::aFileStaysInItsEncoding_data() {
  QTest::addColumn<int>("encoding");  // a QStringConverter::Encoding
  QTest::newRow("UTF-16 little-endian") << int(QStringConverter::Utf16LE);
  QTest::newRow("UTF-16 big-endian") << int(QStringConverter::Utf16BE);
  QTest::newRow("UTF-8 with its mark") << int(QStringConverter::Utf8);
}

// As a Windows editor saves it, with a byte-order mark: read like any other, written back
// whole in the same encoding, the foreign line kept.
void SettingsTest::aFileStaysInItsEncoding() {
  QFETCH(int, encoding);
  const auto kind = static_cast<QStringConverter::Encoding>(encoding);
  QStringEncoder encoder(kind, QStringConverter::Flag::WriteBom);
  const QString before = QString::fromUtf8("[Jovik]\r\ntsunenitemae=-1\r\n; 手前に表示\r\n");
  WriteFile(iniPath(), encoder.encode(before));
  app->Start();
  QCOMPARE(app->settings().tsunenitemae, std::int16_t{-1});
  Close();
  const QByteArray saved = ReadAll(iniPath());
  const QByteArray mark = QStringEncoder(kind, QStringConverter::Flag::WriteBom).encode(u"");
  QVERIFY2(saved.startsWith(mark), saved.left(16).toHex().constData());
  QStringDecoder decoder(kind, QStringConverter::Flag::Stateless);
  const QString text = decoder.decode(QByteArrayView(saved).sliced(mark.size()));
  QVERIFY2(!decoder.hasError(), saved.toHex().constData());
  QVERIFY2(text.startsWith("[Jovik]\r\ntsunenitemae=-1\r\nForm_Save=1\r\n"), qPrintable(text));
  QVERIFY2(text.contains(QString::fromUtf8("JVHel_Height=3510\r\n; 手前に表示\r\n[Key]\r\n")),
           qPrintable(text));
  QVERIFY2(text.endsWith("KeyRefHist=73\r\n"), qPrintable(text));
  // The file is read the same way again at the next start.
  app->Start();
  QCOMPARE(app->settings().tsunenitemae, std::int16_t{-1});
}

void SettingsTest::movedWindowIsSavedAtItsPlace() {
  app->Start();
  QTest::keyClick(&app->form1(), Qt::Key_K);
  QVERIFY(app->historyWindow().isVisible());
  app->historyWindow().setGeometry(300, 200, 180, 140);
  Close();
  // The pixels set above times 15: 300, 200, 180 and 140 become 4500, 3000, 2700 and 2100.
  QVERIFY(ReadAll(iniPath()).contains(
      "Keisan_Left=4500\r\nKeisan_Top=3000\r\nKeisan_Width=2700\r\nKeisan_Height=2100\r\n"));
  app->Start();
  QCOMPARE(app->historyPlace().Get(), (TwipsPlace{4500, 3000, 2700, 2100}));
  QTest::keyClick(&app->form1(), Qt::Key_K);
  QCOMPARE(app->historyWindow().geometry(), QRect(300, 200, 180, 140));
  QTest::keyClick(&app->form1(), Qt::Key_K);  // hidden again: still the same place
  QCOMPARE(app->historyPlace().Get(), (TwipsPlace{4500, 3000, 2700, 2100}));
}

void SettingsTest::failedSavesLeaveTheOldFile() {
  // A folder where the file should be: nothing is written and nothing breaks.
  QVERIFY(QDir(app->folder()).mkdir("Jovik.ini"));
  app->Start();
  Close();
  QVERIFY(QFileInfo(iniPath()).isDir());
  // rmdir() succeeds only on an empty folder, so this also shows that the failed save left nothing
  // inside.
  QVERIFY(QDir(app->folder()).rmdir("Jovik.ini"));
  // A file that cannot be read is not replaced by one without its other keys.
  WriteFile(iniPath(), "[Mine]\nkeep=1\n");
  QVERIFY(QFile::setPermissions(iniPath(), QFileDevice::WriteOwner));
  // Permission bits do not keep root from reading, so the case cannot be set up for that user.
  if (QFile(iniPath()).open(QIODevice::ReadOnly)) QSKIP("root reads unreadable files");
  app->Start();
  Close();
  // Made readable again for the comparison below.
  QFile::setPermissions(iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QCOMPARE(ReadAll(iniPath()), QByteArray("[Mine]\nkeep=1\n"));
}

void SettingsTest::assignedKeysDriveTheDispatcher() {
  // 65 is the letter A; 13 is the code of Enter, chosen to clash with the fixed equals key.
  WriteFile(iniPath(), "[Key]\nKeyAddMemo=65\nKeyViewHist=13\n");
  app->Start();
  QTest::keyClick(&app->form1(), Qt::Key_5);
  QTest::keyClick(&app->form1(), Qt::Key_Return);  // Enter stays the equals key
  QTest::keyClick(&app->form1(), Qt::Key_A);
  // The title lists the memos, so [5] shows that A added one. The hidden history window shows that
  // Enter did not act as KeyViewHist.
  QCOMPARE(app->form1().windowTitle(), QString("Jovik [5]"));
  QVERIFY(!app->historyWindow().isVisible());
}

void SettingsTest::aFolderWithJapaneseAndSpacesWorks() {
  const QString folder = app->FilePath(QString::fromUtf8("計算 ツール"));
  QVERIFY(QDir().mkdir(folder));
  WriteFile(folder + "/Jovik.ini", "[Key]\nKeyAddMemo=65\n");
  // A second fixture works in the named folder; the one from init() is not started and only lends
  // its folder as the parent.
  AppFixture inFolder(folder);
  inFolder.Start();
  QCOMPARE(inFolder.settings().KeyAddMemo, std::int16_t{65});
  QTest::keyClick(&inFolder.form1(), Qt::Key_4);
  QTest::keyClick(&inFolder.form1(), Qt::Key_Return);
  QTest::keyClick(&inFolder.form1(), Qt::Key_A);
  Ctrl(&inFolder.form1(), Qt::Key_S);
  // Memo file and ini file must both be found under the non-ASCII path, so one is checked after
  // Ctrl+S and the other after the close.
  QCOMPARE(ReadAll(folder + "/JVKmemo.txt"), QByteArray("[4] \r\n"));
  inFolder.form1().close();
  QVERIFY(ReadAll(folder + "/Jovik.ini").startsWith("[Key]\nKeyAddMemo=65\nKeyRefMemo=82\n"));
}

JOVIK_TEST_MAIN(SettingsTest)
#include "settings_test.moc"
