// SPDX-License-Identifier: MIT
#include "platform/file_places.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "case_name.h"

namespace fs = std::filesystem;
using jovik::AccessCheck;
using jovik::FileKind;
using jovik::FilePlaces;
using jovik::UserEnvironment;

namespace {

// What the user may do, path by path: a file system of the test's own that access() answers
// from, so the rows hold as root too (root passes every real check).
struct FakeAccess {
  std::map<std::string, int> modes;  // allowed modes; a path not listed does not exist

  AccessCheck Check() const {
    return [modes = modes](const std::string& path, int mode) {
      const auto it = modes.find(path);
      if (it == modes.end()) {
        errno = ENOENT;
        return -1;
      }
      if ((it->second & mode) != mode) {
        errno = EACCES;
        return -1;
      }
      return 0;
    };
  }
};

constexpr int kAll = R_OK | W_OK | X_OK;
constexpr int kReadOnlyFolder = R_OK | X_OK;
constexpr int kReadOnlyFile = R_OK;
constexpr int kWritableFile = R_OK | W_OK;

struct BesideCase {
  const char* name;
  std::map<std::string, int> modes;
  bool isBeside;
};

class KeepsFilesBesideTest : public ::testing::TestWithParam<BesideCase> {};

TEST_P(KeepsFilesBesideTest, DecidesByWhatTheUserMayWrite) {
  const BesideCase& c = GetParam();
  EXPECT_EQ(jovik::KeepsFilesBeside("/opt/jovik", FakeAccess{c.modes}.Check()), c.isBeside);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeepsFilesBesideTest,
    ::testing::Values(
        BesideCase{"writable_folder", {{"/opt/jovik", kAll}}, true},
        BesideCase{"writable_folder_with_read_only_files",
                   {{"/opt/jovik", kAll},
                    {"/opt/jovik/Jovik.ini", kReadOnlyFile},
                    {"/opt/jovik/JVKmemo.txt", kReadOnlyFile}},
                   true},
        BesideCase{"read_only_folder", {{"/opt/jovik", kReadOnlyFolder}}, false},
        BesideCase{"folder_without_search_permission", {{"/opt/jovik", R_OK | W_OK}}, false},
        BesideCase{"read_only_folder_with_writable_settings",
                   {{"/opt/jovik", kReadOnlyFolder}, {"/opt/jovik/Jovik.ini", kWritableFile}},
                   true},
        BesideCase{"read_only_folder_with_writable_memos",
                   {{"/opt/jovik", kReadOnlyFolder}, {"/opt/jovik/JVKmemo.txt", kWritableFile}},
                   true},
        BesideCase{"read_only_folder_with_read_only_files",
                   {{"/opt/jovik", kReadOnlyFolder},
                    {"/opt/jovik/Jovik.ini", kReadOnlyFile},
                    {"/opt/jovik/JVKmemo.txt", kReadOnlyFile}},
                   false},
        BesideCase{"read_only_folder_with_other_files",
                   {{"/opt/jovik", kReadOnlyFolder}, {"/opt/jovik/jvhel.dat", kWritableFile}},
                   false},
        BesideCase{"missing_folder", {}, false}),
    jovik::testing::CaseName());

TEST(KeepsFilesBeside, AnUnknownFolderKeepsNothingBeside) {
  EXPECT_FALSE(jovik::KeepsFilesBeside("", FakeAccess{{{"", kAll}}}.Check()));
}

struct UserFolderCase {
  const char* name;
  UserEnvironment env;
  const char* settings;  // the folder of Jovik.ini
  const char* memos;     // the folder of JVKmemo.txt
};

class UserFolderTest : public ::testing::TestWithParam<UserFolderCase> {};

TEST_P(UserFolderTest, FollowsTheXdgVariables) {
  const UserFolderCase& c = GetParam();
  EXPECT_EQ(jovik::UserFolderOf(FileKind::Settings, c.env), c.settings);
  EXPECT_EQ(jovik::UserFolderOf(FileKind::Memo, c.env), c.memos);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UserFolderTest,
    ::testing::Values(
        UserFolderCase{"xdg_unset",
                       {"/home/u", "", ""},
                       "/home/u/.config/jovik",
                       "/home/u/.local/share/jovik"},
        UserFolderCase{"xdg_set", {"/home/u", "/cfg", "/data/x"}, "/cfg/jovik", "/data/x/jovik"},
        UserFolderCase{"xdg_set_without_home", {"", "/cfg", "/data"}, "/cfg/jovik", "/data/jovik"},
        UserFolderCase{
            "only_config_set", {"/home/u", "/cfg", ""}, "/cfg/jovik", "/home/u/.local/share/jovik"},
        UserFolderCase{"xdg_relative_is_ignored",
                       {"/home/u", "cfg", "./data"},
                       "/home/u/.config/jovik",
                       "/home/u/.local/share/jovik"},
        UserFolderCase{"home_with_trailing_slash",
                       {"/home/u/", "", ""},
                       "/home/u/.config/jovik",
                       "/home/u/.local/share/jovik"},
        UserFolderCase{"nothing_set", {"", "", ""}, "", ""},
        UserFolderCase{"relative_home", {"home/u", "", ""}, "", ""},
        UserFolderCase{"raw_bytes_kept",
                       {"/home/\x8c\x76", "", ""},
                       "/home/\x8c\x76/.config/jovik",
                       "/home/\x8c\x76/.local/share/jovik"}),
    jovik::testing::CaseName());

class FilePlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/jovik-file-places.XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  static fs::perms ModeOf(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::mask;
  }

