// SPDX-License-Identifier: MIT
#include "platform/file_io.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using jovik::FileCalls;
using jovik::ReadRegularFile;
using jovik::ReadResult;
using jovik::ReplaceFile;
using jovik::WriteResult;

namespace {

// The customary number of the unprivileged user on Linux, used here for the group as well.
constexpr uid_t kNobody = 65534;

// Returns the file's bytes unchanged, or "<missing>" if it cannot be opened. An empty file still
// gives an empty string: inserting no characters sets the fail bit on the output stream, while the
// test below looks at the input stream.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return in ? all.str() : "<missing>";
}

// The stream is a temporary, so it is flushed and closed before the function returns. An existing
// file is truncated in place and keeps its mode.
void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Collects the names of one level only. A set makes the comparison independent of the order in
// which the folder is listed, and comparing it whole reveals a temporary file left behind.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A settings text with hand-written lines, longer than a few blocks.
std::string IniText(char fill, std::size_t size) {
  // The size is a lower bound. Lines of 77 bytes are added until it is reached, and the closing
  // section adds 22 more, so a size of 10000 gives 33 + 130 * 77 + 22 = 10065 bytes.
  std::string text = "[Jovik]\r\ntsunenitemae=1\r\n[Mine]\r\n";
  while (text.size() < size) text += std::string("note=") + std::string(70, fill) + "\r\n";
  return text + "[Key]\r\nKeyAddMemo=77\r\n";
}

// Runs a step as an ordinary user, where folder permissions bite: in a child that drops root,
// or here when the tests do not run as root. Returns the step's number, or -1.
int AsOrdinaryUser(const std::function<int()>& step) {
  if (::geteuid() != 0) return step();
  const pid_t child = ::fork();
  if (child == 0) {
    // The order matters: once the user is changed, the process no longer has the right to change
    // its groups.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      // A number apart from the results the steps return, so a failed drop of rights does not pass
      // for one of them.
      _exit(100);
    }
    // Leaves without running exit handlers or flushing the buffers copied from the parent, so the
    // child does not repeat the test program's own ending. Only the low 8 bits reach the parent,
    // so a step must return 0 to 255. Expectations belong after the call, since one that failed in
    // the child would not be counted in the parent.
    _exit(step());
  }
  int status = 0;
  // A failed fork, a failed wait and a child killed by a signal all end up as -1.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Gives each test its own folder and removes it afterwards, even if the test stopped early with a
// mount in place or with locked folders.
class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A hang guard: a FIFO opened for blocking reads would never return.
    ::alarm(30);
    // A writable array and not a literal, because mkdtemp replaces the X's in place.
    char name[] = "/tmp/jovik-file-io.XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
    // Reachable by the ordinary user the permission cases run as.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                              fs::perms::group_read | fs::perms::others_read);
  }
  void TearDown() override {
    ::alarm(0);
    // Reached with a path only when a test ended before its own unmount. Detaching works even if a
    // file on the mount is still open, and it must come before the removal below.
    if (!mounted_.empty()) ::umount2(mounted_.c_str(), MNT_DETACH);
    std::error_code ignored;
    // Folders get their owner rights back first, as an ordinary user could not empty a folder that
    // was left at 0555.
    for (auto it = fs::recursive_directory_iterator(dir_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
      // Links are skipped because setting permissions follows them and would change the target.
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
      }
    }
    fs::remove_all(dir_, ignored);
  }

  fs::path dir_;
  // Empty unless a test has a file system mounted.
  fs::path mounted_;
};

