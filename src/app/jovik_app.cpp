// SPDX-License-Identifier: MIT
#include "app/jovik_app.h"

#include <QCursor>
#include <cstdio>

#include "mainwin/main_show.h"
#include "platform/program_folder.h"
#include "tools/help_file.h"

namespace jovik {

namespace {

QByteArray FolderOrSay(QByteArray folder) {
  if (folder.isEmpty()) folder = ProgramFolder();
  if (folder.isEmpty()) {
    std::fputs("jovik: the program's folder is not known; settings and memos are not saved\n",
               stderr);
  }
  return folder;
}

std::string Raw(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The files' places, decided here once; the executable's own folder is found again at each
// save, so a folder renamed or moved while the program runs still gets them.
SavedFiles FilesOf(const QByteArray& folder, const JovikApp::Options& options) {
  FilePlaces::FolderFinder findAgain;
  if (options.programDir.isEmpty()) findAgain = [] { return Raw(ProgramFolder()); };
  FilePlaces places(Raw(folder), std::move(findAgain), options.environment, options.access);
  return SavedFiles(std::move(places), !folder.isEmpty(),
                    options.notSaved ? SaveFailureNote(options.notSaved) : SaveFailureNote());
}

}  // namespace

JovikApp::JovikApp(Options options)
    : programDir_(FolderOrSay(options.programDir)),
      calc_(clipboard_, options.errorBox != nullptr ? *options.errorBox : errorBox_),
      // A missing, unreadable or oversized help file leaves the help empty, without a word.
      helpBytes_(
          ReadFirstHelpFile(HelpFilePlaces(options.helpPath, programDir_)).value_or(QByteArray())),
      form1_(*this),
      files_(FilesOf(programDir_, options)),
      popupMenu_([this](Command command) { dispatcher_.Run({command}); }),
      dispatcher_(calc_, settings_, files_, form1_, *this),
      endProgram_(std::move(options.endProgram)),
      // Where no window can be placed, a place read back is not the one the user left it at.
      leavesPlacesInFile_(options.leavesPlacesInFile || !windowManager_.PlacesWindows()) {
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
    // Decoded only now, so a start that never shows the help does not pay for the decoder;
    // bytes that do not decode show as replacement characters, the rest as it is.
    helpWindow_ = std::make_unique<HelpWindow>(DecodeHelpText(std::move(helpBytes_)), helpPlace_,
                                               [this] { HandFocusBack(); });
    helpBytes_ = QByteArray();
  }
  return *helpWindow_;
}

JovikApp::~JovikApp() {
  delete settingsWindow_.data();
}

void JovikApp::ShowSettingsWindow() {
  if (settingsWindow_ == nullptr) {
    settingsWindow_ = CreateSettingsWindow(settings_, windowManager_, [this] {
      // Closing it applies the stacking order chosen in it; the window is then destroyed. It
      // goes first: a manager that hands the focus back to the main window raises it then.
      settingsWindow_->hide();
      ApplyStackingOrder(windowManager_, form1_, settings_.tsunenitemae);
    });
  }
  windowManager_.MarkSkipTaskbar(settingsWindow_);
  settingsWindow_->show();
  settingsWindow_->raise();
  settingsWindow_->activateWindow();
}

void JovikApp::Load() {
  // The settings, then the places of the hidden windows, then the main window shown in its
  // stacking order; the windows are placed whatever Form_Save says.
  const StoredSettings stored = LoadSettings(files_.SettingsPathAtStart());
  settings_ = stored.values;
  mainPlace_.Set(stored.places.main);
  memoPlace_.Set(stored.places.memo);
  historyPlace_.Set(stored.places.history);
  helpPlace_.Set(stored.places.help);
  ShowMainWindow(form1_, mainPlace_, settings_.tsunenitemae);
  dispatcher_.Run({Command::StartNew});
  calc_.state.shiftDown = false;
  calc_.state.ctrlDown = false;
}

void JovikApp::RecallHistory(int row) {
  dispatcher_.Run({Command::RecallHistory, row});
}

void JovikApp::RecallMemo(int row) {
  dispatcher_.Run({Command::RecallMemo, row});
}

void JovikApp::HandFocusBack() {
  form1_.activateWindow();
  form1_.setFocus(Qt::ActiveWindowFocusReason);
}

void JovikApp::OnKeyDown(int virtualKey) {
  dispatcher_.KeyDown(virtualKey);
}

void JovikApp::OnKeyUp(int virtualKey) {
  dispatcher_.KeyUp(virtualKey);
}

void JovikApp::OnRightButtonUp() {
  OpenPopupMenu();
}

void JovikApp::OnUnload() {
  // A hidden tool window reports the place it would be shown at.
  const WindowPlaces places{mainPlace_.Get(), memoPlace_.Get(), historyPlace_.Get(),
                            helpPlace_.Get()};
  files_.SaveSettingsFile({settings_, places}, leavesPlacesInFile_ ? PlacesInFile::KeptAsTheyAre
                                                                   : PlacesInFile::AsFormSaveSays);
  files_.FinishMemoSaves();
  endProgram_();
}

void JovikApp::ToggleWindow(ToolWindowId window) {
  switch (window) {
    case ToolWindowId::Memo:
      return ToggleToolWindow(memoWindow());
    case ToolWindowId::History:
      return ToggleToolWindow(historyWindow());
    case ToolWindowId::Help:
      return ToggleToolWindow(helpWindow());
  }
}

void JovikApp::OpenPopupMenu() {
  popupMenu_.ShowAt(QCursor::pos());
}

void JovikApp::EndProgram() {
  // Memo saves asked for earlier but kept while the file was locked are not dropped.
  files_.FinishMemoSaves();
  endProgram_();  // no settings written, no window's close handling
}

}  // namespace jovik
