#pragma once

#include <cstddef>
#include <string>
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
class TextList {
 public:
  void Append(std::string line);
  void Clear();
  std::size_t size() const { return lines_.size(); }
  bool isEmpty() const { return lines_.empty(); }
  const std::string& at(std::size_t index) const { return lines_.at(index); }
  const std::vector<std::string>& lines() const { return lines_; }
  void SetObserver(TextListObserver* observer) { observer_ = observer; }

 private:
  std::vector<std::string> lines_;
  TextListObserver* observer_ = nullptr;
};

}  // namespace jovik
