// SPDX-License-Identifier: MIT
#include "settings/ini_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "settings/ini_text.h"

namespace jovik {
namespace {

enum class Order { Le, Be };

// The bytes of a UTF-16 text in one byte order, each unit as it is (lone surrogates too).
std::string Utf16(std::u16string_view units, Order order, bool withMark = true) {
  std::string bytes;
  if (withMark) bytes = order == Order::Le ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t u : units) {
    const auto high = static_cast<char>(u >> 8);
    const auto low = static_cast<char>(u & 0xFF);
    bytes += order == Order::Le ? low : high;
    bytes += order == Order::Le ? high : low;
  }
  return bytes;
}

struct ChangeCase {
  const char* name;
  const char16_t* before;  // the file's text after its byte-order mark
  const char* section;
  const char* key;
  const char* value;
  const char16_t* after;
};

class Utf16FileTest : public ::testing::TestWithParam<ChangeCase> {};

// Read like any other file and written back whole in its own encoding and byte order.
TEST_P(Utf16FileTest, ChangesOneKeyAndStaysUtf16) {
  for (const Order order : {Order::Le, Order::Be}) {
    SCOPED_TRACE(order == Order::Le ? "little-endian" : "big-endian");
    IniFileText file = DecodeIniFile(Utf16(GetParam().before, order));
    EXPECT_NE(file.encoding.kind, IniEncoding::Kind::Bytes);
    IniText ini(std::move(file.text));
    ini.SetValue(GetParam().section, GetParam().key, GetParam().value);
    EXPECT_EQ(EncodeIniFile(ini.bytes(), file.encoding), Utf16(GetParam().after, order));
    EXPECT_EQ(ReadProfileInt(ini, GetParam().section, GetParam().key, 42),
              std::stoi(GetParam().value));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Utf16FileTest,
    ::testing::Values(
        ChangeCase{"ReplacesAValue", u"[Jovik]\r\ntsunenitemae=1\r\nForm_Save=1\r\n", "Jovik",
                   "tsunenitemae", "-1", u"[Jovik]\r\ntsunenitemae=-1\r\nForm_Save=1\r\n"},
        ChangeCase{"KeepsForeignLines",
                   u"; 設定 ①\r\n[他]\r\n名前=値\r\n[Jovik]\r\nForm_Save=0\r\n", "Jovik",
                   "Form_Save", "1", u"; 設定 ①\r\n[他]\r\n名前=値\r\n[Jovik]\r\nForm_Save=1\r\n"},
        ChangeCase{"AddsASectionInUtf16", u"[Jovik]\r\nForm_Save=1\r\n", "Key", "KeyAddMemo", "65",
                   u"[Jovik]\r\nForm_Save=1\r\n[Key]\r\nKeyAddMemo=65\r\n"},
        ChangeCase{"KeepsLfLineEnds", u"[Jovik]\nMain_Left=0\n", "Jovik", "Main_Top", "300",
                   u"[Jovik]\nMain_Left=0\nMain_Top=300\n"},
        ChangeCase{"OnlyTheMark", u"", "Jovik", "Form_Save", "1", u"[Jovik]\r\nForm_Save=1\r\n"},
        ChangeCase{"KeepsCharactersBeyondTheBmp", u"; 𠮷 😀\r\n[Jovik]\r\na=1\r\n", "Jovik", "a",
                   "2", u"; 𠮷 😀\r\n[Jovik]\r\na=2\r\n"}),
    testing::CaseName());

struct SameCase {
  const char* name;
  std::string bytes;
};

class UnchangedFileTest : public ::testing::TestWithParam<SameCase> {};

// Read and written without a change, every file comes back byte for byte.
TEST_P(UnchangedFileTest, ComesBackAsItWas) {
  const IniFileText file = DecodeIniFile(GetParam().bytes);
  EXPECT_EQ(EncodeIniFile(file.text, file.encoding), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnchangedFileTest,
    ::testing::Values(SameCase{"Utf16LoneHighSurrogate", Utf16(u"a\xD800"
                                                               u"b\r\n",
                                                               Order::Le)},
                      SameCase{"Utf16LoneLowSurrogateAtTheEnd", Utf16(u"[Jovik]\xDC01", Order::Be)},
                      SameCase{"Utf16SurrogatesSwapped", Utf16(u"\xDC00\xD800", Order::Le)},
                      SameCase{"Utf16OddLength", Utf16(u"[Jovik]\r\n", Order::Le) + "\x5B"},
                      SameCase{"Utf16Nul", Utf16(std::u16string_view(u"a\0b", 3), Order::Be)},
                      SameCase{"Utf8WithItsMark", "\xEF\xBB\xBF[Jovik]\r\na=1\r\n"},
                      SameCase{"ShiftJisComment", "; \x90\xdd\x92\xe8\r\n[Jovik]\r\n"},
                      SameCase{"Binary", std::string("\x00\xFF\xFE\x80", 4)}),
    testing::CaseName());

TEST(IniEncodingTest, ReadsTheFirstSectionAfterEachMark) {
  const std::string files[] = {
      Utf16(u"[Jovik]\r\ntsunenitemae=-1\r\n", Order::Le),
      Utf16(u"[Jovik]\r\ntsunenitemae=-1\r\n", Order::Be),
      "\xEF\xBB\xBF[Jovik]\r\ntsunenitemae=-1\r\n",
  };
  for (const std::string& bytes : files) {
    const IniText ini(DecodeIniFile(bytes).text);
    EXPECT_EQ(ReadProfileInt(ini, "Jovik", "tsunenitemae", 1), -1);
  }
}

TEST(IniEncodingTest, UnmarkedUtf16AndUtf8StayBytes) {
  const std::string files[] = {
      Utf16(u"[Jovik]\r\n", Order::Le, false),
      "\xEF\xBB\xBF[Jovik]\r\n",
      "[Jovik]\r\n",
  };
  for (const std::string& bytes : files) {
    const IniFileText file = DecodeIniFile(bytes);
    EXPECT_EQ(file.encoding.kind, IniEncoding::Kind::Bytes);
    EXPECT_EQ(file.text, bytes);
  }
}

}  // namespace
}  // namespace jovik
