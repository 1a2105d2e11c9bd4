#pragma once

#include <QMargins>
#include <QRect>
#include <cstdint>

class QWidget;

namespace jovik {

// A window's outer place in twips: left and top of its frame, width and height with the frame.
struct TwipsPlace {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const TwipsPlace&) const = default;
};

// Sets and reads a top-level window's outer place, also while it is hidden. The window is put
// by its client rectangle with the frame margins taken off, which lands the frame exactly
// where asked under a window manager and never drifts over repeated hide, show and restart.
class WindowPlace {
 public:
  enum class Sizing { Fixed, Sizable };
  WindowPlace(QWidget& window, Sizing sizing) : window_(window), sizing_(sizing) {}

  QWidget& window() const { return window_; }
  void SetFrameMargins(QMargins margins) { margins_ = margins; }
  void Set(const TwipsPlace& outer);
  // A shown window reports where it is; a hidden one where it will be shown.
  TwipsPlace Get() const;

  void BeforeShow();
  void BeforeHide();

 private:
  void Apply();

  QWidget& window_;
  Sizing sizing_;
  TwipsPlace place_;
  QMargins margins_;
};

}  // namespace jovik
