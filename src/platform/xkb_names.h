// SPDX-License-Identifier: MIT
#pragma once

// The key names of the X server's keymap (<AE01>, <AE13>, <AB11>, ...), which stand for
// places on the keyboard whatever numbers the server gives its keycodes; read with XKB on the
// connection Qt has open, and read again whenever the keymap changes.

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace jovik::x11 {

struct XkbKeyNames {
  // Keycode and name (without angle brackets) of every named key.
  std::vector<std::pair<std::uint32_t, std::string>> keys;
  // Alias and the real name it stands for.
  std::vector<std::pair<std::string, std::string>> aliases;
};

// The names of the core keyboard's keys; none without an X connection or XKB.
std::optional<XkbKeyNames> ReadXkbKeyNames();

// Calls `changed` with the new names after each change of the keymap (setxkbmap, a virtual
// keyboard's own keymap), and once at construction; never without an X connection.
class XkbNamesWatch : public QAbstractNativeEventFilter {
 public:
  using Changed = std::function<void(const XkbKeyNames&)>;
  explicit XkbNamesWatch(Changed changed);
  ~XkbNamesWatch() override;
  XkbNamesWatch(const XkbNamesWatch&) = delete;
  XkbNamesWatch& operator=(const XkbNamesWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void Reread();

  Changed changed_;
  std::uint8_t xkbFirstEvent_ = 0;
  bool installed_ = false;
};

}  // namespace jovik::x11
