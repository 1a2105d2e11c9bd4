// SPDX-License-Identifier: MIT
// An initialization file's bytes, changed by one SetValue and read back.
//
// Layout: with 8 bytes or more, the last 8 choose what is written and the rest is the file:
// section, key, "other" (a key and a section that must read the same before and after), value,
// then a little-endian int32. A value byte below twice the table's size picks a text from it,
// any other writes the int32's decimal text. Shorter inputs are all file and write the first
// names of the tables.
//
// The checks look at the file as lines, written apart from the reader: the new text must be
// the old one with one line replaced, or one line inserted, or a section appended. The file is
// read as the program reads it (UTF-16 with its byte-order mark as its UTF-8 text); unchanged
// it must encode back to its own bytes, and what is written must read back as the new text.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_encoding.h"
#include "settings/ini_text.h"

namespace {

constexpr std::string_view kSections[] = {"Jovik", "jovik", "JOVIK",       "Key",
                                          "KEY",   "key",   "New Section", "x"};
constexpr std::string_view kKeys[] = {"tsunenitemae", "TSUNENITEMAE", "TsuneNiTemae", "Form_Save",
                                      "Main_Left",    "main_left",    "MAIN_LEFT",    "Main Left",
                                      "KeyAddMemo",   "keyaddmemo",   "Key",          "a b"};
// What the program writes, and texts that only a hand-edited file holds.
constexpr std::string_view kValues[] = {
    "1",          "-1",          "0",          "77",           "1770",    "-32768", "32767",
    "2147483647", "-2147483648", "4294967296", "-99999999999", "12.5",    "-",      "abc",
    "",           "  7  ",       "\t-3",       "a=b",          "[Jovik]", ";x",     "x\ry",
    "0012",       "-0"};

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Bytes as a C string literal would show them, so the report shows blanks, CRs and junk too.
std::string Shown(std::string_view s) {
  std::string out;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (b < 0x20 || b >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

[[noreturn]] void Fail(const char* what, const std::string& before, const std::string& after) {
  std::fprintf(stderr,
               "property broken: %s\n--- before (%zu bytes)\n%s\n--- after (%zu bytes)\n%s\n", what,
               before.size(), Shown(before).c_str(), after.size(), Shown(after).c_str());
  __builtin_trap();
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// A line with its line end ("\n", "\r\n", or none for a last line without one).
struct Line {
  std::string_view content;
  std::string_view end;
  std::string Whole() const { return std::string(content) + std::string(end); }
};

std::vector<Line> LinesOf(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos) {
      lines.push_back({text, {}});
      break;
    }
    const std::size_t cut = lf > 0 && text[lf - 1] == '\r' ? lf - 1 : lf;
    lines.push_back({text.substr(0, cut), text.substr(cut, lf + 1 - cut)});
    text.remove_prefix(lf + 1);
  }
  return lines;
}

bool SameLine(const Line& a, const Line& b) {
  return a.content == b.content && a.end == b.end;
}

// The line end a new line must take: the file's own when all its lines agree, else either.
std::optional<std::string_view> FileLineEnd(const std::vector<Line>& lines) {
  bool hasLf = false;
  bool hasCrLf = false;
  for (const Line& line : lines) {
    hasLf |= line.end == "\n";
    hasCrLf |= line.end == "\r\n";
  }
  if (hasLf == hasCrLf) return std::nullopt;
  return hasLf ? "\n" : "\r\n";
}

bool IsLineEnd(std::string_view end, const std::optional<std::string_view>& wanted) {
  if (end != "\n" && end != "\r\n") return false;
  return !wanted || end == *wanted;
}

// A last line without a line end that got one and is otherwise the same bytes. A CR it ended
// with may now belong to a CR LF, so the bytes are compared, not the contents.
bool GotLineEnd(const Line& before, const Line& after,
                const std::optional<std::string_view>& wanted) {
  if (!before.end.empty()) return false;
  const std::string whole = after.Whole();
  if (whole.compare(0, before.content.size(), before.content) != 0) return false;
  return IsLineEnd(std::string_view(whole).substr(before.content.size()), wanted);
}

// Only files whose CRs all stand before an LF are read here; elsewhere where a stray CR
// counts as a blank is the reader's own affair, and the position checks are left out.
bool IsPlain(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    if (line.content.find('\r') != std::string_view::npos) return false;
  }
  return true;
}

std::optional<std::string_view> HeaderName(std::string_view content) {
  const std::string_view t = TrimBlanks(content);
  if (t.empty() || t.front() != '[') return std::nullopt;
  const std::size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(t.substr(1, close - 1));
}

// The key of an entry line; comment lines (";" or "#") hold none.
std::optional<std::string_view> EntryKey(std::string_view content) {
  const std::string_view t = TrimBlanks(content);
  if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return std::nullopt;
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return TrimBlanks(t.substr(0, eq));
}

// Where a write of section/key must land in a plain file.
struct Target {
  std::optional<std::size_t> header;   // the first header of the section
  std::optional<std::size_t> keyLine;  // the key's first entry in that section
  std::size_t insertAt = 0;            // the line a new entry goes before
};

Target TargetOf(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Target t;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (HeaderName(lines[i].content)) {
      if (t.header) break;  // the first section of the name ends here
      if (EqualNoCase(*HeaderName(lines[i].content), section)) {
        t.header = i;
        t.insertAt = i + 1;
      }
      continue;
    }
    if (!t.header) continue;
    if (const auto k = EntryKey(lines[i].content)) {
      t.insertAt = i + 1;
      if (!t.keyLine && EqualNoCase(*k, key)) t.keyLine = i;
    }
  }
  return t;
}

