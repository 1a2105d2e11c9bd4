#pragma once

#include <QString>

#include "core/calculator.h"

namespace jovik {

// JVKmemo.txt: only ever appended to, one line per save in code page 932, ending in CR LF.
class MemoFile : public MemoSink {
 public:
  explicit MemoFile(QString path) : path_(std::move(path)) {}
  // One write call, so a crash cannot leave half a line; a short write (a full disk) is taken
  // back, so the file only ever gains whole lines.
  bool AppendLine(const std::string& utf8Line) override;
  const QString& path() const { return path_; }

 private:
  QString path_;
};

}  // namespace jovik
