// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace jovik {

// The end of the session: SIGTERM, SIGHUP and SIGINT (a logout, a kill, Ctrl+C) and the X
// session manager's request to save (Qt's commit-data request) each run `end` once, from the
// event loop, as closing the main window does. A signal that the program was started with
// ignored (nohup, a background job of a script) stays ignored. A signal caught before the
// event loop runs waits for it.
class SessionEnd : public QObject {
 public:
  explicit SessionEnd(std::function<void()> end);
  ~SessionEnd() override;  // the signals' former handling comes back

  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

 private:
  void RunOnce();

  std::function<void()> end_;
  bool hasRun_ = false;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace jovik