// What ReadProfileInt must make of a value text: its leading integer, saturated to 32 bits.
std::int32_t ExpectedInt(const std::optional<std::string>& value, std::int32_t defaultValue) {
  if (!value) return defaultValue;
  std::string_view s = *value;
  const bool isNegative = !s.empty() && s.front() == '-';
  if (isNegative) s.remove_prefix(1);
  if (s.empty() || s.front() < '0' || s.front() > '9') return defaultValue;
  long double n = 0;
  for (std::size_t i = 0; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    n = n * 10 + (s[i] - '0');
    if (n > 1e12L) n = 1e12L;
  }
  if (isNegative) n = -n;
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(n);
}

void CheckReadInt(const jovik::IniText& ini, std::string_view section, std::string_view key,
                  const std::string& text) {
  constexpr std::int32_t kDefault = 424242;
  const std::int32_t got = jovik::ReadProfileInt(ini, section, key, kDefault);
  if (got != ExpectedInt(ini.Value(section, key), kDefault)) {
    std::fprintf(stderr, "ReadProfileInt [%s] %s gave %d\n", std::string(section).c_str(),
                 std::string(key).c_str(), got);
    Fail("ReadProfileInt is not the value's leading integer", text, text);
  }
}

void CheckValueShape(const std::optional<std::string>& v, const std::string& text) {
  if (!v) return;
  if (!v->empty() && (IsBlank(v->front()) || IsBlank(v->back())))
    Fail("Value is not trimmed", text, text);
  if (v->find('\n') != std::string::npos) Fail("Value reaches into the next line", text, text);
}

