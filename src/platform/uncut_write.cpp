// SPDX-License-Identifier: MIT
#include "platform/uncut_write.h"

#include <errno.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace jovik {

bool WriteUncut(int fd, const char* data, std::size_t size) {
  const auto whole = static_cast<ssize_t>(size);
  // vfork: the child runs on the program's own memory, so there is nothing to copy, and it
  // only calls write() and _exit(), which is all a vfork child may do.
  const pid_t child = ::vfork();
  if (child == 0) _exit(::write(fd, data, size) == whole ? 0 : 1);
  if (child < 0) return ::write(fd, data, size) == whole;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace jovik
