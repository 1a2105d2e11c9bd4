// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace jovik {

// The encoding a settings file was saved in: 8-bit bytes as the reader takes them, or UTF-16
// told by its byte-order mark, as Windows editors save it.
struct IniEncoding {
  enum class Kind { Bytes, Utf16Le, Utf16Be };
  Kind kind = Kind::Bytes;
  std::string oddByte;  // a UTF-16 file's last byte when its length is odd, put back as it was
};

struct IniFileText {
  std::string text;  // what IniText reads and changes
  IniEncoding encoding;
};

// The 8-bit text of a settings file's bytes. UTF-16 becomes UTF-8, its byte-order mark the
// UTF-8 mark (which the reader skips); a surrogate without its pair becomes three bytes of its
// own, so every UTF-16 file comes back unchanged from EncodeIniFile. Other bytes stay as they
// are, a UTF-8 mark included.
IniFileText DecodeIniFile(std::string fileBytes);

// The bytes to write for the text, whole in the encoding the file was read in.
std::string EncodeIniFile(const std::string& text, const IniEncoding& encoding);

}  // namespace jovik
