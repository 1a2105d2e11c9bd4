// SPDX-License-Identifier: MIT
#include "platform/process_end.h"

#include <cstdio>
#include <cstdlib>

namespace jovik {

void EndProcessNow() {
  // Must come first: _Exit may drop buffered output.
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace jovik
