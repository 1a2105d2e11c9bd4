// SPDX-License-Identifier: MIT
#pragma once

// Reading and replacing the program's small files with plain POSIX calls: nothing that is not
// a regular file is ever opened for reading (a FIFO would block the program, a device could be
// endless), reads are bounded, and a replaced file is either the old one byte for byte or the
// whole new text, synced.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace jovik {

enum class ReadResult {
  Read,        // the whole file is in the bytes
  Missing,     // nothing there (a dangling symbolic link included)
  NotRegular,  // a folder, FIFO, socket or device: never opened for reading
  TooLarge,    // more than the limit
  Unreadable,  // there, but it cannot be opened or read
};

// Reads a regular file whole, following symbolic links, when it holds at most maxBytes.
// The bytes are left empty unless the result is Read.
ReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

enum class WriteResult {
  Replaced,        // a synced temporary file renamed over the old one
  WrittenInPlace,  // the folder takes no new file: the existing file rewritten and synced
  Failed,          // nothing changed (or, in place, the old bytes written back)
};

// The calls that can fail on a full disk or a broken device; tests put failing ones in.
struct FileCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  ssize_t (*pwrite)(int fd, const void* data, std::size_t size, off_t offset);
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
};
const FileCalls& SystemFileCalls();

// Gives the file at path the new bytes. A symbolic link is kept and its target written (a
// dangling one gets its target created). The new text goes to a temporary file in the target's
// folder, every write checked, synced, then renamed over the target and the folder synced, so
// a full disk, crash or kill leaves the old file or the new one. A folder that takes no new
// file (no write permission) gets the existing file rewritten in place and synced.
// The file keeps its permission bits; a new one gets 0666 less the umask.
// A file the user may not write (made read-only, or left by another user) is never replaced.
// On Failed, errno says why.
WriteResult ReplaceFile(const std::string& path, std::string_view bytes,
                        const FileCalls& calls = SystemFileCalls());

// The file a path leads to once its symbolic links are followed, also when the last one
// dangles; empty on a loop of links.
std::string ResolveLinks(const std::string& path);

}  // namespace jovik
