#pragma once

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>

namespace jovik {

// A window's outer place in twips: left and top of its frame, width and height with the frame.
struct TwipsPlace {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const TwipsPlace&) const = default;
};

// A top-level window's outer place, settable and readable also while the window is hidden or
// not yet built. The window is put by its client rectangle with the frame margins taken off,
// which lands the frame exactly where asked under a window manager and never drifts over
// repeated hide, show and restart. The margins are asked of the window manager once, just
// before the window is first shown.
class WindowPlace {
 public:
  enum class Sizing { Fixed, Sizable };
  explicit WindowPlace(Sizing sizing) : sizing_(sizing) {}

  // The window this place belongs to, put there at once.
  void Attach(QWidget* window);
  void Set(const TwipsPlace& outer);
  // A shown window reports where it is; a hidden one where it will be shown.
  TwipsPlace Get() const;

  void BeforeShow();
  void BeforeHide();

 private:
  void Apply();
  bool isShown() const;

  Sizing sizing_;
  QPointer<QWidget> window_;
  TwipsPlace place_;
  QMargins margins_;
  bool hasMargins_ = false;
};

}  // namespace jovik
