// SPDX-License-Identifier: MIT
#include "settings/ini_text.h"

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"

namespace jovik {
namespace {

// The rows keep bare pointers to string literals, which live as long as the program. A text given
// this way ends at its first NUL, so a file with NUL bytes needs a test of its own with
// std::string.
struct ReadCase {
  const char* name;  // the test's name
  const char* file;
  const char* section;
  const char* key;
  // No row has 42 in its file text, so an expected 42 can only mean that the default came back.
  std::int32_t expected;  // with the default 42
};

class ReadProfileIntTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadProfileIntTest, ReadsAnIntegerOrTheDefault) {
  const IniText ini(GetParam().file);
  // The default is written here and repeated in the table; changing one means changing the other.
  EXPECT_EQ(ReadProfileInt(ini, GetParam().section, GetParam().key, 42), GetParam().expected)
      << GetParam().file;
}

// A value counts by its leading integer: 12.5 and 12abc give 12, while abc, +5, a lone minus and
// an empty value give the default. Numbers beyond 32 bits are clamped, so 99999999999 gives
// 2147483647. The lookup stays in the first matching section: b=3 in a second [Jovik] is not
// found. The lowest value is written as a difference because 2147483648 by itself does not fit an
// int.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadProfileIntTest,
    ::testing::Values(
        ReadCase{"NoFile", "", "Jovik", "a", 42},
        ReadCase{"Positive", "[Jovik]\na=7\n", "Jovik", "a", 7},
        ReadCase{"Negative", "[Jovik]\na=-1\n", "Jovik", "a", -1},
        ReadCase{"OtherSection", "[Jovik]\na=7\n", "Other", "a", 42},
        ReadCase{"OtherKey", "[Jovik]\nb=7\n", "Jovik", "a", 42},
        ReadCase{"NamesInAnyCase", "[jOVIK]\nA=7\n", "Jovik", "a",
                 7},  // names match whatever their case
        ReadCase{"BlanksAroundNamesAndValue", "[ Jovik ]\n  a  =  7  \n", "Jovik", "a", 7},
        ReadCase{"CrLfLineEnds", "[Jovik]\r\na=7\r\n", "Jovik", "a", 7},
        ReadCase{"FractionCut", "[Jovik]\na=12.5\n", "Jovik", "a", 12},
        ReadCase{"TrailingLetters", "[Jovik]\na=12abc\n", "Jovik", "a", 12},
        ReadCase{"NoNumber", "[Jovik]\na=abc\n", "Jovik", "a", 42},
        ReadCase{"EmptyValue", "[Jovik]\na=\n", "Jovik", "a", 42},
        ReadCase{"SignOnly", "[Jovik]\na=-\n", "Jovik", "a", 42},
        ReadCase{"PlusSign", "[Jovik]\na=+5\n", "Jovik", "a", 42},
        ReadCase{"AboveInt32", "[Jovik]\na=99999999999\n", "Jovik", "a", 2147483647},
        ReadCase{"BelowInt32", "[Jovik]\na=-99999999999999999999\n", "Jovik", "a", -2147483647 - 1},
        ReadCase{"FirstOfDuplicateKeys", "[Jovik]\na=1\na=2\n", "Jovik", "a",
                 1},  // the first of duplicates
        ReadCase{"FirstOfDuplicateSections", "[Jovik]\na=1\n[Jovik]\na=2\nb=3\n", "Jovik", "b", 42},
        ReadCase{"KeyBeforeAnySection", "a=5\n[Jovik]\n", "Jovik", "a", 42},  // before any section
        ReadCase{"CommentedKeys", "[Jovik]\n;a=5\n#a=6\n", "Jovik", "a", 42},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF[Jovik]\na=5\n", "Jovik", "a",
                 5},                                                  // byte-order mark
        ReadCase{"NoFinalLineEnd", "[Jovik]\na=5", "Jovik", "a", 5},  // no final line end
        ReadCase{"BinaryLine", "[Jovik]\n\x01\xff\x7fjunk\na=5\n", "Jovik", "a", 5},
        ReadCase{"UnclosedSection", "[Jovik\na=5\n", "Jovik", "a", 42}),
    testing::CaseName());

