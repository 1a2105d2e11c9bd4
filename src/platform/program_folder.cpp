// SPDX-License-Identifier: MIT
#include "platform/program_folder.h"

#include <unistd.h>

namespace jovik {

QByteArray ProgramFolder() {
  QByteArray link(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", link.data(), static_cast<size_t>(link.size()));
    if (n < 0) return {};
    if (n < link.size()) {
      link.truncate(n);
      break;
    }
    link.resize(link.size() * 2);  // the path may have been cut: read it again, whole
  }
  // The link names the file; a program deleted while it runs reads "... (deleted)", which
  // only changes the last part.
  const qsizetype slash = link.lastIndexOf('/');
  if (slash < 0) return {};
  return slash == 0 ? QByteArray("/") : link.left(slash);
}

}  // namespace jovik
