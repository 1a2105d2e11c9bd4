#include "settings/settings_file.h"

#include <errno.h>

#include <QWidget>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "platform/file_io.h"
#include "platform/x11_ewmh.h"
#include "settings/ini_encoding.h"
#include "settings/ini_text.h"

namespace jovik {
namespace {

enum class Window { Main, Memo, History, Help };
enum class Edge { Left, Top, Width, Height };

// One row per key, in the order both operations handle them.
struct FileKey {
  const char* section;
  const char* key;
  std::int16_t defaultValue;
  std::int16_t SettingsValues::*value;  // a settings value, or a window place below
  Window window;
  Edge edge;
};

constexpr FileKey Value(const char* section, const char* key, std::int16_t def,
                        std::int16_t SettingsValues::*value) {
  return {section, key, def, value, Window::Main, Edge::Left};
}
constexpr FileKey Place(const char* key, std::int16_t def, Window window, Edge edge) {
  return {"Jovik", key, def, nullptr, window, edge};
}

constexpr std::array<FileKey, 21> kKeys = {{
    Value("Jovik", "tsunenitemae", 1, &SettingsValues::tsunenitemae),
    Value("Jovik", "Form_Save", 1, &SettingsValues::Form_Save),
    Place("Main_Left", 0, Window::Main, Edge::Left),
    Place("Main_Top", 0, Window::Main, Edge::Top),
    Place("History_Left", 0, Window::Memo, Edge::Left),
    Place("History_Top", 570, Window::Memo, Edge::Top),
    Place("History_Width", 1770, Window::Memo, Edge::Width),
    Place("History_Height", 2940, Window::Memo, Edge::Height),
    Place("Keisan_Left", 1770, Window::History, Edge::Left),
    Place("Keisan_Top", 570, Window::History, Edge::Top),
    Place("Keisan_Width", 2010, Window::History, Edge::Width),
    Place("Keisan_Height", 2940, Window::History, Edge::Height),
    Place("JVHel_Left", 3780, Window::Help, Edge::Left),
    Place("JVHel_Top", 0, Window::Help, Edge::Top),
    Place("JVHel_Width", 2895, Window::Help, Edge::Width),
    Place("JVHel_Height", 3510, Window::Help, Edge::Height),
    Value("Key", "KeyAddMemo", 77, &SettingsValues::KeyAddMemo),
    Value("Key", "KeyRefMemo", 82, &SettingsValues::KeyRefMemo),
    Value("Key", "KeyViewMemo", 72, &SettingsValues::KeyViewMemo),
    Value("Key", "KeyViewHist", 75, &SettingsValues::KeyViewHist),
    Value("Key", "KeyRefHist", 73, &SettingsValues::KeyRefHist),
}};

WindowPlace& PlaceOf(const SettingsTargets& t, Window w) {
  switch (w) {
    case Window::Main:
      return t.main;
    case Window::Memo:
      return t.memo;
    case Window::History:
      return t.history;
    case Window::Help:
      return t.help;
  }
  return t.main;
}

std::int32_t& EdgeOf(TwipsPlace& place, Edge edge) {
  switch (edge) {
    case Edge::Left:
      return place.left;
    case Edge::Top:
      return place.top;
    case Edge::Width:
      return place.width;
    case Edge::Height:
      return place.height;
  }
  return place.left;
}

// A settings file is a few hundred bytes; one far larger is not ours to read or replace.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

}  // namespace

QByteArray FileInFolder(const QByteArray& folder, const char* name) {
  if (folder.isEmpty()) return {};
  // A folder that already ends with the separator (the root) gets no second one.
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QByteArray SettingsPath(const QByteArray& folder) {
  return FileInFolder(folder, "Jovik.ini");
}

void LoadSettings(const QByteArray& path, SettingsTargets targets) {
  // Anything but a regular file of a sane size reads as no file: the defaults apply.
  std::string bytes;
  ReadRegularFile(path.toStdString(), kMaxSettingsBytes, bytes);
  const IniText ini(DecodeIniFile(std::move(bytes)).text);

  std::array<TwipsPlace, 4> places{};
  for (const FileKey& row : kKeys) {
    const std::int32_t read = ReadProfileInt(ini, row.section, row.key, row.defaultValue);
    if (row.value != nullptr) {
      // A 16-bit value; a number the file holds beyond that range takes the key's default.
      const bool fits = read >= std::numeric_limits<std::int16_t>::min() &&
                        read <= std::numeric_limits<std::int16_t>::max();
      targets.values.*row.value = fits ? static_cast<std::int16_t>(read) : row.defaultValue;
    } else {
      EdgeOf(places[static_cast<std::size_t>(row.window)], row.edge) = read;
    }
  }
  std::int16_t& temae = targets.values.tsunenitemae;
  temae = temae == -1 ? -1 : 1;

  for (std::size_t i = 0; i < places.size(); ++i) {
    PlaceOf(targets, static_cast<Window>(i)).Set(places[i]);
  }
  targets.main.BeforeShow();
  ApplyStackingOrder(targets.mainWindow, temae);
  SendBufferedRequests();
  targets.main.AfterFirstPaint();
}

int SaveSettings(const QByteArray& path, const SettingsTargets& targets) {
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
  const bool isSavingPlaces = targets.values.Form_Save == 1 && !targets.leavesPlacesInFile;
  std::array<TwipsPlace, 4> places{};
  for (std::size_t i = 0; i < places.size(); ++i) {
    places[i] = PlaceOf(targets, static_cast<Window>(i)).Get();
  }
  for (const FileKey& row : kKeys) {
    std::int32_t value = 0;
    if (row.value != nullptr) {
      value = targets.values.*row.value;
    } else if (isSavingPlaces) {
      value = EdgeOf(places[static_cast<std::size_t>(row.window)], row.edge);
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

void ApplyStackingOrder(QWidget& mainWindow, std::int16_t tsunenitemae) {
  mainWindow.show();
  RequestStackingOrder(&mainWindow, tsunenitemae == -1);
}

}  // namespace jovik
