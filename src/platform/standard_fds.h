// SPDX-License-Identifier: MIT
#pragma once

namespace jovik {

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null. A program started with
// one of them closed (`2>&-`) would otherwise get a later file on that number: the X
// connection on 2 takes every warning written to standard error as X requests, and the
// program hangs. Must run before anything opens a file.
void OpenClosedStandardFds();

}  // namespace jovik
