// SPDX-License-Identifier: MIT
#include "platform/file_places.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace jovik {
namespace {

std::string EnvValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool IsAbsolute(const std::string& path) {
  return !path.empty() && path.front() == '/';
}

// The XDG folder of the kind: the variable's value when absolute, else the default below HOME.
std::string BaseFolderOf(FileKind kind, const UserEnvironment& env) {
  const std::string& value = kind == FileKind::Settings ? env.configHome : env.dataHome;
  if (IsAbsolute(value)) return value;
  if (!IsAbsolute(env.home)) return {};
  return JoinPath(env.home, kind == FileKind::Settings ? ".config" : ".local/share");
}

// The first message for a failure: what was not saved, where, and why.
std::string NotSavedLine(FileKind kind, const std::string& path, int error) {
  std::string line = kind == FileKind::Settings ? "jovik: the settings were not saved"
                                                : "jovik: the memos were not saved";
  if (path.empty()) {
    line += kind == FileKind::Settings ? ": no folder for them (neither XDG_CONFIG_HOME"
                                       : ": no folder for them (neither XDG_DATA_HOME";
    line += " nor HOME names an absolute folder)";
  } else {
    line += " to " + path + ": " + std::strerror(error);
    // A file the user may not write is left as it is (it may have been frozen on purpose).
    struct stat st {};
    if ((error == EACCES || error == EPERM) && ::stat(path.c_str(), &st) == 0) {
      line += " (the file is read-only to this user and is left as it is)";
    }
  }
  return line + "\n";
}

}  // namespace

UserEnvironment UserEnvironmentOfProcess() {
  return {EnvValue("HOME"), EnvValue("XDG_CONFIG_HOME"), EnvValue("XDG_DATA_HOME")};
}

int SystemAccess(const std::string& path, int mode) {
  return ::access(path.c_str(), mode);
}

const char* FileNameOf(FileKind kind) {
  return kind == FileKind::Settings ? "Jovik.ini" : "JVKmemo.txt";
}

std::string JoinPath(const std::string& folder, const char* name) {
  if (folder.empty()) return {};
  return folder.back() == '/' ? folder + name : folder + '/' + name;
}

bool KeepsFilesBeside(const std::string& programFolder, const AccessCheck& access) {
  if (programFolder.empty()) return false;
  // A new file needs write and search permission on the folder.
  if (access(programFolder, W_OK | X_OK) == 0) return true;
  for (const FileKind kind : {FileKind::Settings, FileKind::Memo}) {
    if (access(JoinPath(programFolder, FileNameOf(kind)), W_OK) == 0) return true;
  }
  return false;
}

std::string UserFolderOf(FileKind kind, const UserEnvironment& env) {
  const std::string base = BaseFolderOf(kind, env);
  return base.empty() ? base : JoinPath(base, "jovik");
}

int MakeFolders(const std::string& folder) {
  if (folder.empty()) return ENOENT;
  // Each prefix that ends before a separator, then the whole path.
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (!part.empty() && part.back() != '/' && ::mkdir(part.c_str(), 0700) != 0 &&
        errno != EEXIST) {
      return errno;
    }
    if (end == std::string::npos) break;
  }
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

FilePlaces::FilePlaces(std::string programFolder, FolderFinder findAgain,
                       const UserEnvironment& env, const AccessCheck& access)
    : programFolder_(std::move(programFolder)),
      findAgain_(std::move(findAgain)),
      isBeside_(KeepsFilesBeside(programFolder_, access)) {
  // An unknown program folder leaves the files nowhere: a portable copy's files must not turn
  // up in the user's folders only because /proc was missing at that start.
  if (!isBeside_ && !programFolder_.empty()) {
    settingsFolder_ = UserFolderOf(FileKind::Settings, env);
    memoFolder_ = UserFolderOf(FileKind::Memo, env);
  }
}

std::string FilePlaces::PathAtStart(FileKind kind) const {
  if (isBeside_) return JoinPath(programFolder_, FileNameOf(kind));
  return JoinPath(kind == FileKind::Settings ? settingsFolder_ : memoFolder_, FileNameOf(kind));
}

std::string FilePlaces::FolderNow(FileKind kind) const {
  if (!isBeside_) return kind == FileKind::Settings ? settingsFolder_ : memoFolder_;
  // Renamed or moved: the system's link to the executable follows it. Once the folder is
  // gone the link ends in " (deleted)" after the old path, where the save then fails.
  std::string now = findAgain_ ? findAgain_() : std::string();
  return now.empty() ? programFolder_ : now;
}

FilePlaces::Target FilePlaces::PrepareSave(FileKind kind) const {
  Target target{JoinPath(FolderNow(kind), FileNameOf(kind)), 0};
  if (target.path.empty()) {
    target.error = ENOENT;
  } else if (!isBeside_) {
    target.error = MakeFolders(FolderNow(kind));
  }
  return target;
}

SaveFailureNote::SaveFailureNote()
    : sink_([](const std::string& line) { std::fputs(line.c_str(), stderr); }) {}

void SaveFailureNote::Say(FileKind kind, const std::string& path, int error) {
  bool& isSaid = isSaid_[kind == FileKind::Settings ? 0 : 1];
  if (isSaid) return;
  isSaid = true;
  sink_(NotSavedLine(kind, path, error));
}

}  // namespace jovik
