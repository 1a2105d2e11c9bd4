// SPDX-License-Identifier: MIT
#include "tools/memo_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdio>

#include "platform/uncut_write.h"

namespace jovik {
namespace {

enum class LockResult { Taken, Busy, Failed };

// Another instance holds the lock only for the span of one write, a fraction of a millisecond,
// so the lock is tried again often: a save of another instance in between is waited for, while
// a lock that stays taken longer is some other program's, and the window must not wait for it.
LockResult LockWithin(int fd, int milliseconds) {
  timespec start{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockResult::Taken;
    if (errno != EWOULDBLOCK && errno != EINTR) return LockResult::Failed;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const long long waited =
        (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000;
    if (waited >= milliseconds) return LockResult::Busy;
    const timespec pause{0, 100 * 1000};
    ::nanosleep(&pause, nullptr);
  }
}

// How long the program's end waits for a lock still taken before it gives the kept lines to
// standard error.
constexpr int kFinishWaitMilliseconds = 250;

// False only when the file's last byte can be read and is not a line end. A file the user
// may write but not read is taken to end with one.
bool EndsWithLineEnd(const QByteArray& path, const struct stat& appendTo) {
  if (appendTo.st_size == 0) return true;
  // Non-blocking: a FIFO put in the file's place meanwhile must not hang the program.
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return true;
  struct stat seen {};
  // Only the same file as the one appended to tells anything.
  const bool isSame =
      ::fstat(fd, &seen) == 0 && seen.st_dev == appendTo.st_dev && seen.st_ino == appendTo.st_ino;
  char last = '\n';
  if (isSame && ::pread(fd, &last, 1, appendTo.st_size - 1) != 1) last = '\n';
  ::close(fd);
  return last == '\n';
}

}  // namespace

MemoFile::MemoFile(QByteArray path) : path_(std::move(path)) {
  retry_.setInterval(kRetryMilliseconds);
  QObject::connect(&retry_, &QTimer::timeout, [this] { RetryPending(); });
}

bool MemoFile::AppendLine(const std::string& utf8Line) {
  return Append(utf8Line) == Saved::Written;
}

MemoFile::Saved MemoFile::Append(const std::string& utf8Line) {
  if (path_.isEmpty()) return Saved::Failed;
  QStringEncoder encoder("CP932");
  QByteArray bytes = encoder.encode(QString::fromStdString(utf8Line));
  if (encoder.hasError()) {
    errno = EILSEQ;
    return Saved::Failed;
  }
  bytes.append("\r\n");

  const bool wasPending = !pending_.isEmpty();
  if (!wasPending) {
    const Tried result = AppendBytes(bytes, kLockWaitMilliseconds);
    if (result == Tried::Written) return Saved::Written;
    if (result == Tried::Failed) return Saved::Failed;
  }
  if (pendingBytes_ + bytes.size() > kMaxPendingBytes) {
    std::fprintf(stderr,
                 "jovik: the memos were not saved to %s: it stays locked by another program "
                 "and too many saves wait for it\n",
                 path_.constData());
    errno = EWOULDBLOCK;
    return Saved::Failed;
  }
  // Behind the lines kept before it, so the file gets the saves in their order.
  pending_.append(bytes);
  pendingBytes_ += bytes.size();
  if (wasPending) {
    const Tried result = FlushPending(kLockWaitMilliseconds);
    if (result == Tried::Written) return Saved::Written;
    // The kept lines, this one among them, could not be written and are on standard error.
    if (result == Tried::Failed) return Saved::Failed;
  }
  if (!retry_.isActive()) retry_.start();
  return Saved::Kept;
}

bool MemoFile::FinishPending() {
  if (pending_.isEmpty()) return true;
  retry_.stop();
  const Tried result = FlushPending(kFinishWaitMilliseconds);
  if (result == Tried::Locked) DropPending("it is still locked by another program");
  return result == Tried::Written;
}

void MemoFile::RetryPending() {
  if (FlushPending(0) != Tried::Locked) retry_.stop();
}

MemoFile::Tried MemoFile::FlushPending(int lockWaitMilliseconds) {
  // Whole lines one after another: one write keeps them together and in order.
  const Tried result = AppendBytes(pending_.join(), lockWaitMilliseconds);
  if (result == Tried::Written) {
    pending_.clear();
    pendingBytes_ = 0;
    retry_.stop();
  } else if (result == Tried::Failed) {
    DropPending("it could not be written");
  }
  return result;
}

void MemoFile::DropPending(const char* why) {
  std::fprintf(stderr, "jovik: the memos were not saved to %s: %s; the lines were:\n",
               path_.constData(), why);
  for (const QByteArray& line : pending_) {
    QStringDecoder decoder("CP932");
    const QString text = decoder.decode(line.chopped(2));
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  }
  std::fflush(stderr);
  pending_.clear();
  pendingBytes_ = 0;
  retry_.stop();
}

MemoFile::Tried MemoFile::AppendBytes(const QByteArray& line, int lockWaitMilliseconds) {
  QByteArray bytes = line;
  // Write access alone. Non-blocking: a FIFO in the file's place must not hang the program.
  const int fd = ::open(path_.constData(),
                        O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return Tried::Failed;
  struct stat before {};
  LockResult lock = LockResult::Failed;
  if (::fstat(fd, &before) == 0 && S_ISREG(before.st_mode)) {
    lock = LockWithin(fd, lockWaitMilliseconds);
  }
  // Under the lock, the size cannot change until this line is written.
  bool isWritten = lock == LockResult::Taken && ::fstat(fd, &before) == 0;
  if (isWritten) {
    // A file that does not end with a line end (edited by hand) gets one first, so the new
    // line stands whole on a line of its own.
    if (!EndsWithLineEnd(path_, before)) bytes.prepend("\r\n");
    isWritten = WriteUncut(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    struct stat after {};
    // A full disk takes a line only in part: that part is taken back. Only bytes of this
    // write are removed: the file must have grown by less than the line since the size seen
    // under the lock, else something that does not take the lock wrote too.
    if (!isWritten && ::fstat(fd, &after) == 0 && after.st_size > before.st_size &&
        after.st_size < before.st_size + bytes.size()) {
      (void)::ftruncate(fd, before.st_size);
    }
  }
  // Closing the descriptor releases the lock.
  if (::close(fd) != 0) isWritten = false;
  if (lock == LockResult::Busy) return Tried::Locked;
  return isWritten ? Tried::Written : Tried::Failed;
}

}  // namespace jovik
