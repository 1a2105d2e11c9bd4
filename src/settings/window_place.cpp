#include "settings/window_place.h"

#include <QWindow>
#include <array>

#include "mainwin/twips.h"
#include "platform/x11_ewmh.h"
#include "settings/normal_frame.h"

namespace jovik {

void WindowPlace::Attach(QWidget* window) {
  window_ = window;
  Apply();
}

void WindowPlace::Set(const TwipsPlace& outer) {
  place_ = outer;
  Apply();
}

bool WindowPlace::isShown() const {
  return window_ != nullptr && window_->isVisible() && window_->windowHandle() != nullptr;
}

TwipsPlace WindowPlace::Get() const {
  if (!isShown()) return place_;
  QRect frame = window_->windowHandle()->frameGeometry();
  // A maximised or minimised window reports the place it returns to.
  if (const auto normal = NormalFrameOf(*window_, margins_)) frame = *normal;
  return {TwipsOf(frame.x()), TwipsOf(frame.y()), TwipsOf(frame.width()), TwipsOf(frame.height())};
}

void WindowPlace::BeforeShow() {
  if (window_ == nullptr || window_->isVisible()) return;
  if (!hasMargins_) {
    QWidget* const windows[] = {window_.data()};
    margins_ = RequestFrameExtents(windows).front();
    hasMargins_ = true;
  }
  Apply();
}

void WindowPlace::BeforeHide() {
  if (!isShown()) return;
  place_ = Get();
  margins_ = NormalMarginsOf(*window_, margins_);  // not a maximised frame's
}

void WindowPlace::Apply() {
  if (window_ == nullptr) return;
  const QPoint client(PixelsOf(place_.left) + margins_.left(),
                      PixelsOf(place_.top) + margins_.top());
  if (sizing_ == Sizing::Fixed) {
    window_->setGeometry(QRect(client, window_->size()));
    return;
  }
  const int width = PixelsOf(place_.width) - margins_.left() - margins_.right();
  const int height = PixelsOf(place_.height) - margins_.top() - margins_.bottom();
  window_->setGeometry(QRect(client, QSize(std::max(1, width), std::max(1, height))));
}

}  // namespace jovik
