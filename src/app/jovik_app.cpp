#include "app/jovik_app.h"

#include <QCoreApplication>
#include <QFont>
#include <cstdio>
#include <cstdlib>

namespace jovik {

namespace {

QString ProgramFile(const QString& folder, const char* name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

}  // namespace

JovikApp::JovikApp(Options options)
    : programDir_(options.programDir.isEmpty() ? QCoreApplication::applicationDirPath()
                                               : options.programDir),
      calc_(clipboard_, errorBox_),
      form1_(*this),
      memoWindow_(
          QString::fromUtf8("Jovik - メモ履歴"), QStringLiteral("lstMemo"), calc_.memos,
          [this] { HandFocusBack(); }, [this](int row) { RecallMemo(row); }),
      historyWindow_(
          QString::fromUtf8("Jovik - 計算履歴"), QStringLiteral("lstKeisan"), calc_.history,
          [this] { HandFocusBack(); }, [this](int row) { RecallHistory(row); }),
      helpWindow_(options.helpPath, [this] { HandFocusBack(); }),
      memoFile_(ProgramFile(programDir_, "JVKmemo.txt")),
      endProgram_(std::move(options.endProgram)) {
  errorBox_.SetParent(&form1_);
}

void JovikApp::EndProcessNow() {
  std::fflush(nullptr);
  std::_Exit(0);
}

SettingsTargets JovikApp::Targets() {
  return {settings_, form1_.place(), memoWindow_.place(), historyWindow_.place(),
          helpWindow_.place()};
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

void JovikApp::OnRightButtonUp() {}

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
      ToggleToolWindow(memoWindow_);
      break;
    case KeyAction::ToggleHistoryWindow:
      ToggleToolWindow(historyWindow_);
      break;
    case KeyAction::ToggleHelpWindow:
      ToggleToolWindow(helpWindow_);
      break;
    case KeyAction::PopupMenu:
      // The popup menu is not part of this build yet.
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

void InstallFontSubstitutes() {
  QFont::insertSubstitution(QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(QString::fromUtf8("\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF"),
                            QStringLiteral("IPAGothic"));
}

}  // namespace jovik
