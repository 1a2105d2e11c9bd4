#include "tools/memo_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QStringEncoder>

namespace jovik {
namespace {

// One write() of the whole line. The kernel checks for a kill between the pages of a write, so
// a kill of the program could still cut a line that crosses a page boundary of the file; the
// write is therefore made by a child that does nothing else, which that kill does not reach.
// Where no child can be made, the program writes the line itself.
bool WriteWhole(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  const auto size = static_cast<size_t>(bytes.size());
  const pid_t child = ::vfork();
  if (child == 0) _exit(::write(fd, data, size) == static_cast<ssize_t>(size) ? 0 : 1);
  if (child < 0) return ::write(fd, data, size) == static_cast<ssize_t>(size);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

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
  // A file that does not end with a line end (edited by hand) gets one first, so the new line
  // stands whole on a line of its own.
  char last = '\n';
  if (isWritten && before.st_size > 0 && ::pread(fd, &last, 1, before.st_size - 1) == 1 &&
      last != '\n') {
    bytes.prepend("\r\n");
  }
  if (isWritten) {
    isWritten = WriteWhole(fd, bytes);
    // A full disk takes a line only in part: that part is taken back.
    if (!isWritten) (void)::ftruncate(fd, before.st_size);
  }
  if (::close(fd) != 0) isWritten = false;
  return isWritten;
}

}  // namespace jovik
