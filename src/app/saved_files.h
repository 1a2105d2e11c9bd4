// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <string>

#include "core/calculator.h"
#include "platform/file_places.h"
#include "settings/settings_file.h"
#include "tools/memo_file.h"

namespace jovik {

// The settings and memo files where the choice made at start put them, each save written to
// where the program's folder is at that moment; a save that cannot be made says so once per
// file on standard error, with the path and the reason.
class SavedFiles : public MemoSink {
 public:
  // isFolderKnown false: the program's folder was not found and that was said at start, so
  // failed saves add nothing.
  SavedFiles(FilePlaces places, bool isFolderKnown, SaveFailureNote note = {});

  // Read once at start; empty when there is nowhere to read from.
  QByteArray SettingsPathAtStart() const;
  void SaveSettingsFile(const StoredSettings& settings, PlacesInFile places);
  // A memo line appended to the memo file. A line kept while another program holds the file
  // locked is no failure: it is appended once the lock is free.
  bool AppendLine(const std::string& utf8Line) override;
  // At the program's end: memo lines still kept are written, or put on standard error.
  void FinishMemoSaves() { memoFile_.FinishPending(); }

 private:
  FilePlaces places_;
  bool isFolderKnown_;
  SaveFailureNote note_;
  MemoFile memoFile_;
};

}  // namespace jovik
