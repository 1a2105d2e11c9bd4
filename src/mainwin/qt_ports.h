// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/ports.h"

namespace jovik {

class QtClipboard : public Clipboard {
 public:
  void PutText(const std::string& utf8) override;
  bool ReadText(const std::function<bool(std::string_view)>& take) override;
};

// "Jovik", the message, one OK button, no icon; modal to the program.
class QtErrorBox : public ErrorBox {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  void ShowError(const std::string& utf8Message) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace jovik