// Both texts are complete files, so a row also pins what has to survive the write: comments, blank
// lines, line ends and a byte-order mark.
struct WriteCase {
  const char* name;  // the test's name
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

class SetValueTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(SetValueTest, ChangesOneKeyAndNothingElse) {
  IniText ini(GetParam().before);
  ini.SetValue(GetParam().section, GetParam().key, GetParam().value);
  // Comparing all bytes, rather than reading the key back, is what catches a change elsewhere in
  // the text.
  EXPECT_EQ(ini.bytes(), GetParam().after);
}

// Added lines take over the line end already in use; a text without one, empty or just a
// byte-order mark, gets CR LF. Replacing a value drops the blanks around the old one but keeps
// those before the equals sign: "  a = 5 " becomes "  a =1". A new key goes into the first
// matching section even if a later duplicate has that key, which is also where reading looks.
INSTANTIATE_TEST_SUITE_P(
    Files, SetValueTest,
    ::testing::Values(
        WriteCase{"EmptyFile", "", "Jovik", "a", "1", "[Jovik]\r\na=1\r\n"},
        WriteCase{"ReplacesValue", "[Jovik]\na=5\nb=6\n", "Jovik", "a", "1", "[Jovik]\na=1\nb=6\n"},
        WriteCase{"KeyInAnyCaseKeepsItsName", "[Jovik]\r\na=5\r\n", "Jovik", "A", "-1",
                  "[Jovik]\r\na=-1\r\n"},
        WriteCase{"KeepsBlanksBeforeValue", "[Jovik]\n  a = 5 \n", "Jovik", "a", "1",
                  "[Jovik]\n  a =1\n"},
        // a new key after the section's last entry, before blank lines and comments
        WriteCase{"NewKeyBeforeBlankLinesAndComments", "[Jovik]\na=5\n\n; note\n[Key]\nk=1\n",
                  "Jovik", "b", "2", "[Jovik]\na=5\nb=2\n\n; note\n[Key]\nk=1\n"},
        WriteCase{"NewKeyInEmptySection", "[Jovik]\n[Key]\n", "Jovik", "b", "2",
                  "[Jovik]\nb=2\n[Key]\n"},
        WriteCase{"NewKeyNoFinalLineEnd", "[Jovik]\na=5", "Jovik", "b", "2", "[Jovik]\na=5\nb=2"},
        // a new section after the last line
        WriteCase{"NewSection", "[Other]\nx=1\n", "Key", "k", "7", "[Other]\nx=1\n[Key]\nk=7\n"},
        WriteCase{"NewSectionNoFinalLineEnd", "[Other]\nx=1", "Key", "k", "7",
                  "[Other]\nx=1\n[Key]\nk=7\n"},
        WriteCase{"NewSectionCrLf", "[Other]\r\nx=1\r\n", "Key", "k", "7",
                  "[Other]\r\nx=1\r\n[Key]\r\nk=7\r\n"},
        WriteCase{"FirstOfDuplicateKeys", "[Jovik]\na=1\na=2\n", "Jovik", "a", "3",
                  "[Jovik]\na=3\na=2\n"},
        WriteCase{"ByteOrderMarkKept", "\xEF\xBB\xBF[Jovik]\na=5\n", "Jovik", "a", "1",
                  "\xEF\xBB\xBF[Jovik]\na=1\n"},
        WriteCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", "Jovik", "a", "1",
                  "\xEF\xBB\xBF[Jovik]\r\na=1\r\n"},
        WriteCase{"FirstOfDuplicateSections", "[Jovik]\na=5\n[Jovik]\nb=1\n", "Jovik", "b", "2",
                  "[Jovik]\na=5\nb=2\n[Jovik]\nb=1\n"}),
    testing::CaseName());

// The table's tests run under the suite name Files/SetValueTest, so this plain TEST can use the
// same name without the fixture.
TEST(SetValueTest, KeepsVeryLongAndBinaryLines) {
  std::string before = "[Jovik]\n";
  before += std::string(200000, 'x') + "\n";
  // The length is given because the first byte is NUL; without it the string would be empty. The
  // equals sign makes the line look like an entry with a binary name.
  before += std::string("\0\x01\x02\xff=\n", 6);
  before += "a=5\n";
  IniText ini(before);
  ini.SetValue("Jovik", "a", "9");
  std::string expected = before;
  // The text ends in "a=5" and a line feed, so the character at size - 2 is the 5.
  expected.replace(expected.size() - 2, 1, "9");
  EXPECT_EQ(ini.bytes(), expected);
  EXPECT_EQ(ReadProfileInt(ini, "Jovik", "a", 0), 9);
}

TEST(SetValueTest, WrittenValuesReadBack) {
  IniText ini("; mine\n");
  // The first pass adds both sections and keys; the other two have to replace in place, or the
  // text would grow duplicates.
  for (int i = 0; i < 3; ++i) {
    ini.SetValue("Jovik", "tsunenitemae", "-1");
    ini.SetValue("Key", "KeyAddMemo", "65");
  }
  EXPECT_EQ(ini.bytes(), "; mine\n[Jovik]\ntsunenitemae=-1\n[Key]\nKeyAddMemo=65\n");
  EXPECT_EQ(ReadProfileInt(ini, "Jovik", "tsunenitemae", 1), -1);
  EXPECT_EQ(ReadProfileInt(ini, "key", "keyaddmemo", 77), 65);
}

}  // namespace
}  // namespace jovik
