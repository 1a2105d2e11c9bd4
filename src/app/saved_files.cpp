// SPDX-License-Identifier: MIT
#include "app/saved_files.h"

#include <errno.h>

namespace jovik {
namespace {

QByteArray Bytes(const std::string& path) {
  return QByteArray(path.data(), static_cast<qsizetype>(path.size()));
}

}  // namespace

SavedFiles::SavedFiles(FilePlaces places, bool isFolderKnown, SaveFailureNote note)
    : places_(std::move(places)),
      isFolderKnown_(isFolderKnown),
      note_(std::move(note)),
      memoFile_(Bytes(places_.PathAtStart(FileKind::Memo))) {}

QByteArray SavedFiles::SettingsPathAtStart() const {
  return Bytes(places_.PathAtStart(FileKind::Settings));
}

void SavedFiles::SaveSettingsFile(const StoredSettings& settings, PlacesInFile places) {
  const FilePlaces::Target target = places_.PrepareSave(FileKind::Settings);
  int error = target.error;
  if (error == 0) error = SaveSettings(Bytes(target.path), settings, places);
  if (error != 0 && isFolderKnown_) note_.Say(FileKind::Settings, target.path, error);
}

bool SavedFiles::AppendLine(const std::string& utf8Line) {
  const FilePlaces::Target target = places_.PrepareSave(FileKind::Memo);
  int error = target.error;
  if (error == 0) {
    memoFile_.SetPath(Bytes(target.path));
    errno = 0;
    const MemoFile::Saved saved = memoFile_.Append(utf8Line);
    if (saved == MemoFile::Saved::Written) return true;
    if (saved == MemoFile::Saved::Kept) return false;
    error = errno != 0 ? errno : EIO;
  }
  if (isFolderKnown_) note_.Say(FileKind::Memo, target.path, error);
  return false;
}

}  // namespace jovik
