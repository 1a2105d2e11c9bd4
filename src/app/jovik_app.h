// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include "app/saved_files.h"
#include "core/calculator.h"
#include "mainwin/dispatcher.h"
#include "mainwin/form1.h"
#include "mainwin/popup_menu.h"
#include "mainwin/qt_ports.h"
#include "placement/window_place.h"
#include "platform/file_places.h"
#include "platform/process_end.h"
#include "platform/x11_window_manager.h"
#include "settings/settings_file.h"
#include "settings/settings_values.h"
#include "settings/settings_window.h"
#include "tools/help_window.h"
#include "tools/list_window.h"

namespace jovik {

namespace testing {
class AppFixture;
}

// Owns the calculator, the settings values and the windows for the whole run; the windows'
// event handlers end up here, and the dispatcher's commands on the windows.
class JovikApp : public Form1Events, public DispatcherHost {
 public:
  using ProgramEnd = std::function<void()>;

  struct Options {
    // Ends the process at once; tests pass one that only records the call.
    ProgramEnd endProgram = EndProcessNow;
    // The program's folder, as raw bytes; empty: the executable's folder, found again at each
    // save. A folder given here stays where it is.
    QByteArray programDir;
    // Where the files go when the program's folder is not the user's to write, and how the
    // user's permissions are asked (tests put in their own: root may write anything).
    UserEnvironment environment = UserEnvironmentOfProcess();
    AccessCheck access = SystemAccess;
    // Where a failed save is said; null: standard error.
    SaveFailureNote::Sink notSaved;
    // Read once at start-up, relative to the current directory; when it cannot be read, the
    // help file beside the program, then the installed one (see HelpFilePlaces).
    QString helpPath = QStringLiteral("jvhel.dat");
    // The modal error box; tests that must not stop at it pass their own.
    ErrorBox* errorBox = nullptr;
    // The settings file's window places are kept as they are at the close (native Wayland).
    bool leavesPlacesInFile = false;
  };

  JovikApp() : JovikApp(Options{}) {}
  explicit JovikApp(Options options);

  // The main window's load: settings, a fresh start, the modifier flags released.
  void Load();

  ~JovikApp() override;

  // Shows the one settings window, creating it at the centre of the screen when it is gone.
  void ShowSettingsWindow() override;
  void ToggleWindow(ToolWindowId window) override;
  void OpenPopupMenu() override;
  void EndProgram() override;
  void RecallHistory(int row);
  void RecallMemo(int row);
  void HandFocusBack();

  Form1& form1() { return form1_; }

  void OnKeyDown(int virtualKey) override;
  void OnKeyUp(int virtualKey) override;
  void OnRightButtonUp() override;
  void OnUnload() override;

 private:
  // Tests reach the parts through their one fixture (tests/ui/app_fixture.h).
  friend class testing::AppFixture;

  // The tool windows are built the first time they are needed; their places and contents
  // exist from the start.
  ListWindow& memoWindow();     // Form2
  ListWindow& historyWindow();  // Form3
  HelpWindow& helpWindow();     // Form4

  // The order of the members matters: C++ builds them top to bottom and destroys them bottom
  // to top, and each refers only to members above it. The calculator holds the clipboard and
  // the error box; the memo file is named from programDir_; the dispatcher holds the
  // calculator, the settings, the memo file and form1_; the tool windows hold their places
  // and the calculator's lists, so they go before those. Move a member only below what it
  // uses.
  // Empty when the executable's folder could not be found: then nothing is written.
  QByteArray programDir_;
  QtClipboard clipboard_;
  QtErrorBox errorBox_;
  Calculator calc_;
  SettingsValues settings_;
  // Before the windows: the manager's requests for a window may outlive it a little.
  X11WindowManager windowManager_;
  Desktop desktop_{windowManager_};
  WindowPlace mainPlace_{WindowPlace::Sizing::Fixed, desktop_};
  WindowPlace memoPlace_{WindowPlace::Sizing::Sizable, desktop_};
  WindowPlace historyPlace_{WindowPlace::Sizing::Sizable, desktop_};
  WindowPlace helpPlace_{WindowPlace::Sizing::Sizable, desktop_};
  QByteArray helpBytes_;  // read once, at start-up; decoded when the help window is built
  Form1 form1_;
  // frmSet: destroyed when closed and created afresh when shown again.
  QPointer<SettingsWindow> settingsWindow_;
  // Once built, the tool windows last for the whole run; closing one only hides it.
  std::unique_ptr<ListWindow> memoWindow_;
  std::unique_ptr<ListWindow> historyWindow_;
  std::unique_ptr<HelpWindow> helpWindow_;
  SavedFiles files_;  // the settings file and the memo file
  PopupMenu popupMenu_;
  Dispatcher dispatcher_;
  ProgramEnd endProgram_;
  bool leavesPlacesInFile_ = false;
};

}  // namespace jovik
