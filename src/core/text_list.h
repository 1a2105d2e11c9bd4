// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace jovik {

// Told of every change, so a list view can follow without copying the lines.
class TextListObserver {
 public:
  virtual ~TextListObserver() = default;
  virtual void OnAppending(std::size_t index) = 0;
  virtual void OnAppended() = 0;
  virtual void OnClearing() = 0;
  virtual void OnCleared() = 0;
};

// An append-only list of lines that can be emptied: the calculation history and the memos.
// The lines share one buffer, so emptying a full list frees nothing line by line.
class TextList {
 public:
  void Append(std::string_view line);
  void Clear();
  std::size_t size() const { return ends_.size(); }
  bool isEmpty() const { return ends_.empty(); }
  std::string_view at(std::size_t index) const;
  // A copy of every line, oldest first.
  std::vector<std::string> lines() const;
  void SetObserver(TextListObserver* observer) { observer_ = observer; }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
  TextListObserver* observer_ = nullptr;
};

}  // namespace jovik
