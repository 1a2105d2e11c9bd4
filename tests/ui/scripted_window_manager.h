// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/window_manager.h"

namespace jovik::testing {

// How the scripted manager behaves.
struct ManagerScript {
  enum class Answer { AtOnce, Late, Never };
  // What it puts around every window (the sizable tool frame openbox puts).
  QMargins frame{1, 20, 1, 5};
  // Whether it tells the frame of a window not shown yet (i3 does not).
  bool isTellingExtents = true;
  // When a mapped window shows in its frame: at once, `lateMs` after a wait for it began (to a
  // wait that long), or never.
  Answer answer = Answer::AtOnce;
  int lateMs = 300;
  // Where it puts the frame's corner at a window's first map instead of where the window asked.
  std::optional<QPoint> firstMapAt;
  // The screens that exist.
  std::vector<QRect> screens = std::vector<QRect>(1, QRect(0, 0, 1024, 768));
};

// A window manager played from a script, offscreen, one device pixel to a logical pixel: it
// frames a shown window where the window asks its client to stand (or where the script says),
// moves it when asked, and notes every request.
class ScriptedWindowManager : public WindowManager {
 public:
  struct Move {
    QPoint outerTopLeft;
    QSize clientSize;
  };

  explicit ScriptedWindowManager(ManagerScript script = {}) : script_(script) {}

  bool HasNativeFrames() const override { return true; }
  bool PlacesWindows() const override { return true; }
  void SendBufferedRequests() override {}
  QMargins RequestFrameExtents(QWidget*) override {
    ++extentRequests;
    return script_.isTellingExtents ? script_.frame : QMargins();
  }
  std::optional<NativeFrame> ReadFrame(QWidget* window) override {
    if (!window->isVisible()) {
      clients_.erase(window);  // unmapped: framed afresh at the next map
      return std::nullopt;
    }
    if (script_.answer == ManagerScript::Answer::Never) return std::nullopt;
    if (script_.answer == ManagerScript::Answer::Late && !hasWaitedLongEnough_) return std::nullopt;
    return NativeFrame{ClientOf(window), script_.frame};
  }
  // Answers from the event loop, as the X server's events come: at once, late or at the
  // deadline.
  void WhenFramed(QWidget* window, int timeoutMs, QObject* receiver, FrameReport then) override {
    waits.push_back(timeoutMs);
    ++pendingWaits;
    const bool isLate = script_.answer == ManagerScript::Answer::Late;
    const int after = script_.answer == ManagerScript::Answer::AtOnce ? 0
                      : isLate ? std::min(script_.lateMs, timeoutMs)
                               : timeoutMs;
    const QPointer<QWidget> watched = window;
    QTimer::singleShot(after, receiver, [this, watched, then, isLate, timeoutMs] {
      --pendingWaits;
      if (isLate && timeoutMs >= script_.lateMs) hasWaitedLongEnough_ = true;
      if (watched != nullptr) then(ReadFrame(watched));
    });
  }
  void UseClientPositions(QWidget*) override { ++clientPositionRequests; }
  void AllowAnyDeviceSize(QWidget*) override {}
  void MoveFrameTo(QWidget* window, QPoint outerTopLeft, QSize clientSize, int, QObject* receiver,
                   FrameReport then) override {
    moves.push_back({outerTopLeft, clientSize});
    clients_[window] =
        QRect(outerTopLeft + QPoint(script_.frame.left(), script_.frame.top()), clientSize);
    const QPointer<QWidget> moved = window;
    QTimer::singleShot(0, receiver, [this, moved, then] {
      if (moved != nullptr) then(ReadFrame(moved));
    });
  }
  void RequestStackingOrder(QWidget* window, bool isAbove) override {
    stackings.push_back({window, isAbove});
  }
  void MarkSkipTaskbar(QWidget*) override {}
  void DeclineFocus(QWidget*) override {}
  std::vector<QRect> Screens() const override { return script_.screens; }

  // The manager itself puts the window's client at `client` (a maximise, a user's drag), and
  // tells Qt so.
  void PutClient(QWidget* window, const QRect& client) {
    clients_[window] = client;
    window->setGeometry(client);
  }

  int extentRequests = 0;
  int clientPositionRequests = 0;
  std::vector<int> waits;
  int pendingWaits = 0;  // frame waits not answered yet
  std::vector<Move> moves;
  std::vector<std::pair<QWidget*, bool>> stackings;

 private:
  QRect ClientOf(QWidget* window) {
    const auto it = clients_.find(window);
    if (it != clients_.end()) return it->second;
    QRect client = window->geometry();
    if (script_.firstMapAt && !hasMapped_) {
      client.moveTopLeft(*script_.firstMapAt + QPoint(script_.frame.left(), script_.frame.top()));
    }
    hasMapped_ = true;
    return clients_[window] = client;
  }

  ManagerScript script_;
  std::map<QWidget*, QRect> clients_;
  bool hasWaitedLongEnough_ = false;
  bool hasMapped_ = false;
};

}  // namespace jovik::testing
