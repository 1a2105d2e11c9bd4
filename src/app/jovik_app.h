#pragma once

#include <functional>

#include "core/calculator.h"
#include "mainwin/form1.h"
#include "mainwin/key_table.h"
#include "mainwin/qt_ports.h"
#include "settings/settings_values.h"

namespace jovik {

// Owns the calculator, the settings values and the windows for the whole run; the windows'
// event handlers end up here.
class JovikApp : public Form1Events {
 public:
  using ProgramEnd = std::function<void()>;

  // endProgram ends the process at once; tests pass one that only records the call.
  explicit JovikApp(ProgramEnd endProgram = EndProcessNow);

  // The main window's load: settings, a fresh start, the modifier flags released.
  void Load();

  void RunKeyAction(KeyDecision decision);
  void StartNew();

  Calculator& calculator() { return calc_; }
  SettingsValues& settings() { return settings_; }
  Form1& form1() { return form1_; }

  void OnKeyDown(int virtualKey) override;
  void OnKeyUp(int virtualKey) override;
  void OnRightButtonUp() override;
  void OnUnload() override;

  static void EndProcessNow();

 private:
  void ShowState() { form1_.Show(calc_.display); }

  QtClipboard clipboard_;
  QtErrorBox errorBox_;
  Calculator calc_;
  SettingsValues settings_;
  Form1 form1_;
  ProgramEnd endProgram_;
};

// Japanese fonts for the face names the windows ask for, so the full-width symbols render.
void InstallFontSubstitutes();

}  // namespace jovik