TEST_F(FileIoTest, ReadsOnlyRegularFilesWithinTheLimit) {
  constexpr std::size_t kLimit = 1000;
  Put(dir_ / "small", "abc\r\n");
  Put(dir_ / "empty", "");
  // The limit is inclusive: 1000 bytes are read, and the 1001 of the next file are refused.
  Put(dir_ / "at_limit", std::string(kLimit, 'x'));
  Put(dir_ / "over_limit", std::string(kLimit + 1, 'x'));
  Put(dir_ / "sparse", "");
  ASSERT_EQ(::truncate((dir_ / "sparse").c_str(), off_t{50} << 30), 0);  // 50 GiB, no blocks
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0666), 0);
  fs::create_directory(dir_ / "folder");
  // Relative targets are resolved from the link's own folder, so this one leads to the file next
  // to it.
  fs::create_symlink("small", dir_ / "link_to_small");
  fs::create_symlink("folder/absent", dir_ / "dangling");
  // The device never reaches an end, so the kind of the target has to decide and not that of the
  // link.
  fs::create_symlink("/dev/zero", dir_ / "link_to_zero");
  fs::create_symlink("fifo", dir_ / "link_to_fifo");

  // A link counts as what it leads to, and a dangling one as missing. A path that goes on below a
  // plain file fails with a different system error than an absent name, yet is reported as missing
  // too.
  const struct {
    const char* name;
    ReadResult result;
    std::string bytes;
  } cases[] = {
      {"small", ReadResult::Read, "abc\r\n"},
      {"empty", ReadResult::Read, ""},
      {"at_limit", ReadResult::Read, std::string(kLimit, 'x')},
      {"over_limit", ReadResult::TooLarge, ""},
      {"sparse", ReadResult::TooLarge, ""},
      {"absent", ReadResult::Missing, ""},
      {"small/below_a_file", ReadResult::Missing, ""},
      {"fifo", ReadResult::NotRegular, ""},
      {"link_to_fifo", ReadResult::NotRegular, ""},
      {"folder", ReadResult::NotRegular, ""},
      {"link_to_small", ReadResult::Read, "abc\r\n"},
      {"dangling", ReadResult::Missing, ""},
      {"link_to_zero", ReadResult::NotRegular, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled beforehand to show that the buffer is emptied on refusals as well and never keeps old
    // text.
    std::string bytes = "left over";
    EXPECT_EQ(ReadRegularFile((dir_ / c.name).string(), kLimit, bytes), c.result);
    EXPECT_EQ(bytes, c.bytes);
  }
}

TEST_F(FileIoTest, ReadsPastASizeOfZeroUpToTheLimit) {
  // Files under /proc are regular and report no size, yet have bytes: the size is no bound.
  std::string bytes;
  ASSERT_EQ(ReadRegularFile("/proc/self/status", 1 << 20, bytes), ReadResult::Read);
  EXPECT_NE(bytes.find("Name:"), std::string::npos);
  // The buffer still holds the full text of the first read, so the check after this one proves
  // that it was cleared.
  EXPECT_EQ(ReadRegularFile("/proc/self/status", 10, bytes), ReadResult::TooLarge);
  EXPECT_TRUE(bytes.empty());
}

TEST_F(FileIoTest, AFileThatCannotBeOpenedIsUnreadable) {
  Put(dir_ / "secret", "x");
  // Takes the rights from the owner too, so the case also works when the tests run as an ordinary
  // user.
  fs::permissions(dir_ / "secret", fs::perms::none);
  const int result = AsOrdinaryUser([&] {
    std::string bytes;
    return static_cast<int>(ReadRegularFile((dir_ / "secret").string(), 100, bytes));
  });
  EXPECT_EQ(result, static_cast<int>(ReadResult::Unreadable));
}

TEST_F(FileIoTest, ReplacesOrCreatesTheWholeFile) {
  const fs::path file = dir_ / "Jovik.ini";
  // Creating a file that was not there is reported as Replaced as well.
  EXPECT_EQ(ReplaceFile(file.string(), "first\r\n"), WriteResult::Replaced);
  EXPECT_EQ(Slurp(file), "first\r\n");
  // The mask can only be read by setting it, so it is put back at once.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  // A mask of 022, for example, gives a new file the mode 0644.
  EXPECT_EQ(fs::status(file).permissions(), static_cast<fs::perms>(0666 & ~mask));

  // Under a mask of 022 a new file would get 0644, so finding 0640 at the end shows that the mode
  // of the replaced file is carried over.
  fs::permissions(file, static_cast<fs::perms>(0640));
  const std::string longer = IniText('a', 20000);
  EXPECT_EQ(ReplaceFile(file.string(), longer), WriteResult::Replaced);
  EXPECT_EQ(Slurp(file), longer);
  // Much shorter than the text before it, so any tail left over would show.
  EXPECT_EQ(ReplaceFile(file.string(), "short"), WriteResult::Replaced);
  EXPECT_EQ(Slurp(file), "short");
  EXPECT_EQ(fs::status(file).permissions(), static_cast<fs::perms>(0640));
  EXPECT_EQ(Names(dir_), std::set<std::string>{"Jovik.ini"});  // no temporary file left
}

