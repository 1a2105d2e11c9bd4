// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace jovik {

// What a key box shows for a virtual-key code: the number, then in parentheses the character
// whose code page 932 byte is that number ("77 (M)", "112 (p)", "16 (\x10)"). Codes outside
// 0..255, and bytes that are no character by themselves (the lead bytes of two-byte
// characters, and the unassigned 0x80, 0xA0 and 0xFD..0xFF), show empty parentheses.
std::string KeyText(std::int32_t code);

}  // namespace jovik
