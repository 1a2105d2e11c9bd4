#include "platform/replace_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jovik {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool ReplaceWholeFile(const QByteArray& path, std::string_view bytes) {
  // A file the user may not write (made read-only to keep it as it is) stays.
  if (::access(path.constData(), F_OK) == 0 && ::access(path.constData(), W_OK) != 0) return false;
  // A name of this process's own beside the file; the umask applies to a new file.
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = path + ".new" + QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt);
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  struct stat old {};
  if (::stat(path.constData(), &old) == 0) (void)::fchmod(fd, old.st_mode & 07777);
  // Written and on the disk before the rename: a full disk shows here, not after it.
  bool isWritten = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0) isWritten = false;
  if (isWritten) isWritten = ::rename(temp.constData(), path.constData()) == 0;
  if (!isWritten) ::unlink(temp.constData());
  return isWritten;
}

}  // namespace jovik