// Fault injection: each call fails the way a full disk or a broken device makes it fail.
ssize_t WriteHalfThenNoSpace(int fd, const void* data, std::size_t size) {
  // The flag lives on between calls and is flipped before it is tested, so odd calls write half
  // and even calls fail. The half is a valid short write, after which the caller has to go on with
  // the rest. A size of 1 still writes one byte, not zero.
  static bool isFirst = true;
  isFirst = !isFirst;
  if (!isFirst) return ::write(fd, data, size / 2 > 0 ? size / 2 : 1);
  errno = ENOSPC;
  return -1;
}
int FsyncFails(int) {
  errno = EIO;
  return -1;
}
int RenameFails(const char*, const char*) {
  errno = EXDEV;
  return -1;
}

TEST_F(FileIoTest, AFailedWriteSyncOrRenameLeavesTheOldFile) {
  const fs::path file = dir_ / "Jovik.ini";
  const std::string old = IniText('o', 10000);
  const std::string next = IniText('n', 20000);
  // Each table starts as a copy of the system's calls with one entry swapped, so everything around
  // the failing step really happens.
  FileCalls halfWrite = jovik::SystemFileCalls();
  halfWrite.write = WriteHalfThenNoSpace;
  FileCalls failedSync = jovik::SystemFileCalls();
  failedSync.fsync = FsyncFails;
  FileCalls failedRename = jovik::SystemFileCalls();
  failedRename.rename = RenameFails;
  const struct {
    const char* name;
    FileCalls calls;
    rlim_t sizeLimit;  // RLIM_INFINITY: none
  } cases[] = {
      // The kernel itself refuses every byte past 8 KiB of a file, as a full disk does.
      {"write stopped at 8 KiB", jovik::SystemFileCalls(), 8192},
      {"write stopped at 0 bytes", jovik::SystemFileCalls(), 0},
      {"half written, then no space", halfWrite, RLIM_INFINITY},
      {"sync fails", failedSync, RLIM_INFINITY},
      {"rename fails", failedRename, RLIM_INFINITY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written before the limit is lowered, because the limit would stop this write as well.
    Put(file, old);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // A write past the limit raises this signal, which by default ends the process. Ignored, it
    // lets the write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    // Only the soft limit changes. The hard limit stays, so the old value can be restored without
    // special rights.
    limited.rlim_cur = c.sizeLimit;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const WriteResult result = ReplaceFile(file.string(), next, c.calls);
    // Restored before the expectations, as the limit holds for the whole process and would also
    // stop output the test program writes to a file.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, WriteResult::Failed);
    EXPECT_EQ(Slurp(file), old);
    EXPECT_EQ(Names(dir_), std::set<std::string>{"Jovik.ini"});
  }
}

TEST_F(FileIoTest, SymbolicLinksAreKeptAndTheirTargetsWritten) {
  fs::create_directory(dir_ / "real");
  Put(dir_ / "real" / "there.ini", "old");
  fs::create_symlink("real/there.ini", dir_ / "to_existing");
  fs::create_symlink("real/absent.ini", dir_ / "to_absent");
  fs::create_symlink(dir_ / "to_absent2", dir_ / "chain");  // absolute, through a dangling link
  fs::create_symlink("real/absent2.ini", dir_ / "to_absent2");
  const struct {
    const char* link;
    const char* target;
  } cases[] = {
      {"to_existing", "real/there.ini"},
      {"to_absent", "real/absent.ini"},
      {"chain", "real/absent2.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const fs::path link = dir_ / c.link;
    const fs::path linkedTo = fs::read_symlink(link);
    // Asked before the write, so for the two absent targets the name has to be worked out although
    // no file exists there.
    EXPECT_EQ(jovik::ResolveLinks(link.string()), (dir_ / c.target).string());
    // The link's name serves as the text, so each target gets different bytes and a write to the
    // wrong one would show.
    EXPECT_EQ(ReplaceFile(link.string(), c.link), WriteResult::Replaced);
    ASSERT_TRUE(fs::is_symlink(link));
    // The link itself must still hold the same target text, not just remain a link.
    EXPECT_EQ(fs::read_symlink(link), linkedTo);
    EXPECT_EQ(Slurp(dir_ / c.target), c.link);
  }
  // The exact set also shows that no temporary file stayed in the targets' folder.
  EXPECT_EQ(Names(dir_ / "real"),
            (std::set<std::string>{"there.ini", "absent.ini", "absent2.ini"}));
}

TEST_F(FileIoTest, WhatIsNotARegularFileIsLeftAlone) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0666), 0);
  fs::create_directory(dir_ / "folder");
  // The two links point at each other, so following them never arrives at a file. The write fails
  // and ResolveLinks returns an empty string.
  fs::create_symlink("loop_b", dir_ / "loop_a");
  fs::create_symlink("loop_a", dir_ / "loop_b");
  for (const char* name : {"fifo", "folder", "loop_a"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReplaceFile((dir_ / name).string(), "text"), WriteResult::Failed);
  }
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"fifo", "folder", "loop_a", "loop_b"}));
  EXPECT_EQ(jovik::ResolveLinks((dir_ / "loop_a").string()), "");
}

