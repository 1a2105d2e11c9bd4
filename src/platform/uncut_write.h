// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace jovik {

// One write() of all `size` bytes that a kill of the program cannot cut. The kernel lets a
// fatal signal end a write between two pages of the file, so a program killed while it
// writes a line that crosses a page boundary would leave part of it. The write is therefore
// made by a child that shares the program's memory and does nothing else: a SIGKILL sent to
// the program does not reach the child, which finishes the write and ends. The child keeps
// `fd` open until then, so a lock held on it lasts until the write is done. Where no child
// can be made, the program writes the bytes itself. True when all bytes were written.
bool WriteUncut(int fd, const char* data, std::size_t size);

}  // namespace jovik
