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
      ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  struct stat before {};
  bool isWritten = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  if (isWritten) {
    const ssize_t n = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    isWritten = n == bytes.size();
    if (!isWritten && n > 0) (void)::ftruncate(fd, before.st_size);
  }
  if (::close(fd) != 0) isWritten = false;
  return isWritten;
}

}  // namespace jovik