ssize_t PwriteHalfThenNoSpace(int fd, const void* data, std::size_t size, off_t offset) {
  // Counts for the life of the process, so the failure happens once and only one case can use this
  // function.
  static int calls = 0;
  // The first write stops half-way; the one that puts the old bytes back goes through.
  if (++calls == 1) {
    (void)::pwrite(fd, data, size / 2, offset);
    // Set after the partial write, which could itself change errno.
    errno = ENOSPC;
    return -1;
  }
  return ::pwrite(fd, data, size, offset);
}

TEST_F(FileIoTest, AFolderThatTakesNoNewFileGetsTheFileRewrittenInPlace) {
  const fs::path folder = dir_ / "locked";
  const fs::path file = folder / "Jovik.ini";
  fs::create_directory(folder);
  const std::string old = IniText('o', 5000);
  FileCalls failing = jovik::SystemFileCalls();
  failing.pwrite = PwriteHalfThenNoSpace;
  const struct {
    const char* name;
    std::string next;
    const FileCalls* calls;
    WriteResult result;
  } cases[] = {
      {"longer text", IniText('n', 9000), &jovik::SystemFileCalls(), WriteResult::WrittenInPlace},
      {"shorter text", "[Jovik]\r\n", &jovik::SystemFileCalls(), WriteResult::WrittenInPlace},
      {"write fails half-way", IniText('n', 9000), &failing, WriteResult::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened again on each pass, because the pass before left the folder closed to writing.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::others_all);
    Put(file, old);
    // Lets the ordinary user write the file even when root created it. The folder's mode below
    // then rules out only creating and renaming.
    fs::permissions(file, static_cast<fs::perms>(0666));
    fs::permissions(folder, static_cast<fs::perms>(0555));
    const int result = AsOrdinaryUser([&] {
      // Only the in-place path can succeed here: the folder takes no temporary file.
      if (::access(folder.c_str(), W_OK) == 0) return 101;
      return static_cast<int>(ReplaceFile(file.string(), c.next, *c.calls));
    });
    ASSERT_NE(result, 101) << "the ordinary user can write the folder";
    EXPECT_EQ(result, static_cast<int>(c.result));
    // The 9 bytes of the shorter text replace more than 5000, so the rewrite must also cut the
    // file. After the half-way failure the old bytes must be back.
    EXPECT_EQ(Slurp(file), c.result == WriteResult::Failed ? old : c.next);
    EXPECT_EQ(Names(folder), std::set<std::string>{"Jovik.ini"});
  }
  // No file there: nothing can be made.
  fs::permissions(folder, fs::perms::owner_all);
  fs::remove(file);
  fs::permissions(folder, static_cast<fs::perms>(0555));
  // With no file to rewrite and no right to create one, both ways are closed.
  EXPECT_EQ(AsOrdinaryUser([&] { return static_cast<int>(ReplaceFile(file.string(), "x")); }),
            static_cast<int>(WriteResult::Failed));
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(FileIoTest, AFileTheUserMayNotWriteStaysAsItIs) {
  // The folder would take a new file of that name; the file itself is made read-only.
  const fs::path file = dir_ / "Jovik.ini";
  // By the folder's rights alone a rename over the file would succeed, so the refusal has to come
  // from the file's own mode.
  fs::permissions(dir_, fs::perms::all);
  const std::string old = IniText('o', 500);
  Put(file, old);
  fs::permissions(file, static_cast<fs::perms>(0444));
  const int result =
      AsOrdinaryUser([&] { return static_cast<int>(ReplaceFile(file.string(), "[Jovik]\r\n")); });
  EXPECT_EQ(result, static_cast<int>(WriteResult::Failed));
  EXPECT_EQ(Slurp(file), old);
  EXPECT_EQ(Names(dir_), std::set<std::string>{"Jovik.ini"});
}

// What the program says about a save that failed comes from errno: each failure leaves its
// own reason there, not that of the clean-up after it.
TEST_F(FileIoTest, AFailedReplaceLeavesItsReasonInErrno) {
  const fs::path file = dir_ / "Jovik.ini";
  fs::permissions(dir_, fs::perms::all);
  FileCalls noSpace = jovik::SystemFileCalls();
  noSpace.write = WriteHalfThenNoSpace;
  FileCalls failedSync = jovik::SystemFileCalls();
  failedSync.fsync = FsyncFails;
  FileCalls failedRename = jovik::SystemFileCalls();
  failedRename.rename = RenameFails;
  fs::create_directory(dir_ / "folder");
  const struct {
    const char* name;
    std::string path;
    FileCalls calls;
    fs::perms mode;  // of the file, before the ordinary user tries
    int error;
  } cases[] = {
      {"no space", file.string(), noSpace, static_cast<fs::perms>(0666), ENOSPC},
      {"sync fails", file.string(), failedSync, static_cast<fs::perms>(0666), EIO},
      {"rename fails", file.string(), failedRename, static_cast<fs::perms>(0666), EXDEV},
      {"read-only file", file.string(), jovik::SystemFileCalls(), static_cast<fs::perms>(0444),
       EACCES},
      {"a folder in its place", (dir_ / "folder").string(), jovik::SystemFileCalls(),
       static_cast<fs::perms>(0666), EISDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(file, "old");
    fs::permissions(file, c.mode);
    const int error = AsOrdinaryUser([&] {
      errno = 0;
      if (ReplaceFile(c.path, "new", c.calls) != WriteResult::Failed) return 0;
      return errno;
    });
    EXPECT_EQ(error, c.error) << std::strerror(error);
    EXPECT_EQ(Slurp(file), "old");
    fs::permissions(file, static_cast<fs::perms>(0666));
  }
}

// A small tmpfs, filled up but for a few free blocks, as a full disk at the close.
TEST_F(FileIoTest, AFullDiskLeavesTheOldFileByteForByte) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  const fs::path mnt = dir_ / "small_disk";
  fs::create_directory(mnt);
  if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=600k") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  }
  // Noted right after the mount, so that TearDown can undo it if an assertion ends the test early.
  mounted_ = mnt;
  const fs::path file = mnt / "Jovik.ini";
  const std::string old = IniText('o', 10000);  // three blocks
  const std::string next = IniText('n', 11000);
  // The new text is 11066 bytes and needs three blocks of 4096, so none of these amounts is
  // enough.
  for (const unsigned freeBlocks : {0u, 1u, 2u}) {
    SCOPED_TRACE(freeBlocks);
    Put(file, old);
    const fs::path filler = mnt / "filler";
    // Whole blocks, each written whole or not at all, until the disk is full.
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    // Stops at the first write that fails or falls short.
    while (::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size())) {
    }
    ::close(fd);
    struct statvfs vfs {};
    ASSERT_EQ(::statvfs(mnt.c_str(), &vfs), 0);
    ASSERT_EQ(vfs.f_bavail, 0u);
    // Shortening the filler by whole blocks frees exactly that many: 2 gives back 8192 bytes. The
    // counts before and after are asserted, since the case proves nothing if the disk has more
    // room.
    fs::resize_file(filler, fs::file_size(filler) - freeBlocks * 4096);
    ASSERT_EQ(::statvfs(mnt.c_str(), &vfs), 0);
    ASSERT_EQ(vfs.f_bavail, freeBlocks);
    EXPECT_EQ(ReplaceFile(file.string(), next), WriteResult::Failed);
    EXPECT_EQ(Slurp(file), old);
    EXPECT_EQ(Names(mnt), (std::set<std::string>{"Jovik.ini", "filler"}));
    // Gives the room back for the next pass and for the write that has to succeed at the end.
    fs::remove(filler);
  }
  EXPECT_EQ(ReplaceFile(file.string(), next), WriteResult::Replaced);  // room again
  EXPECT_EQ(Slurp(file), next);
  EXPECT_EQ(::umount(mnt.c_str()), 0);
  // Cleared so that TearDown does not unmount a second time.
  mounted_.clear();
}

}  // namespace
