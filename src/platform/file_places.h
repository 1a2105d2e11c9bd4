// SPDX-License-Identifier: MIT
#pragma once

// Where the settings file and the memo file live. A copy of the program in a folder the user
// may write keeps them beside itself (portable use, and what existing files rely on); a
// program installed where the user may not write (a system-wide /usr/bin) keeps them in the
// user's XDG folders. The choice is made once, at start. Paths are raw bytes throughout: a
// folder name need not be valid text.

#include <functional>
#include <string>

namespace jovik {

// The environment values the choice reads; an empty value counts as unset, as XDG says.
struct UserEnvironment {
  std::string home;        // HOME
  std::string configHome;  // XDG_CONFIG_HOME
  std::string dataHome;    // XDG_DATA_HOME
};
UserEnvironment UserEnvironmentOfProcess();

// access(2)'s answer for a path and mode: 0 when allowed, else -1 with errno. Tests put in
// their own, since root passes every check.
using AccessCheck = std::function<int(const std::string& path, int mode)>;
int SystemAccess(const std::string& path, int mode);

enum class FileKind { Settings, Memo };
const char* FileNameOf(FileKind kind);  // Jovik.ini, JVKmemo.txt

// The folder, a separator unless it already ends with one, and the name.
std::string JoinPath(const std::string& folder, const char* name);

// True when the files stay in the program's folder: the user may write the folder, or it
// already holds a Jovik.ini or a JVKmemo.txt the user may write (saved in place, as a folder
// that takes no new file allows). Never for an unknown (empty) folder.
bool KeepsFilesBeside(const std::string& programFolder, const AccessCheck& access);

// $XDG_CONFIG_HOME/jovik for the settings, $XDG_DATA_HOME/jovik for the memos, or their
// defaults under $HOME (~/.config/jovik, ~/.local/share/jovik). A relative value is ignored,
// as XDG says. Empty when no absolute folder is known.
std::string UserFolderOf(FileKind kind, const UserEnvironment& env);

// Creates the folder and its missing parents, each new one with mode 0700 (the user's files
// are no one else's business); 0 when the folder is there, else the errno of the step that
// failed.
int MakeFolders(const std::string& folder);

// The chosen places, and the path to write each file to at the moment of a save.
class FilePlaces {
 public:
  // The executable's folder as it is now; empty when the system does not tell.
  using FolderFinder = std::function<std::string()>;

  // programFolder: the executable's folder at start (empty: not known, then nothing is saved).
  // findAgain: asked at each save, so a folder renamed or moved while the program runs still
  // gets its files; null for a folder that stays where it is.
  FilePlaces(std::string programFolder, FolderFinder findAgain, const UserEnvironment& env,
             const AccessCheck& access);

  bool isBeside() const { return isBeside_; }
  // Where the file was at start, for reading the settings; empty: nowhere.
  std::string PathAtStart(FileKind kind) const;

  // Where a save writes now, its folders made when they are the user's. On failure the path
  // is the one that could not be used (maybe empty) and error the reason as an errno.
  struct Target {
    std::string path;
    int error = 0;
  };
  Target PrepareSave(FileKind kind) const;

 private:
  std::string FolderNow(FileKind kind) const;

  std::string programFolder_;
  FolderFinder findAgain_;
  bool isBeside_;
  std::string settingsFolder_;  // the user's folders, when the files are not beside
  std::string memoFolder_;
};

// Says once per kind of file on standard error (or to the given sink) that a save failed,
// with the path and the reason; later failures of the same kind pass without a word.
class SaveFailureNote {
 public:
  using Sink = std::function<void(const std::string& line)>;
  SaveFailureNote();
  explicit SaveFailureNote(Sink sink) : sink_(std::move(sink)) {}
  void Say(FileKind kind, const std::string& path, int error);

 private:
  Sink sink_;
  bool isSaid_[2] = {false, false};
};

}  // namespace jovik
