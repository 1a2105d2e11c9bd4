#include "tools/memo_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringEncoder>

namespace jovik {

bool MemoFile::AppendLine(const std::string& utf8Line) {
  QStringEncoder encoder("CP932");
  QByteArray bytes = encoder.encode(QString::fromStdString(utf8Line));
  if (encoder.hasError()) return false;
  bytes.append("\r\n");

  const QByteArray name = QFile::encodeName(path_);
  // Non-blocking: a FIFO in the file's place must not hang the program.
  const int fd =
      ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  struct stat before {};
  bool isWritten = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  // A file that does not end with a line end (edited by hand, or cut by a kill in the middle
  // of a long write, which the kernel can split at a page boundary) gets one first, so the new
  // line stands whole on a line of its own.
  char last = '\n';
  if (isWritten && before.st_size > 0 && ::pread(fd, &last, 1, before.st_size - 1) == 1 &&
      last != '\n') {
    bytes.prepend("\r\n");
  }
  if (isWritten) {
    const ssize_t n = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    isWritten = n == bytes.size();
    if (!isWritten && n > 0) (void)::ftruncate(fd, before.st_size);
  }
  if (::close(fd) != 0) isWritten = false;
  return isWritten;
}

}  // namespace jovik
