// SPDX-License-Identifier: MIT
#include "settings/settings_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "offscreen_main.h"
#include "ui_helpers.h"

using jovik::PlacesInFile;
using jovik::StoredSettings;

Q_DECLARE_METATYPE(StoredSettings)

namespace {

// What a missing file, section or key reads as.
StoredSettings Defaults() {
  StoredSettings s;
  s.places.main = {0, 0, 0, 0};
  s.places.memo = {0, 570, 1770, 2940};
  s.places.history = {1770, 570, 2010, 2940};
  s.places.help = {3780, 0, 2895, 3510};
  return s;
}

// Every key away from its default.
StoredSettings AllChanged() {
  StoredSettings s;
  s.values.tsunenitemae = -1;
  s.values.Form_Save = 0;
  s.values.KeyAddMemo = 65;
  s.values.KeyRefMemo = 66;
  s.values.KeyViewMemo = 67;
  s.values.KeyViewHist = 68;
  s.values.KeyRefHist = 69;
  s.places.main = {-300, 45, 0, 0};
  s.places.memo = {15, 30, 1500, 1200};
  s.places.history = {4500, 3000, 2700, 2100};
  s.places.help = {-15, 7, 3000, 4000};
  return s;
}

QString Describe(const StoredSettings& s) {
  const auto place = [](const jovik::TwipsPlace& p) {
    return QStringLiteral("%1,%2 %3x%4").arg(p.left).arg(p.top).arg(p.width).arg(p.height);
  };
  const jovik::SettingsValues& v = s.values;
  return QStringLiteral("values %1 %2 %3 %4 %5 %6 %7, places %8 | %9 | %10 | %11")
      .arg(v.tsunenitemae)
      .arg(v.Form_Save)
      .arg(v.KeyAddMemo)
      .arg(v.KeyRefMemo)
      .arg(v.KeyViewMemo)
      .arg(v.KeyViewHist)
      .arg(v.KeyRefHist)
      .arg(place(s.places.main), place(s.places.memo), place(s.places.history),
           place(s.places.help));
}

}  // namespace

// The settings file as plain data: what a file holds is read into the values and places, and
// the data written is what the next read gives back.
class SettingsFileTest : public QObject {
  Q_OBJECT

 private slots:
  void loadGivesTheFileAsData_data();
  void loadGivesTheFileAsData();
  void savedDataReadsBack_data();
  void savedDataReadsBack();

 private:
  QTemporaryDir folder_;
  QByteArray path() const { return QFile::encodeName(folder_.filePath("Jovik.ini")); }
};

void SettingsFileTest::loadGivesTheFileAsData_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<StoredSettings>("read");
  const StoredSettings temaeOne = Defaults();
  StoredSettings outOfRange = Defaults();
  outOfRange.values.KeyAddMemo = 77;
  outOfRange.places.memo.left = 70000;
  QTest::addRow("no file: every default") << QByteArray() << Defaults();
  QTest::addRow("every key")
      << QByteArray(
             "[Jovik]\r\ntsunenitemae=-1\r\nForm_Save=0\r\nMain_Left=-300\r\n"
             "Main_Top=45\r\nHistory_Left=15\r\nHistory_Top=30\r\nHistory_Width=1500\r\n"
             "History_Height=1200\r\nKeisan_Left=4500\r\nKeisan_Top=3000\r\n"
             "Keisan_Width=2700\r\nKeisan_Height=2100\r\nJVHel_Left=-15\r\nJVHel_Top=7\r\n"
             "JVHel_Width=3000\r\nJVHel_Height=4000\r\n[Key]\r\nKeyAddMemo=65\r\n"
             "KeyRefMemo=66\r\nKeyViewMemo=67\r\nKeyViewHist=68\r\nKeyRefHist=69\r\n")
      << AllChanged();
  QTest::addRow("tsunenitemae other than -1 reads 1")
      << QByteArray("[Jovik]\ntsunenitemae=0\n") << temaeOne;
  QTest::addRow("a value beyond 16 bits takes its default, a place does not")
      << QByteArray("[Jovik]\nHistory_Left=70000\n[Key]\nKeyAddMemo=70000\n") << outOfRange;
}

void SettingsFileTest::loadGivesTheFileAsData() {
  QFETCH(QByteArray, file);
  QFETCH(StoredSettings, read);
  QFile::remove(folder_.filePath("Jovik.ini"));
  if (!file.isEmpty()) jovik::testing::WriteFile(folder_.filePath("Jovik.ini"), file);
  const StoredSettings got = jovik::LoadSettings(path());
  QVERIFY2(got == read, qPrintable(Describe(got) + " != " + Describe(read)));
}

void SettingsFileTest::savedDataReadsBack_data() {
  QTest::addColumn<StoredSettings>("saved");
  QTest::addColumn<PlacesInFile>("places");
  QTest::addColumn<StoredSettings>("read");
  StoredSettings savingPlaces = AllChanged();
  savingPlaces.values.Form_Save = 1;
  StoredSettings valuesOnly = savingPlaces;
  valuesOnly.places = Defaults().places;
  const StoredSettings formSaveZero = AllChanged();
  StoredSettings formSaveZeroRead = formSaveZero;
  formSaveZeroRead.places = Defaults().places;
  QTest::addRow("Form_Save 1: values and places")
      << savingPlaces << PlacesInFile::AsFormSaveSays << savingPlaces;
  QTest::addRow("Form_Save 0: values only")
      << formSaveZero << PlacesInFile::AsFormSaveSays << formSaveZeroRead;
  QTest::addRow("places kept in the file: values only")
      << savingPlaces << PlacesInFile::KeptAsTheyAre << valuesOnly;
}

// Into a fresh folder each time, so the places not written read as their defaults.
void SettingsFileTest::savedDataReadsBack() {
  QFETCH(StoredSettings, saved);
  QFETCH(PlacesInFile, places);
  QFETCH(StoredSettings, read);
  QFile::remove(folder_.filePath("Jovik.ini"));
  QCOMPARE(jovik::SaveSettings(path(), saved, places), 0);
  const StoredSettings got = jovik::LoadSettings(path());
  QVERIFY2(got == read, qPrintable(Describe(got) + " != " + Describe(read)));
}

JOVIK_TEST_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
