// SPDX-License-Identifier: MIT
#include "mainwin/dispatcher.h"

#include <QTest>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../core/fakes.h"
#include "keys/virtual_key_codes.h"
#include "offscreen_main.h"

using jovik::Command;
using jovik::ToolWindowId;

// Lets a Command be a column of test data, for addColumn and QFETCH. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(jovik::Command)

namespace {

// Records what the dispatcher asks of the application object.
class RecordingHost : public jovik::DispatcherHost {
 public:
  // The window's enum value is the index, so the names must stay in the order of ToolWindowId.
  void ToggleWindow(ToolWindowId window) override {
    const char* names[] = {"toggle memo", "toggle history", "toggle help"};
    calls.push_back(names[static_cast<int>(window)]);
  }
  void OpenPopupMenu() override { calls.push_back("popup"); }
  void ShowSettingsWindow() override { calls.push_back("settings"); }
  void EndProgram() override { calls.push_back("end"); }
  std::vector<std::string> calls;
};

// Form1 needs a receiver for its events; these tests call the dispatcher directly, so nothing has
// to happen here.
class NoEvents : public jovik::Form1Events {
 public:
  void OnKeyDown(int) override {}
  void OnKeyUp(int) override {}
  void OnRightButtonUp() override {}
  void OnUnload() override {}
};

// Keeps the lines in memory, so a test can see whether a command wrote a memo line, without a file
// on disk.
class RecordingMemoFile : public jovik::MemoSink {
 public:
  bool AppendLine(const std::string& utf8Line) override {
    lines.push_back(utf8Line);
    return true;
  }
  std::vector<std::string> lines;
};

}  // namespace

class DispatcherTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void everyCommandShowsTheDisplayAfterwards_data();
  void everyCommandShowsTheDisplayAfterwards();
  void windowCommandsGoToTheApplicationOnce_data();
  void windowCommandsGoToTheApplicationOnce();
  void keyUpReleasesOnlyItsModifier_data();
  void keyUpReleasesOnlyItsModifier();

 private:
  std::unique_ptr<jovik::testing::CalcFixture> fixture_;
  jovik::SettingsValues settings_;
  RecordingMemoFile memoFile_;
  NoEvents events_;
  RecordingHost host_;
  std::unique_ptr<jovik::Form1> form1_;
  // Built from the objects above, so it is created after them and destroyed before them.
  std::unique_ptr<jovik::Dispatcher> dispatcher_;
};

void DispatcherTest::init() {
  fixture_ = std::make_unique<jovik::testing::CalcFixture>();
  memoFile_.lines.clear();
  host_.calls.clear();
  form1_ = std::make_unique<jovik::Form1>(events_);
  dispatcher_ =
      std::make_unique<jovik::Dispatcher>(fixture_->calc, settings_, memoFile_, *form1_, host_);
}

void DispatcherTest::cleanup() {
  dispatcher_.reset();
  form1_.reset();
  fixture_.reset();
}

void DispatcherTest::everyCommandShowsTheDisplayAfterwards_data() {
  QTest::addColumn<Command>("command");
  for (const jovik::CommandName& row : jovik::kCommandNames) {
    QTest::newRow(row.name) << row.command;
  }
}

void DispatcherTest::everyCommandShowsTheDisplayAfterwards() {
  QFETCH(Command, command);
  // Changed behind the window's back: whatever the command does, the window then shows it.
  fixture_->Type("12+3");
  // A memo shows in the window title, as the typed keys do in the two numbers and the operator;
  // with the colour below, every compared part has been changed.
  fixture_->calc.AddMemo();
  fixture_->calc.display.keisan1Colour = jovik::AccumulatorColour::Pink;
  // Commands that open windows or end the program are harmless here, as the host only records
  // them.
  dispatcher_->Run({command, 0});
  const jovik::Display& shown = fixture_->calc.display;
  QCOMPARE(form1_->keisan1()->text(), QString::fromStdString(shown.keisan1));
  QCOMPARE(form1_->lblEnzanshi()->text(), QString::fromStdString(shown.lblEnzanshi));
  QCOMPARE(form1_->keisan2()->text(), QString::fromStdString(shown.keisan2));
  QCOMPARE(form1_->windowTitle(), QString::fromStdString(shown.title));
  QCOMPARE(form1_->keisan1()->palette().color(QPalette::Window),
           jovik::ColourOf(shown.keisan1Colour));
}

void DispatcherTest::windowCommandsGoToTheApplicationOnce_data() {
  QTest::addColumn<Command>("command");
  QTest::addColumn<QString>("call");
  QTest::newRow("memo window") << Command::ToggleMemoWindow << "toggle memo";
  QTest::newRow("history window") << Command::ToggleHistoryWindow << "toggle history";
  QTest::newRow("help window") << Command::ToggleHelpWindow << "toggle help";
  QTest::newRow("popup menu") << Command::PopupMenu << "popup";
  QTest::newRow("settings window") << Command::ShowSettingsWindow << "settings";
  QTest::newRow("end") << Command::EndProgram << "end";
}

void DispatcherTest::windowCommandsGoToTheApplicationOnce() {
  QFETCH(Command, command);
  QFETCH(QString, call);
  fixture_->Type("7");
  dispatcher_->Run({command, 0});
  // Comparing the whole list fails on a missing call, a second call and a call for another window
  // alike.
  QCOMPARE(host_.calls, std::vector<std::string>{call.toStdString()});
  QCOMPARE(fixture_->entry(), std::string("7"));
  QVERIFY(memoFile_.lines.empty());
}

void DispatcherTest::keyUpReleasesOnlyItsModifier_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("shiftAfter");
  QTest::addColumn<bool>("ctrlAfter");
  QTest::newRow("Shift") << jovik::vk::kShift << false << true;
  QTest::newRow("Ctrl") << jovik::vk::kCtrl << true << false;
  QTest::newRow("Alt") << jovik::vk::kAlt << true << true;
  // The column is of type int and QTest checks the type of each value, so the character is
  // converted explicitly.
  QTest::newRow("assigned M") << int{'M'} << true << true;
  QTest::newRow("no virtual key") << 0 << true << true;
}

void DispatcherTest::keyUpReleasesOnlyItsModifier() {
  QFETCH(int, key);
  QFETCH(bool, shiftAfter);
  QFETCH(bool, ctrlAfter);
  // Both modifiers are held first, so each row shows what is released as well as what stays: after
  // the release of Shift, Ctrl must still be down.
  dispatcher_->KeyDown(jovik::vk::kShift);
  dispatcher_->KeyDown(jovik::vk::kCtrl);
  QVERIFY(fixture_->calc.state.shiftDown && fixture_->calc.state.ctrlDown);
  dispatcher_->KeyUp(key);
  QCOMPARE(fixture_->calc.state.shiftDown, shiftAfter);
  QCOMPARE(fixture_->calc.state.ctrlDown, ctrlAfter);
}

JOVIK_TEST_MAIN(DispatcherTest)
#include "dispatcher_test.moc"
