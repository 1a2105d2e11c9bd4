// SPDX-License-Identifier: MIT
#include "keys/key_text.h"

#include <gtest/gtest.h>

namespace jovik {
namespace {

TEST(KeyTextTest, ShowsTheNumberAndItsCodePageCharacter) {
  const struct {
    std::int32_t code;
    std::string text;
  } cases[] = {
      {77, "77 (M)"},
      {72, "72 (H)"},
      {82, "82 (R)"},
      {75, "75 (K)"},
      {73, "73 (I)"},
      {112, "112 (p)"},
      {96, "96 (`)"},
      {48, "48 (0)"},
      {13, "13 (\r)"},
      {16, "16 (\x10)"},
      {92, "92 (\\)"},
      {126, "126 (~)"},
      {161, "161 (\uFF61)"},
      {177, "177 (\uFF71)"},
      {223, "223 (\uFF9F)"},
      // no character by itself: lead bytes, unassigned bytes, codes beyond a byte
      {129, "129 ()"},
      {224, "224 ()"},
      {128, "128 ()"},
      {160, "160 ()"},
      {253, "253 ()"},
      {255, "255 ()"},
      {256, "256 ()"},
      {-5, "-5 ()"},
      {32767, "32767 ()"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyText(c.code), c.text) << c.code;
  // Kept out of the table for its NUL: the explicit length 5 counts the digit, blank, parenthesis,
  // NUL and closing parenthesis.
  EXPECT_EQ(KeyText(0), std::string("0 (\0)", 5));
}

}  // namespace
}  // namespace jovik
