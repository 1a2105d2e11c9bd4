#include "tools/memo_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QStringEncoder>

#include "platform/uncut_write.h"

namespace jovik {
namespace {

// Another instance holds the lock only for the span of one write; a lock that stays taken
// longer (some other program's) makes this save fail rather than hang the program.
bool LockWithin(int fd, int milliseconds) {
  for (int waited = 0;; ++waited) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (waited >= milliseconds) return false;
    const timespec pause{0, 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
}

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

bool MemoFile::AppendLine(const std::string& utf8Line) {
  if (path_.isEmpty()) return false;
  QStringEncoder encoder("CP932");
  QByteArray bytes = encoder.encode(QString::fromStdString(utf8Line));
  if (encoder.hasError()) return false;
  bytes.append("\r\n");

  // Write access alone. Non-blocking: a FIFO in the file's place must not hang the program.
  const int fd = ::open(path_.constData(),
                        O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return false;
  struct stat before {};
  bool isWritten = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode) && LockWithin(fd, 2000);
  // Under the lock, the size cannot change until this line is written.
  if (isWritten) isWritten = ::fstat(fd, &before) == 0;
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
  return isWritten;
}

}  // namespace jovik
