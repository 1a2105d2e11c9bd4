// SPDX-License-Identifier: MIT
#include "keys/key_positions.h"

#include <string_view>

#include "keys/virtual_key_codes.h"

namespace jovik {
namespace {

struct Place {
  std::string_view name;
  int virtualKey;
};

// The main block of a Japanese 106/109 keyboard, by XKB key name.
constexpr Place kPlaces[] = {
    {"AE01", '1'},
    {"AE02", '2'},
    {"AE03", '3'},
    {"AE04", '4'},
    {"AE05", '5'},
    {"AE06", '6'},
    {"AE07", '7'},
    {"AE08", '8'},
    {"AE09", '9'},
    {"AE10", '0'},
    {"AE11", vk::kMinus},         // - =
    {"AE12", vk::kCaret},         // ^ ~
    {"AE13", vk::kYen},           // yen |
    {"AD11", vk::kAt},            // @ `
    {"AD12", vk::kBracketLeft},   // [ {
    {"AC10", vk::kSemicolon},     // ; +
    {"AC11", vk::kColon},         // : *
    {"BKSL", vk::kBracketRight},  // ] }
    {"AC12", vk::kBracketRight},  // the same key where a keymap names it so
    {"AB08", vk::kComma},         // , <
    {"AB09", vk::kPeriod},        // . >
    {"AB10", vk::kSlash},         // / ?
    {"AB11", vk::kBackslash},     // \ _ (ro)
};

int VirtualKeyOfName(std::string_view name) {
  for (const Place& p : kPlaces) {
    if (p.name == name) return p.virtualKey;
  }
  return 0;
}

}  // namespace

KeyPositions::KeyPositions(const std::vector<KeyName>& names,
                           const std::vector<KeyAlias>& aliases) {
  for (const KeyName& key : names) {
    if (key.keycode >= virtualKeys_.size()) continue;
    int virtualKey = VirtualKeyOfName(key.name);
    // A keymap may give a key a name of its own and the position's name only as an alias.
    for (const KeyAlias& a : aliases) {
      if (virtualKey != 0) break;
      if (a.real == key.name) virtualKey = VirtualKeyOfName(a.alias);
    }
    virtualKeys_[key.keycode] = static_cast<std::uint8_t>(virtualKey);
  }
}

int KeyPositions::VirtualKeyAt(std::uint32_t keycode) const {
  return keycode < virtualKeys_.size() ? virtualKeys_[keycode] : 0;
}

}  // namespace jovik
