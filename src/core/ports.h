// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace jovik {

// What the calculator needs from the desktop; the windows supply real ones, tests fakes.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces whatever the clipboard held with plain text.
  virtual void PutText(const std::string& utf8) = 0;
  // Hands the plain text to take in pieces, in order, until take returns false or the text
  // ends, so a long text need not be held whole; no text is one empty piece. False when the
  // text could not be read in time: the paste then counts as a clipboard without text.
  virtual bool ReadText(const std::function<bool(std::string_view)>& take) = 0;
};

class ErrorBox {
 public:
  virtual ~ErrorBox() = default;
  // Modal: returns once the user has closed the box.
  virtual void ShowError(const std::string& utf8Message) = 0;
};

}  // namespace jovik
