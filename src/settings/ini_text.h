// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jovik {

// The text of an initialization file, read and changed one key at a time. Every line that a
// change does not touch keeps its bytes: unknown sections and keys, comments, blank lines,
// odd spacing, LF or CR LF.
class IniText {
 public:
  IniText() = default;
  explicit IniText(std::string bytes) : bytes_(std::move(bytes)) {}

  // The value of the first matching key in the first matching section, trimmed; section and key
  // names match whatever their letter case.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Replaces an existing key's value in place; a new key goes after the last entry of its
  // section, a new section after the last line.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// An integer text with an optional leading "-" gives that integer; otherwise the integer the
// value starts with (12.5 gives 12); a value that starts with no integer, and a missing file,
// section or key, give the default. Beyond 32 bits the value saturates.
std::int32_t ReadProfileInt(const IniText& ini, std::string_view section, std::string_view key,
                            std::int32_t defaultValue);

}  // namespace jovik
