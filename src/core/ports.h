#pragma once

#include <string>

namespace jovik {

// What the calculator needs from the desktop; the windows supply real ones, tests fakes.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces whatever the clipboard held with plain text.
  virtual void PutText(const std::string& utf8) = 0;
  // The clipboard's plain text, "" when it holds none.
  virtual std::string GetText() = 0;
};

class ErrorBox {
 public:
  virtual ~ErrorBox() = default;
  // Modal: returns once the user has closed the box.
  virtual void ShowError(const std::string& utf8Message) = 0;
};

}  // namespace jovik
