// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace jovik {

// An XKB key name as the server's keymap gives it, without the angle brackets: "AE01" for the
// key where 1 sits, "AE13" for the yen key, "AB11" for the ro key. Names stand for positions on
// the keyboard, whatever the keycode numbering of the server.
struct KeyName {
  std::uint32_t keycode = 0;
  std::string name;
};

// Another name for a key: the keymap's alias ("AC12") of a real name ("BKSL").
struct KeyAlias {
  std::string alias;
  std::string real;
};

// The virtual keys of the main block's digits and punctuation keys, by X keycode, found from
// the keymap's key names. Keycodes without a name, or with a name that is not one of these
// positions (<HOME>, <K1> of a virtual keyboard), have none.
class KeyPositions {
 public:
  // No names known: every key is taken by its symbol.
  KeyPositions() = default;
  explicit KeyPositions(const std::vector<KeyName>& names,
                        const std::vector<KeyAlias>& aliases = {});

  // The virtual key of the key at that place on a Japanese keyboard, or 0.
  int VirtualKeyAt(std::uint32_t keycode) const;

 private:
  std::array<std::uint8_t, 256> virtualKeys_{};
};

}  // namespace jovik
