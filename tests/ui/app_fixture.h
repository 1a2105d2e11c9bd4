// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "app/jovik_app.h"

namespace jovik::testing {

// What a test may choose about a start of the program.
struct StartOptions {
  // Read once at start-up, relative to the current directory.
  QString helpPath = QStringLiteral("jvhel.dat");
  // The modal error box; null: the real one.
  ErrorBox* errorBox = nullptr;
  // The user's folders and permissions as the program sees them; by default a home of no
  // folder at all, so no test writes into the real one, and the process's own permissions.
  UserEnvironment environment = {};
  AccessCheck access = SystemAccess;
  // Where a failed save is said; null: standard error.
  SaveFailureNote::Sink notSaved = {};
  // As natively on Wayland: the file's places stay as they are.
  bool leavesPlacesInFile = false;
};

// A test's own application object, started as the program starts it but in a folder of the
// test's own, and the parts of it that tests look at (JovikApp names this class its friend).
// Ending the program is only counted.
class AppFixture {
 public:
  // A fresh, empty folder of its own, removed with the fixture.
  AppFixture() : ownFolder_(std::in_place) {
    if (!ownFolder_->isValid() || !QDir(ownFolder_->path()).isEmpty()) {
      qFatal("no fresh folder for the test: %s", qPrintable(ownFolder_->errorString()));
    }
    folder_ = ownFolder_->path();
  }
  // A folder of the test's, which outlives the fixture.
  explicit AppFixture(QString folder) : folder_(std::move(folder)) {}

  // Builds the application object in the folder and loads it, as the program starts. One
  // started before is destroyed first, so a start reads what the one before wrote.
  void Start(StartOptions options = {}) {
    app_.reset();
    JovikApp::Options o;
    o.endProgram = [this] { ++ends_; };
    o.programDir = QFile::encodeName(folder_);
    o.helpPath = std::move(options.helpPath);
    o.errorBox = options.errorBox;
    o.environment = std::move(options.environment);
    o.access = std::move(options.access);
    o.notSaved = std::move(options.notSaved);
    o.leavesPlacesInFile = options.leavesPlacesInFile;
    app_ = std::make_unique<JovikApp>(std::move(o));
    app_->Load();
  }
  // Destroys the application object; the folder and what it wrote there stay.
  void Stop() { app_.reset(); }

  const QString& folder() const { return folder_; }
  QString FilePath(const QString& name) const { return folder_ + '/' + name; }
  // How often the program asked to end, by either way.
  int ends() const { return ends_; }

  JovikApp& jovik() { return *app_; }
  Calculator& calculator() { return app_->calc_; }
  SettingsValues& settings() { return app_->settings_; }
  Form1& form1() { return app_->form1_; }
  ListWindow& memoWindow() { return app_->memoWindow(); }
  ListWindow& historyWindow() { return app_->historyWindow(); }
  HelpWindow& helpWindow() { return app_->helpWindow(); }
  WindowPlace& mainPlace() { return app_->mainPlace_; }
  WindowPlace& memoPlace() { return app_->memoPlace_; }
  WindowPlace& historyPlace() { return app_->historyPlace_; }
  WindowPlace& helpPlace() { return app_->helpPlace_; }
  SettingsWindow* settingsWindow() { return app_->settingsWindow_; }  // while it exists
  PopupMenu& popupMenu() { return app_->popupMenu_; }
  Dispatcher& dispatcher() { return app_->dispatcher_; }

 private:
  std::optional<QTemporaryDir> ownFolder_;
  QString folder_;
  int ends_ = 0;
  // Destroyed before the folder is removed.
  std::unique_ptr<JovikApp> app_;
};

}  // namespace jovik::testing
