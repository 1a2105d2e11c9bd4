#include "settings/window_place.h"

#include <QWidget>
#include <QWindow>

#include "mainwin/twips.h"

namespace jovik {

void WindowPlace::Set(const TwipsPlace& outer) {
  place_ = outer;
  Apply();
}

TwipsPlace WindowPlace::Get() const {
  if (!window_.isVisible() || window_.windowHandle() == nullptr) return place_;
  const QRect frame = window_.windowHandle()->frameGeometry();
  return {TwipsOf(frame.x()), TwipsOf(frame.y()), TwipsOf(frame.width()), TwipsOf(frame.height())};
}

void WindowPlace::BeforeShow() {
  Apply();
}

void WindowPlace::BeforeHide() {
  if (!window_.isVisible() || window_.windowHandle() == nullptr) return;
  place_ = Get();
  margins_ = window_.windowHandle()->frameMargins();
}

void WindowPlace::Apply() {
  const QPoint client(PixelsOf(place_.left) + margins_.left(),
                      PixelsOf(place_.top) + margins_.top());
  if (sizing_ == Sizing::Fixed) {
    window_.setGeometry(QRect(client, window_.size()));
    return;
  }
  const int width = PixelsOf(place_.width) - margins_.left() - margins_.right();
  const int height = PixelsOf(place_.height) - margins_.top() - margins_.bottom();
  window_.setGeometry(QRect(client, QSize(std::max(1, width), std::max(1, height))));
}

}  // namespace jovik
