// SPDX-License-Identifier: MIT
#include "platform/session_end.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <array>

namespace jovik {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

// The self-pipe: the handler only writes a byte into it, which is all a signal handler may
// safely do; the event loop reads it and does the rest.
// One SessionEnd at a time owns them.
int pipeRead = -1;
volatile sig_atomic_t pipeWrite = -1;
struct sigaction formerActions[kSignals.size()];
bool isCaught[kSignals.size()] = {};

extern "C" void OnEndSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe already holds a wake-up; nothing is lost when this byte is not written.
  if (pipeWrite >= 0) (void)!::write(pipeWrite, &byte, 1);
  errno = savedErrno;
}

}  // namespace

SessionEnd::SessionEnd(std::function<void()> end) : end_(std::move(end)) {
  int fds[2] = {-1, -1};
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    pipeRead = fds[0];
    pipeWrite = fds[1];
    notifier_ = new QSocketNotifier(pipeRead, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
      char bytes[64];
      while (::read(pipeRead, bytes, sizeof bytes) > 0) {
      }
      RunOnce();
    });
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      struct sigaction former {};
      if (::sigaction(kSignals[i], nullptr, &former) != 0) continue;
      if (former.sa_handler == SIG_IGN) continue;  // left ignored, as the starter wished
      struct sigaction action {};
      action.sa_handler = OnEndSignal;
      sigemptyset(&action.sa_mask);
      action.sa_flags = SA_RESTART;
      isCaught[i] = ::sigaction(kSignals[i], &action, &formerActions[i]) == 0;
    }
  }
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { RunOnce(); });
  }
}

SessionEnd::~SessionEnd() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (isCaught[i]) ::sigaction(kSignals[i], &formerActions[i], nullptr);
    isCaught[i] = false;
  }
  delete notifier_;
  if (pipeWrite >= 0) {
    const int fd = pipeWrite;
    pipeWrite = -1;
    ::close(fd);
    ::close(pipeRead);
    pipeRead = -1;
  }
}

void SessionEnd::RunOnce() {
  if (hasRun_) return;
  hasRun_ = true;
  end_();
}

}  // namespace jovik
