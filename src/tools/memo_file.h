#pragma once

#include <QByteArray>

#include "core/calculator.h"

namespace jovik {

// JVKmemo.txt: only ever appended to, one line per save in code page 932, ending in CR LF.
class MemoFile : public MemoSink {
 public:
  // The raw bytes of the file's path; empty when the program's folder is not known, and then
  // nothing is written.
  explicit MemoFile(QByteArray path) : path_(std::move(path)) {}
  // One uncut write, so a crash or a kill cannot leave half a line; a short write (a full
  // disk) is taken back, so the file only ever gains whole lines. Appending needs write
  // access alone. Instances of the program that share the file take turns under a lock, so
  // that one's taking back never removes what another wrote.
  bool AppendLine(const std::string& utf8Line) override;
  const QByteArray& path() const { return path_; }
  // The folder may have moved since the last save: the next one goes to the new path.
  void SetPath(QByteArray path) { path_ = std::move(path); }

 private:
  QByteArray path_;
};

}  // namespace jovik
