// SPDX-License-Identifier: MIT
#include "settings/ini_text.h"

#include <cstdint>
#include <vector>

namespace jovik {
namespace {

struct Line {
  std::size_t begin;  // first byte
  std::size_t end;    // end of the content, before CR LF or LF
  std::size_t next;   // first byte of the next line
};

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::vector<Line> SplitLines(const std::string& bytes) {
  std::vector<Line> lines;
  // A byte-order mark belongs to no line, so the first section is still found.
  std::size_t pos = bytes.compare(0, kBom.size(), kBom) == 0 ? kBom.size() : 0;
  while (pos < bytes.size()) {
    const std::size_t lf = bytes.find('\n', pos);
    if (lf == std::string::npos) {
      lines.push_back({pos, bytes.size(), bytes.size()});
      break;
    }
    const std::size_t end = lf > pos && bytes[lf - 1] == '\r' ? lf - 1 : lf;
    lines.push_back({pos, end, lf + 1});
    pos = lf + 1;
  }
  return lines;
}

// The section named on a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view content) {
  const std::string_view t = Trim(content);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  const std::size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

// The key of a "key=value" line; comments and lines without "=" have none.
std::optional<std::string_view> KeyOf(std::string_view content) {
  const std::string_view t = Trim(content);
  if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return std::nullopt;
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return Trim(t.substr(0, eq));
}

struct Found {
  bool hasSection = false;
  std::size_t sectionLine = 0;
  std::size_t lastEntryLine = 0;  // the header when the section holds no entry
  std::optional<std::size_t> keyLine;
};

Found Find(const std::string& bytes, const std::vector<Line>& lines, std::string_view section,
           std::string_view key) {
  Found found;
  bool isInside = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view content(bytes.data() + lines[i].begin, lines[i].end - lines[i].begin);
    if (const auto name = SectionOf(content)) {
      if (found.hasSection) {
        if (isInside) isInside = false;
        continue;  // a later section of the same name is not read, as on Windows
      }
      isInside = SameName(*name, section);
      if (isInside) {
        found.hasSection = true;
        found.sectionLine = i;
        found.lastEntryLine = i;
      }
      continue;
    }
    if (!isInside) continue;
    if (const auto k = KeyOf(content)) {
      found.lastEntryLine = i;
      if (!found.keyLine && SameName(*k, key)) found.keyLine = i;
    }
  }
  return found;
}

std::string_view LineEndOf(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    if (line.next > line.end) return line.next - line.end == 2 ? "\r\n" : "\n";
  }
  return "\r\n";  // a new file is written the Windows way
}

}  // namespace

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
  const std::vector<Line> lines = SplitLines(bytes_);
  const Found found = Find(bytes_, lines, section, key);
  if (!found.keyLine) return std::nullopt;
  const Line& line = lines[*found.keyLine];
  const std::string_view content(bytes_.data() + line.begin, line.end - line.begin);
  return std::string(Trim(content.substr(content.find('=') + 1)));
}

void IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::vector<Line> lines = SplitLines(bytes_);
  const Found found = Find(bytes_, lines, section, key);
  const std::string eol(LineEndOf(lines));
  if (found.keyLine) {
    const Line& line = lines[*found.keyLine];
    const std::size_t eq = bytes_.find('=', line.begin);
    bytes_.replace(eq + 1, line.end - eq - 1, value);
    return;
  }
  std::string entry(key);
  entry += '=';
  entry += value;
  if (found.hasSection) {
    const Line& after = lines[found.lastEntryLine];
    if (after.next == after.end) {  // the last line has no line end yet
      bytes_.insert(after.end, eol + entry);
    } else {
      bytes_.insert(after.next, entry + eol);
    }
    return;
  }
  // A last line without its line end gets one; a file holding only a byte-order mark has none.
  const std::size_t firstLine = lines.empty() ? bytes_.size() : lines.front().begin;
  if (bytes_.size() > firstLine && bytes_.back() != '\n') bytes_ += eol;
  bytes_ += '[';
  bytes_ += section;
  bytes_ += ']';
  bytes_ += eol;
  bytes_ += entry;
  bytes_ += eol;
}

std::int32_t ReadProfileInt(const IniText& ini, std::string_view section, std::string_view key,
                            std::int32_t defaultValue) {
  const std::optional<std::string> value = ini.Value(section, key);
  if (!value) return defaultValue;
  std::size_t i = 0;
  const bool isNegative = !value->empty() && (*value)[0] == '-';
  if (isNegative) ++i;
  if (i >= value->size() || (*value)[i] < '0' || (*value)[i] > '9') return defaultValue;
  std::int64_t n = 0;
  for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9'; ++i) {
    n = n * 10 + ((*value)[i] - '0');
    if (n > INT64_C(1) << 32) n = INT64_C(1) << 32;  // saturate below
  }
  if (isNegative) n = -n;
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(n);
}

}  // namespace jovik