// The new text must be the old one with one change, and the change where the write belongs.
void CheckLines(const std::string& oldText, const std::string& newText, std::string_view section,
                std::string_view key, std::string_view value, bool keyExisted) {
  std::string_view o = oldText;
  std::string_view n = newText;
  const bool hasBom = o.substr(0, 3) == kBom;
  if (hasBom != (n.substr(0, 3) == kBom)) Fail("the byte-order mark changed", oldText, newText);
  if (hasBom) o.remove_prefix(3), n.remove_prefix(3);
  const std::vector<Line> ol = LinesOf(o);
  const std::vector<Line> nl = LinesOf(n);
  const std::optional<std::string_view> eol = FileLineEnd(ol);
  const std::string entry = std::string(key) + "=" + std::string(value);

  std::size_t same = 0;  // lines equal from the start
  while (same < ol.size() && same < nl.size() && SameLine(ol[same], nl[same])) ++same;

  // Which kind of change happened, and where: the replaced line, or the line a new one precedes.
  enum { kReplaced, kInserted, kAppended } kind;
  std::size_t at = same;

  if (nl.size() == ol.size()) {
    kind = kReplaced;
    if (same == ol.size()) {
      if (!keyExisted) Fail("nothing changed, yet the key was missing", oldText, newText);
      return;  // the same value written again
    }
    for (std::size_t i = same + 1; i < ol.size(); ++i) {
      if (!SameLine(ol[i], nl[i])) Fail("more than one line changed", oldText, newText);
    }
    const std::size_t eq = ol[at].content.find('=');
    if (eq == std::string_view::npos) Fail("a line without \"=\" was replaced", oldText, newText);
    const std::string wanted = std::string(ol[at].content.substr(0, eq + 1)) + std::string(value);
    if (nl[at].content != wanted || nl[at].end != ol[at].end)
      Fail("the replaced line is not its old key part with the new value", oldText, newText);
  } else if (nl.size() == ol.size() + 1) {
    kind = kInserted;
    if (same + 1 == ol.size() && GotLineEnd(ol[same], nl[same], eol)) {
      // The last line got a line end, and the new entry, now last, has none.
      at = ol.size();
      if (nl[at].content != entry || !nl[at].end.empty())
        Fail("the line added after the last line is not key=value", oldText, newText);
    } else {
      if (nl[at].content != entry || !IsLineEnd(nl[at].end, eol))
        Fail("the inserted line is not key=value with the file's line end", oldText, newText);
      for (std::size_t i = at; i < ol.size(); ++i) {
        if (!SameLine(ol[i], nl[i + 1]))
          Fail("lines after the inserted one changed", oldText, newText);
      }
    }
  } else if (nl.size() == ol.size() + 2) {
    kind = kAppended;
    at = ol.size();
    if (!ol.empty() && same + 1 == ol.size() && GotLineEnd(ol.back(), nl[same], eol)) {
      same = ol.size();  // the old last line only got its line end
    }
    if (same != ol.size())
      Fail("the old lines are not all kept before a new section", oldText, newText);
    const std::string header = "[" + std::string(section) + "]";
    if (nl[at].content != header || !IsLineEnd(nl[at].end, eol) || nl[at + 1].content != entry ||
        !IsLineEnd(nl[at + 1].end, eol))
      Fail("the appended section is not [section] and key=value", oldText, newText);
  } else {
    Fail("the line count changed by more than a new section", oldText, newText);
  }

  if (keyExisted != (kind == kReplaced)) {
    Fail(keyExisted ? "an existing key got a new line" : "a missing key replaced a line", oldText,
         newText);
  }
  if (!IsPlain(ol)) return;
  const Target t = TargetOf(ol, section, key);
  switch (kind) {
    case kReplaced:
      if (!t.keyLine || *t.keyLine != at)
        Fail("the replaced line is not the key's first entry in its first section", oldText,
             newText);
      break;
    case kInserted:
      if (!t.header || t.keyLine || t.insertAt != at)
        Fail("the new key is not right after the last entry of its section", oldText, newText);
      break;
    case kAppended:
      if (t.header) Fail("a new section was added although the section exists", oldText, newText);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t choice[8] = {};
  std::size_t fileSize = size;
  if (size >= sizeof choice) {
    fileSize = size - sizeof choice;
    std::memcpy(choice, data + fileSize, sizeof choice);
  }
  const std::string fileBytes(reinterpret_cast<const char*>(data), fileSize);
  const jovik::IniFileText file = jovik::DecodeIniFile(fileBytes);
  if (jovik::EncodeIniFile(file.text, file.encoding) != fileBytes)
    Fail("a file read and written unchanged came back different", fileBytes,
         jovik::EncodeIniFile(file.text, file.encoding));
  const std::string& oldText = file.text;

  constexpr std::size_t nSections = std::size(kSections);
  constexpr std::size_t nKeys = std::size(kKeys);
  constexpr std::size_t nValues = std::size(kValues);
  const std::string_view section = kSections[choice[0] % nSections];
  const std::string_view key = kKeys[choice[1] % nKeys];
  const std::string_view otherKey = kKeys[choice[2] % nKeys];
  const std::string_view otherSection = kSections[(choice[2] / nKeys) % nSections];
  std::string value;
  bool isInteger = false;
  std::int32_t number = 0;
  if (choice[3] < 2 * nValues) {
    value = kValues[choice[3] % nValues];
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    isInteger = error == std::errc() && end == value.data() + value.size();
  } else {
    std::memcpy(&number, choice + 4, sizeof number);
    value = std::to_string(number);
    isInteger = true;
  }

  jovik::IniText ini(oldText);
  CheckValueShape(ini.Value(section, key), oldText);
  CheckReadInt(ini, section, key, oldText);
  CheckReadInt(ini, section, otherKey, oldText);
  const bool keyExisted = ini.Value(section, key).has_value();

  // Names that the write must not touch, read before it.
  struct Other {
    std::string_view section, key;
    std::optional<std::string> value;
  };
  std::vector<Other> others;
  const auto addOther = [&](std::string_view s, std::string_view k) {
    if (EqualNoCase(s, section) && EqualNoCase(k, key)) return;
    others.push_back({s, k, ini.Value(s, k)});
  };
  addOther(section, otherKey);
  addOther(otherSection, key);
  addOther(otherSection, otherKey);

  ini.SetValue(section, key, value);
  const std::string newText = ini.bytes();

  const std::optional<std::string> back = ini.Value(section, key);
  CheckValueShape(back, newText);
  if (value.find_first_of("\r\n") == std::string::npos) {
    if (back != std::string(TrimBlanks(value)))
      Fail("Value does not read back what was written", oldText, newText);
  }
  if (isInteger && jovik::ReadProfileInt(ini, section, key, number == 0 ? 1 : 0) != number)
    Fail("ReadProfileInt does not read back the written integer", oldText, newText);
  CheckReadInt(ini, section, key, newText);

  for (const Other& other : others) {
    if (ini.Value(other.section, other.key) != other.value)
      Fail("the write changed another key's value", oldText, newText);
  }

  CheckLines(oldText, newText, section, key, value, keyExisted);

  const std::string written = jovik::EncodeIniFile(newText, file.encoding);
  const jovik::IniFileText reread = jovik::DecodeIniFile(written);
  if (reread.text != newText || reread.encoding.kind != file.encoding.kind)
    Fail("the written file does not read back as the text written", newText, reread.text);

  ini.SetValue(section, key, value);
  if (ini.bytes() != newText)
    Fail("writing the same value again changed the file", newText, ini.bytes());
  return 0;
}
