// SPDX-License-Identifier: MIT
#include "core/text_list.h"

#include <stdexcept>

namespace jovik {

void TextList::Append(std::string_view line) {
  if (observer_ != nullptr) observer_->OnAppending(ends_.size());
  text_.append(line);
  ends_.push_back(text_.size());
  if (observer_ != nullptr) observer_->OnAppended();
}

void TextList::Clear() {
  if (observer_ != nullptr) observer_->OnClearing();
  // The buffers keep their room for the next lines.
  text_.clear();
  ends_.clear();
  if (observer_ != nullptr) observer_->OnCleared();
}

std::string_view TextList::at(std::size_t index) const {
  if (index >= ends_.size()) throw std::out_of_range("TextList::at");
  // After "ab", "" and "cde" the ends are 2, 2, 5, so at(2) is 3 characters from offset 2.
  const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
  return std::string_view(text_).substr(begin, ends_[index] - begin);
}

std::vector<std::string> TextList::lines() const {
  std::vector<std::string> all;
  all.reserve(ends_.size());
  for (std::size_t i = 0; i < ends_.size(); ++i) all.emplace_back(at(i));
  return all;
}

}  // namespace jovik
