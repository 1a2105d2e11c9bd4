// SPDX-License-Identifier: MIT
#include "settings/settings_file.h"

#include <errno.h>

#include <array>
#include <limits>
#include <string>

#include "platform/file_io.h"
#include "settings/ini_encoding.h"
#include "settings/ini_text.h"

namespace jovik {
namespace {

// One row per key, in the order both operations handle them.
struct FileKey {
  const char* section;
  const char* key;
  std::int16_t defaultValue;
  std::int16_t SettingsValues::*value;  // a settings value, or an edge of a window's place
  TwipsPlace WindowPlaces::*place;
  std::int32_t TwipsPlace::*edge;
};

// A settings value's default is the one kDefaultSettings holds.
constexpr FileKey Value(const char* section, const char* key, std::int16_t SettingsValues::*value) {
  return {section, key, kDefaultSettings.*value, value, nullptr, nullptr};
}
constexpr FileKey Place(const char* key, std::int16_t def, TwipsPlace WindowPlaces::*place,
                        std::int32_t TwipsPlace::*edge) {
  return {"Jovik", key, def, nullptr, place, edge};
}

constexpr auto kLeft = &TwipsPlace::left;
constexpr auto kTop = &TwipsPlace::top;
constexpr auto kWidth = &TwipsPlace::width;
constexpr auto kHeight = &TwipsPlace::height;

constexpr std::array<FileKey, 21> kKeys = {{
    Value("Jovik", "tsunenitemae", &SettingsValues::tsunenitemae),
    Value("Jovik", "Form_Save", &SettingsValues::Form_Save),
    Place("Main_Left", 0, &WindowPlaces::main, kLeft),
    Place("Main_Top", 0, &WindowPlaces::main, kTop),
    Place("History_Left", 0, &WindowPlaces::memo, kLeft),
    Place("History_Top", 570, &WindowPlaces::memo, kTop),
    Place("History_Width", 1770, &WindowPlaces::memo, kWidth),
    Place("History_Height", 2940, &WindowPlaces::memo, kHeight),
    Place("Keisan_Left", 1770, &WindowPlaces::history, kLeft),
    Place("Keisan_Top", 570, &WindowPlaces::history, kTop),
    Place("Keisan_Width", 2010, &WindowPlaces::history, kWidth),
    Place("Keisan_Height", 2940, &WindowPlaces::history, kHeight),
    Place("JVHel_Left", 3780, &WindowPlaces::help, kLeft),
    Place("JVHel_Top", 0, &WindowPlaces::help, kTop),
    Place("JVHel_Width", 2895, &WindowPlaces::help, kWidth),
    Place("JVHel_Height", 3510, &WindowPlaces::help, kHeight),
    Value("Key", "KeyAddMemo", &SettingsValues::KeyAddMemo),
    Value("Key", "KeyRefMemo", &SettingsValues::KeyRefMemo),
    Value("Key", "KeyViewMemo", &SettingsValues::KeyViewMemo),
    Value("Key", "KeyViewHist", &SettingsValues::KeyViewHist),
    Value("Key", "KeyRefHist", &SettingsValues::KeyRefHist),
}};

// A settings file is a few hundred bytes; one far larger is not ours to read or replace.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

}  // namespace

StoredSettings LoadSettings(const QByteArray& path) {
  // Anything but a regular file of a sane size reads as no file: the defaults apply.
  std::string bytes;
  ReadRegularFile(path.toStdString(), kMaxSettingsBytes, bytes);
  const IniText ini(DecodeIniFile(std::move(bytes)).text);

  StoredSettings stored;
  for (const FileKey& row : kKeys) {
    const std::int32_t read = ReadProfileInt(ini, row.section, row.key, row.defaultValue);
    if (row.value != nullptr) {
      // A 16-bit value; a number the file holds beyond that range takes the key's default.
      const bool fits = read >= std::numeric_limits<std::int16_t>::min() &&
                        read <= std::numeric_limits<std::int16_t>::max();
      stored.values.*row.value = fits ? static_cast<std::int16_t>(read) : row.defaultValue;
    } else {
      stored.places.*row.place.*row.edge = read;
    }
  }
  std::int16_t& temae = stored.values.tsunenitemae;
  temae = temae == -1 ? -1 : 1;
  return stored;
}

int SaveSettings(const QByteArray& path, const StoredSettings& settings, PlacesInFile places) {
  if (path.isEmpty()) return ENOENT;
  std::string bytes;
  // Only a regular file is rewritten. One that cannot be read, or is too large to be ours, is
  // left alone rather than replaced by a file without its other keys; a folder, FIFO or device
  // in its place stays as it is.
  errno = 0;
  const ReadResult read = ReadRegularFile(path.toStdString(), kMaxSettingsBytes, bytes);
  if (read == ReadResult::NotRegular) return EINVAL;
  if (read == ReadResult::TooLarge) return EFBIG;
  if (read == ReadResult::Unreadable) return errno != 0 ? errno : EIO;
  // Written back whole in the encoding it was read in.
  IniFileText file = DecodeIniFile(std::move(bytes));
  IniText ini(std::move(file.text));
  const bool isSavingPlaces =
      settings.values.Form_Save == 1 && places == PlacesInFile::AsFormSaveSays;
  for (const FileKey& row : kKeys) {
    std::int32_t value = 0;
    if (row.value != nullptr) {
      value = settings.values.*row.value;
    } else if (isSavingPlaces) {
      value = settings.places.*row.place.*row.edge;
    } else {
      continue;
    }
    ini.SetValue(row.section, row.key, std::to_string(value));
  }
  // On a failure the file keeps what it had.
  if (ReplaceFile(path.toStdString(), EncodeIniFile(ini.bytes(), file.encoding)) !=
      WriteResult::Failed) {
    return 0;
  }
  return errno != 0 ? errno : EIO;
}

}  // namespace jovik