  fs::path dir_;
};

TEST_F(FilePlacesTest, AFolderTheUserMayWriteKeepsBothFilesBesideTheProgram) {
  const FakeAccess access{{{"/opt/jovik", kAll}}};
  const FilePlaces places("/opt/jovik", nullptr, {"/home/u", "/cfg", "/data"}, access.Check());
  EXPECT_TRUE(places.isBeside());
  EXPECT_EQ(places.PathAtStart(FileKind::Settings), "/opt/jovik/Jovik.ini");
  EXPECT_EQ(places.PathAtStart(FileKind::Memo), "/opt/jovik/JVKmemo.txt");
  const FilePlaces::Target memo = places.PrepareSave(FileKind::Memo);
  EXPECT_EQ(memo.path, "/opt/jovik/JVKmemo.txt");
  EXPECT_EQ(memo.error, 0);
}

TEST_F(FilePlacesTest, AFolderOfTheSystemSendsTheFilesToTheUsersFoldersMadeOnTheFirstSave) {
  const FakeAccess access{{{"/usr/bin", kReadOnlyFolder}}};
  const std::string config = (dir_ / "home/.config").string();
  const std::string data = (dir_ / "xdg data").string();
  fs::create_directories(dir_ / "home");
  fs::permissions(dir_ / "home", static_cast<fs::perms>(0755));
  const FilePlaces places("/usr/bin", nullptr, {(dir_ / "home").string(), "", data},
                          access.Check());
  EXPECT_FALSE(places.isBeside());
  EXPECT_EQ(places.PathAtStart(FileKind::Settings), config + "/jovik/Jovik.ini");
  EXPECT_EQ(places.PathAtStart(FileKind::Memo), data + "/jovik/JVKmemo.txt");
  EXPECT_FALSE(fs::exists(config));  // nothing is made before a save

  const mode_t mask = ::umask(022);
  const FilePlaces::Target settings = places.PrepareSave(FileKind::Settings);
  const FilePlaces::Target memo = places.PrepareSave(FileKind::Memo);
  ::umask(mask);
  EXPECT_EQ(settings.error, 0);
  EXPECT_EQ(settings.path, config + "/jovik/Jovik.ini");
  EXPECT_EQ(memo.error, 0);
  EXPECT_EQ(memo.path, data + "/jovik/JVKmemo.txt");
  // New folders are the user's alone; one that was there keeps its mode.
  for (const std::string& made : {config, config + "/jovik", data, data + "/jovik"}) {
    SCOPED_TRACE(made);
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_EQ(ModeOf(made), static_cast<fs::perms>(0700));
  }
  EXPECT_EQ(ModeOf(dir_ / "home"), static_cast<fs::perms>(0755));
  // A second save finds them there.
  EXPECT_EQ(places.PrepareSave(FileKind::Settings).error, 0);
}

