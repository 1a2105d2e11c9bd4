#include "app/jovik_app.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFont>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "platform/x11_ewmh.h"
#include "tools/help_file.h"

namespace jovik {

JovikApp::JovikApp(Options options)
    : programDir_(options.programDir.isEmpty() ? QCoreApplication::applicationDirPath()
                                               : options.programDir),
      calc_(clipboard_, options.errorBox != nullptr ? *options.errorBox : errorBox_),
      // A missing, unreadable or undecodable help file leaves the help empty, without a word.
      helpText_(ReadHelpFile(options.helpPath).value_or(QString())),
      form1_(*this),
      memoFile_(FileInFolder(programDir_, "JVKmemo.txt")),
      popupMenu_([this](MenuCommand command) { RunMenuCommand(command); }),
      endProgram_(std::move(options.endProgram)) {
  errorBox_.SetParent(&form1_);
  mainPlace_.Attach(&form1_);
}

ListWindow& JovikApp::memoWindow() {
  if (!memoWindow_) {
    memoWindow_ = std::make_unique<ListWindow>(
        QString::fromUtf8("Jovik - メモ履歴"), QStringLiteral("lstMemo"), calc_.memos, memoPlace_,
        [this] { HandFocusBack(); }, [this](int row) { RecallMemo(row); });
  }
  return *memoWindow_;
}

ListWindow& JovikApp::historyWindow() {
  if (!historyWindow_) {
    historyWindow_ = std::make_unique<ListWindow>(
        QString::fromUtf8("Jovik - 計算履歴"), QStringLiteral("lstKeisan"), calc_.history,
        historyPlace_, [this] { HandFocusBack(); }, [this](int row) { RecallHistory(row); });
  }
  return *historyWindow_;
}

HelpWindow& JovikApp::helpWindow() {
  if (!helpWindow_) {
    helpWindow_ = std::make_unique<HelpWindow>(helpText_, helpPlace_, [this] { HandFocusBack(); });
  }
  return *helpWindow_;
}

JovikApp::~JovikApp() {
  delete settingsWindow_.data();
}

void JovikApp::CreateSettingsWindow() {
  settingsWindow_ = new SettingsWindow(settings_, [this] {
    // Closing it applies the stacking order chosen in it; the window is then destroyed. It
    // goes first: a manager that hands the focus back to the main window raises it then.
    settingsWindow_->hide();
    ApplyStackingOrder(form1_, settings_.tsunenitemae);
  });
  settingsWindow_->setAttribute(Qt::WA_DeleteOnClose);
  // The whole window, frame included, goes to the centre of the screen.
  QWidget* const window[] = {settingsWindow_.data()};
  const QMargins frame = RequestFrameExtents(window).front();
  QRect outer(QPoint(), settingsWindow_->size().grownBy(frame));
  outer.moveCenter(settingsWindow_->screen()->geometry().center());
  settingsWindow_->setGeometry(outer.marginsRemoved(frame));
}

void JovikApp::ShowSettingsWindow() {
  if (settingsWindow_ == nullptr) CreateSettingsWindow();
  MarkSkipTaskbar(settingsWindow_);
  settingsWindow_->show();
  settingsWindow_->raise();
  settingsWindow_->activateWindow();
}

void JovikApp::EndProcessNow() {
  std::fflush(nullptr);
  std::_Exit(0);
}

SettingsTargets JovikApp::Targets() {
  return {settings_, form1_, mainPlace_, memoPlace_, historyPlace_, helpPlace_};
}

void JovikApp::Load() {
  LoadSettings(SettingsPath(programDir_), Targets());
  StartNew();
  calc_.state.shiftDown = kFalse;
  calc_.state.ctrlDown = kFalse;
}

void JovikApp::StartNew() {
  calc_.StartNew();
  ShowState();
}

void JovikApp::RecallHistory(int row) {
  if (row >= 0) calc_.RecallHistory(static_cast<std::size_t>(row));
  ShowState();
}

void JovikApp::RecallMemo(int row) {
  if (row >= 0) calc_.RecallMemo(static_cast<std::size_t>(row));
  ShowState();
}

void JovikApp::HandFocusBack() {
  form1_.activateWindow();
  form1_.setFocus(Qt::ActiveWindowFocusReason);
}

void JovikApp::OnKeyDown(int virtualKey) {
  calc_.ResetAccumulatorColour();
  RunKeyAction(DecideKeyDown(virtualKey, calc_.state, settings_));
  ShowState();
}

void JovikApp::OnKeyUp(int virtualKey) {
  if (virtualKey == 16) calc_.state.shiftDown = kFalse;
  if (virtualKey == 17) calc_.state.ctrlDown = kFalse;
}

void JovikApp::OnRightButtonUp() {
  popupMenu_.ShowAt(QCursor::pos());
}

void JovikApp::OnUnload() {
  SaveSettings(SettingsPath(programDir_), Targets());
  endProgram_();
}

void JovikApp::RunKeyAction(KeyDecision decision) {
  switch (decision.action) {
    case KeyAction::None:
      break;
    case KeyAction::Add:
      calc_.Evaluate(OpAdd);
      break;
    case KeyAction::Subtract:
    case KeyAction::SubtractOrEquals:
      calc_.Evaluate(OpSubtract);
      break;
    case KeyAction::Multiply:
      calc_.Evaluate(OpMultiply);
      break;
    case KeyAction::Divide:
      calc_.Evaluate(OpDivide);
      break;
    case KeyAction::Power:
      calc_.Evaluate(OpPower);
      break;
    case KeyAction::Remainder:
      calc_.Evaluate(OpRemainder);
      break;
    case KeyAction::Equals:
      calc_.Evaluate(OpNone);
      break;
    case KeyAction::DeleteLastChar:
      calc_.DeleteLastChar();
      break;
    case KeyAction::ClearEntry:
      calc_.ClearEntry();
      break;
    case KeyAction::ClearCalc:
      calc_.ClearCalc();
      break;
    case KeyAction::ToggleSign:
      calc_.ToggleSign();
      break;
    case KeyAction::ToggleMemoWindow:
      ToggleToolWindow(memoWindow());
      break;
    case KeyAction::ToggleHistoryWindow:
      ToggleToolWindow(historyWindow());
      break;
    case KeyAction::ToggleHelpWindow:
      ToggleToolWindow(helpWindow());
      break;
    case KeyAction::PopupMenu:
      popupMenu_.ShowAt(QCursor::pos());
      break;
    case KeyAction::SaveMemo:
      calc_.SaveMemo(memoFile_);
      break;
    case KeyAction::AddMemo:
      calc_.AddMemo();
      break;
    case KeyAction::ClearMemo:
      calc_.ClearMemo();
      break;
    case KeyAction::ClearHistory:
      calc_.ClearHistory();
      break;
    case KeyAction::StartNew:
      calc_.StartNew();
      break;
    case KeyAction::CopyResult:
      calc_.CopyResult();
      break;
    case KeyAction::PasteEntry:
      calc_.PasteEntry();
      break;
    case KeyAction::ShowLastResult:
      calc_.ShowLastResult();
      break;
    case KeyAction::ShowPrevAccumulator:
      calc_.ShowPrevAccumulator();
      break;
    case KeyAction::ShiftDown:
      calc_.state.shiftDown = kTrue;
      break;
    case KeyAction::CtrlDown:
      calc_.state.ctrlDown = kTrue;
      break;
    case KeyAction::EnterDigit:
      calc_.EnterDigit(decision.digit);
      break;
    case KeyAction::EnterDecimalPoint:
      calc_.EnterDecimalPoint();
      break;
  }
}

void JovikApp::RunMenuCommand(MenuCommand command) {
  switch (command) {
    case MenuCommand::End:
      endProgram_();  // no settings written, no window's close handling
      return;
    case MenuCommand::SetSet:
      ShowSettingsWindow();
      return;
    case MenuCommand::Shinki:
      RunKeyAction({KeyAction::StartNew});
      break;
    case MenuCommand::SaveMemo:
      RunKeyAction({KeyAction::SaveMemo});
      break;
    case MenuCommand::AddMemo:
      RunKeyAction({KeyAction::AddMemo});
      break;
    case MenuCommand::Copy:
      RunKeyAction({KeyAction::CopyResult});
      break;
    case MenuCommand::Paste:
      RunKeyAction({KeyAction::PasteEntry});
      break;
    case MenuCommand::KeisanClear:
      RunKeyAction({KeyAction::ClearCalc});
      break;
    case MenuCommand::Seifu:
      RunKeyAction({KeyAction::ToggleSign});
      break;
    case MenuCommand::ClearMemo:
      RunKeyAction({KeyAction::ClearMemo});
      break;
    case MenuCommand::KeisanHClear:
      RunKeyAction({KeyAction::ClearHistory});
      break;
    case MenuCommand::JVHel:
      RunKeyAction({KeyAction::ToggleHelpWindow});
      break;
    case MenuCommand::MemoHistory:
      RunKeyAction({KeyAction::ToggleMemoWindow});
      break;
    case MenuCommand::KeisanHistory:
      RunKeyAction({KeyAction::ToggleHistoryWindow});
      break;
  }
  ShowState();
}

void InstallFontSubstitutes() {
  QFont::insertSubstitution(QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(QString::fromUtf8("\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF"),
                            QStringLiteral("IPAGothic"));
}

}  // namespace jovik
