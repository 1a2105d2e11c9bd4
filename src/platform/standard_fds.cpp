// SPDX-License-Identifier: MIT
#include "platform/standard_fds.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace jovik {

void OpenClosedStandardFds() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free number, which is this one since those below are open; the
    // dup2 only covers a descriptor opened meanwhile by something else.
    const int opened = ::open("/dev/null", O_RDWR | O_NOCTTY);
    if (opened < 0) return;
    if (opened != fd) {
      (void)::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace jovik
