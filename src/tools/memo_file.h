// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QTimer>

#include "core/calculator.h"

namespace jovik {

// JVKmemo.txt: only ever appended to, one line per save in code page 932, ending in CR LF.
class MemoFile : public MemoSink {
 public:
  // The raw bytes of the file's path; empty when the program's folder is not known, and then
  // nothing is written.
  explicit MemoFile(QByteArray path);

  MemoFile(const MemoFile&) = delete;
  MemoFile& operator=(const MemoFile&) = delete;

  // One uncut write, so a crash or a kill cannot leave half a line; a short write (a full
  // disk) is taken back, so the file only ever gains whole lines. Appending needs write
  // access alone. Instances of the program that share the file take turns under a lock, so
  // that one's taking back never removes what another wrote. True when the line is in the
  // file now. A lock held longer than a write takes (by another program) is waited for only
  // kLockWaitMilliseconds: the line is then kept and appended, after any kept before it, once
  // the lock is free, tried again every kRetryMilliseconds.
  bool AppendLine(const std::string& utf8Line) override;
  // The same, telling a line kept for later from one that failed (errno then says why).
  enum class Saved { Written, Kept, Failed };
  Saved Append(const std::string& utf8Line);

  // At the program's end: kept lines get one last, short try; those still not written are
  // put on standard error, so that none is lost without a word. True when none was left.
  bool FinishPending();

  int pendingCount() const { return static_cast<int>(pending_.size()); }
  const QByteArray& path() const { return path_; }
  // The folder may have moved since the last save: the next one goes to the new path.
  void SetPath(QByteArray path) { path_ = std::move(path); }

  static constexpr int kLockWaitMilliseconds = 30;
  static constexpr int kRetryMilliseconds = 250;
  // Kept lines beyond this many bytes are refused, so a lock that is never freed cannot fill
  // the memory.
  static constexpr qsizetype kMaxPendingBytes = 16 * 1024 * 1024;

 private:
  enum class Tried { Written, Locked, Failed };
  Tried AppendBytes(const QByteArray& bytes, int lockWaitMilliseconds);
  // Writes every kept line in one write when the lock can be had within the wait.
  Tried FlushPending(int lockWaitMilliseconds);
  void RetryPending();
  void DropPending(const char* why);

  QByteArray path_;
  QByteArrayList pending_;  // code page 932 lines with their CR LF, oldest first
  qsizetype pendingBytes_ = 0;
  QTimer retry_;
};

}  // namespace jovik
