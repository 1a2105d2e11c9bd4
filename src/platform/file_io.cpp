// SPDX-License-Identifier: MIT
#include "platform/file_io.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace jovik {
namespace {

// Links followed before a chain counts as a loop, as the kernel does.
constexpr int kMaxLinks = 40;
// The old bytes of a file rewritten in place are kept to put back after a failed write.
constexpr off_t kMaxInPlace = 16 * 1024 * 1024;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteAll(int fd, std::string_view bytes, const FileCalls& calls) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = calls.write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;  // nothing taken, no error told: as good as a full disk
    if (n <= 0) return false;    // a full disk: a short write, then ENOSPC
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAllAt(int fd, std::string_view bytes, const FileCalls& calls) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        calls.pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAllAt(int fd, std::string& bytes, std::size_t size) {
  bytes.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;  // the file was cut short meanwhile
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A new file beside the target, named after it, that no one else has opened; -1 with errno.
int CreateTemporary(const std::string& folder, const std::string& name, std::string& tempPath) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld.%lx%x", static_cast<long>(::getpid()),
                  static_cast<unsigned long>(now.tv_nsec), ++counter);
    tempPath = folder + "/." + name + suffix;
    const int fd =
        OpenRetrying(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

void SyncFolder(const std::string& folder) {
  const int fd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems cannot sync a folder; the rename has happened either way.
  (void)::fsync(fd);
  ::close(fd);
}

// The folder refuses a new file, so the file itself takes the new text: room for it is taken
// first, so a full disk fails before a byte is overwritten, and a write that fails all the same
// puts the old bytes back.
WriteResult RewriteInPlace(const std::string& target, std::string_view bytes,
                           const FileCalls& calls) {
  const int fd = OpenRetrying(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return WriteResult::Failed;
  int error = 0;  // the first failure's errno, which the clean-up must not overwrite
  struct stat st {};
  std::string old;
  bool isDone = ::fstat(fd, &st) == 0;
  if (isDone && (!S_ISREG(st.st_mode) || st.st_size > kMaxInPlace)) {
    errno = S_ISREG(st.st_mode) ? EFBIG : EINVAL;
    isDone = false;
  }
  isDone = isDone && ReadAllAt(fd, old, static_cast<std::size_t>(st.st_size));
  if (!isDone) error = errno;
  const auto newSize = static_cast<off_t>(bytes.size());
  if (isDone && newSize > st.st_size) {
    const int reserved = ::posix_fallocate(fd, 0, newSize);
    // A file system that cannot reserve room still gets the write, which is checked.
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
      (void)::ftruncate(fd, st.st_size);
      isDone = false;
      error = reserved;
    }
  }
  if (isDone) {
    isDone = WriteAllAt(fd, bytes, calls) && ::ftruncate(fd, newSize) == 0;
    if (!isDone) {
      error = errno;
      (void)WriteAllAt(fd, old, calls);
      (void)::ftruncate(fd, st.st_size);
    }
    if (calls.fsync(fd) != 0 && isDone) {
      isDone = false;
      error = errno;
    }
  }
  if (::close(fd) != 0 && isDone) {
    isDone = false;
    error = errno;
  }
  if (!isDone) errno = error;
  return isDone ? WriteResult::WrittenInPlace : WriteResult::Failed;
}

bool RefusesNewFiles(int error) {
  return error == EACCES || error == EPERM;
}

ssize_t SystemWrite(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}
ssize_t SystemPwrite(int fd, const void* data, std::size_t size, off_t offset) {
  return ::pwrite(fd, data, size, offset);
}
int SystemFsync(int fd) {
  return ::fsync(fd);
}
int SystemRename(const char* from, const char* to) {
  return ::rename(from, to);
}

}  // namespace

const FileCalls& SystemFileCalls() {
  static const FileCalls calls{SystemWrite, SystemPwrite, SystemFsync, SystemRename};
  return calls;
}

ReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
  }
  if (!S_ISREG(st.st_mode)) return ReadResult::NotRegular;
  if (static_cast<std::size_t>(st.st_size) > maxBytes) return ReadResult::TooLarge;
  // Non-blocking: should a FIFO take the file's place after the check, open returns at once.
  const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
  ReadResult result = ReadResult::Read;
  if (::fstat(fd, &st) != 0) {
    result = ReadResult::Unreadable;
  } else if (!S_ISREG(st.st_mode)) {
    result = ReadResult::NotRegular;
  } else {
    // Up to one byte past the limit, whatever the size said: a file can grow, and some report
    // no size at all.
    const std::size_t most = maxBytes + 1;
    bytes.resize(std::min(static_cast<std::size_t>(st.st_size) + 1, most));
    std::size_t done = 0;
    while (done < most) {
      if (done == bytes.size()) bytes.resize(std::min(bytes.size() * 2, most));
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) result = ReadResult::Unreadable;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (result == ReadResult::Read && done > maxBytes) result = ReadResult::TooLarge;
    bytes.resize(result == ReadResult::Read ? done : 0);
    bytes.shrink_to_fit();
  }
  ::close(fd);
  return result;
}

std::string ResolveLinks(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return current;
    target.resize(static_cast<std::size_t>(n));
    current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
  }
  return {};
}

WriteResult ReplaceFile(const std::string& path, std::string_view bytes, const FileCalls& calls) {
  const std::string target = ResolveLinks(path);
  if (target.empty()) {
    errno = ELOOP;
    return WriteResult::Failed;
  }
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    return WriteResult::Failed;
  }
  // A file the user may not write (made read-only to keep it as it is) stays as it is, though
  // the folder would let a new file take its name.
  if (exists && ::access(target.c_str(), W_OK) != 0) return WriteResult::Failed;

  std::string temp;
  const int fd = CreateTemporary(FolderOf(target), NameOf(target), temp);
  if (fd < 0) {
    return exists && RefusesNewFiles(errno) ? RewriteInPlace(target, bytes, calls)
                                            : WriteResult::Failed;
  }
  if (exists) {
    // The new file stands in for the old one: same permissions, and the same owner where the
    // system lets us.
    (void)::fchmod(fd, old.st_mode & 07777);
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      (void)::fchown(fd, old.st_uid, old.st_gid);
    }
  }
  bool isWritten = WriteAll(fd, bytes, calls) && calls.fsync(fd) == 0;
  int error = isWritten ? 0 : errno;
  if (::close(fd) != 0 && isWritten) {
    isWritten = false;
    error = errno;
  }
  if (!isWritten) {
    ::unlink(temp.c_str());
    errno = error;
    return WriteResult::Failed;
  }
  if (calls.rename(temp.c_str(), target.c_str()) != 0) {
    // A sticky folder may let us create files but not replace another's.
    const int renameError = errno;
    ::unlink(temp.c_str());
    if (exists && RefusesNewFiles(renameError)) return RewriteInPlace(target, bytes, calls);
    errno = renameError;
    return WriteResult::Failed;
  }
  SyncFolder(FolderOf(target));
  return WriteResult::Replaced;
}

}  // namespace jovik