TEST_F(FilePlacesTest, AFolderThatCannotBeMadeGivesTheReason) {
  std::ofstream(dir_ / "file") << "x";
  const FakeAccess access{{{"/usr/bin", kReadOnlyFolder}}};
  const struct {
    const char* name;
    UserEnvironment env;
    int error;
  } cases[] = {
      {"a file in the way", {(dir_ / "file").string(), "", ""}, ENOTDIR},
      {"no home at all", {"", "", ""}, ENOENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FilePlaces places("/usr/bin", nullptr, c.env, access.Check());
    EXPECT_EQ(places.PrepareSave(FileKind::Settings).error, c.error);
    EXPECT_EQ(places.PrepareSave(FileKind::Memo).error, c.error);
  }
}

TEST_F(FilePlacesTest, AnUnknownProgramFolderSavesNowhere) {
  const FilePlaces places("", nullptr, {"/home/u", "", ""}, FakeAccess{}.Check());
  EXPECT_EQ(places.PathAtStart(FileKind::Settings), "");
  EXPECT_EQ(places.PrepareSave(FileKind::Memo).path, "");
  EXPECT_NE(places.PrepareSave(FileKind::Memo).error, 0);
}

TEST_F(FilePlacesTest, EachSaveGoesWhereTheProgramsFolderIsNow) {
  std::vector<std::string> answers = {"/home/u/moved", "", "/home/u/renamed/"};
  std::size_t asked = 0;
  const FakeAccess access{{{"/home/u/app", kAll}}};
  const FilePlaces places(
      "/home/u/app", [&] { return answers.at(asked++); }, {"/home/u", "", ""}, access.Check());
  EXPECT_EQ(places.PathAtStart(FileKind::Settings), "/home/u/app/Jovik.ini");
  EXPECT_EQ(places.PrepareSave(FileKind::Memo).path, "/home/u/moved/JVKmemo.txt");
  // Not found again: the folder of the start is the best guess left.
  EXPECT_EQ(places.PrepareSave(FileKind::Memo).path, "/home/u/app/JVKmemo.txt");
  EXPECT_EQ(places.PrepareSave(FileKind::Settings).path, "/home/u/renamed/Jovik.ini");
  EXPECT_EQ(asked, 3u);
}

TEST_F(FilePlacesTest, TheUsersFoldersDoNotMoveWithTheProgram) {
  std::size_t asked = 0;
  const FakeAccess access{{{"/usr/bin", kReadOnlyFolder}}};
  const FilePlaces places(
      "/usr/bin",
      [&] {
        ++asked;
        return std::string("/usr/local/bin");
      },
      {"", (dir_ / "cfg").string(), (dir_ / "data").string()}, access.Check());
  EXPECT_EQ(places.PrepareSave(FileKind::Settings).path, (dir_ / "cfg/jovik/Jovik.ini").string());
  EXPECT_EQ(asked, 0u);
}

TEST(SaveFailureNote, SaysOncePerFileWithThePathAndTheReason) {
  std::vector<std::string> lines;
  jovik::SaveFailureNote note([&](const std::string& line) { lines.push_back(line); });
  note.Say(FileKind::Memo, "/nowhere/JVKmemo.txt", ENOENT);
  note.Say(FileKind::Memo, "/nowhere/JVKmemo.txt", ENOENT);
  note.Say(FileKind::Memo, "/other/JVKmemo.txt", EACCES);
  note.Say(FileKind::Settings, "/ro/Jovik.ini", EROFS);
  note.Say(FileKind::Settings, "/ro/Jovik.ini", EROFS);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string("jovik: the memos were not saved to /nowhere/JVKmemo.txt: ") +
                          std::strerror(ENOENT) + "\n");
  EXPECT_EQ(lines[1], std::string("jovik: the settings were not saved to /ro/Jovik.ini: ") +
                          std::strerror(EROFS) + "\n");
}

TEST_F(FilePlacesTest, AReadOnlyFileIsNamedAsLeftAlone) {
  const fs::path file = dir_ / "Jovik.ini";
  std::ofstream(file) << "[Jovik]\r\n";
  std::vector<std::string> lines;
  jovik::SaveFailureNote note([&](const std::string& line) { lines.push_back(line); });
  note.Say(FileKind::Settings, file.string(), EACCES);
  note.Say(FileKind::Memo, (dir_ / "absent.txt").string(), EACCES);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(file.string() + ": " + std::strerror(EACCES)), std::string::npos);
  EXPECT_NE(lines[0].find("read-only to this user and is left as it is"), std::string::npos);
  EXPECT_EQ(lines[1].find("left as it is"), std::string::npos);
}

TEST(SaveFailureNote, NoFolderAtAllNamesTheVariables) {
  std::vector<std::string> lines;
  jovik::SaveFailureNote note([&](const std::string& line) { lines.push_back(line); });
  note.Say(FileKind::Settings, "", ENOENT);
  note.Say(FileKind::Memo, "", ENOENT);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "jovik: the settings were not saved: no folder for them (neither XDG_CONFIG_HOME "
            "nor HOME names an absolute folder)\n");
  EXPECT_EQ(lines[1],
            "jovik: the memos were not saved: no folder for them (neither XDG_DATA_HOME nor "
            "HOME names an absolute folder)\n");
}

}  // namespace
