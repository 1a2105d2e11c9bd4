#include "text_list.h"

namespace jovik {

void TextList::Append(std::string line) {
  if (observer_ != nullptr) observer_->OnAppending(lines_.size());
  lines_.push_back(std::move(line));
  if (observer_ != nullptr) observer_->OnAppended();
}

void TextList::Clear() {
  if (observer_ != nullptr) observer_->OnClearing();
  lines_.clear();
  lines_.shrink_to_fit();
  if (observer_ != nullptr) observer_->OnCleared();
}

}  // namespace jovik
