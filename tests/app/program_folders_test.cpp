/*
 * Checks how the program picks its folders: the default log folder from a ProgramFiles value or a
 * Wine prefix under home, the user data folder from XDG_DATA_HOME or home, the program folder from
 * the running executable unless overridden, and the users' root folder. The users' root folder is
 * the program folder when that folder is writable and the data folder otherwise. Tests that set an
 * override hold a FolderOverrides, so the automatic folders come back even when an ASSERT returns
 * early. ScopedEnv does the same for environment variables.
 */
#include "app/program_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // Remembers the variable's previous value, if it had one, before changing it. A null value
  // unsets the variable for the scope.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back the value remembered at construction, or unsets the variable if it had none then.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Keeps the caller's pointer, so the name must outlive the object, as the string literals passed
  // here do.
  const char* name_;
  std::optional<std::string> old_;
};

// Restores the automatic folders after a test that set them.
struct FolderOverrides {
  ~FolderOverrides() {
    // An empty string clears an override and returns to the automatic folder.
    SetProgramFolder("");
    SetUsersRootFolder("");
  }
};

// A trailing slash on ProgramFiles is dropped before joining. An unset or empty ProgramFiles falls
// back to home/.wine/drive_c/Program Files, with home's trailing slash dropped too.
TEST(ProgramFolders, DefaultLogFolder) {
  struct Case {
    const char* programFiles;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/opt/Program Files", "/home/taro", "/opt/Program Files/MjTonpu"},
      {"/opt/pf/", "/home/taro", "/opt/pf/MjTonpu"},
      {nullptr, "/home/taro", "/home/taro/.wine/drive_c/Program Files/MjTonpu"},
      {"", "/home/taro/", "/home/taro/.wine/drive_c/Program Files/MjTonpu"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultLogFolder(c.programFiles, c.home), c.expected)
        << (c.programFiles ? c.programFiles : "(unset)") << " " << c.home;
  }
  // Called without arguments, the function reads the environment itself. The variable is restored
  // when pf leaves scope at the end of the test.
  ScopedEnv pf("ProgramFiles", "/srv/pf");
  EXPECT_EQ(DefaultLogFolder(), "/srv/pf/MjTonpu");
}

// Only an absolute XDG_DATA_HOME is used; "relative" falls back to home/.local/share as an empty
// or unset one does. With neither variable set, the result is empty.
TEST(ProgramFolders, UserDataFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/data/xdg", "/home/taro", "/data/xdg/kobuto"},
      {"/data/xdg/", "/home/taro", "/data/xdg/kobuto"},
      {"relative", "/home/taro", "/home/taro/.local/share/kobuto"},
      {"", "/home/taro", "/home/taro/.local/share/kobuto"},
      {nullptr, "/home/taro", "/home/taro/.local/share/kobuto"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserDataFolder(c.xdg, c.home), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(ProgramFolders, ProgramFolderIsTheExecutablesFolder) {
  FolderOverrides restore;
  // /proc/self/exe links to the running test binary, so its parent is the folder expected when
  // nothing is overridden.
  const std::string exeFolder = fs::read_symlink("/proc/self/exe").parent_path().string();
  EXPECT_EQ(ProgramFolder(), exeFolder);
  SetProgramFolder("/somewhere/else/");
  // The override's trailing slash is dropped.
  EXPECT_EQ(ProgramFolder(), "/somewhere/else");
  SetProgramFolder("");
  EXPECT_EQ(ProgramFolder(), exeFolder);
}

TEST(ProgramFolders, UsersRootFolder) {
  FolderOverrides restore;
  TempFolder tmp;
  fs::create_directories(tmp.File("program"));
  // A fresh temporary folder is writable, so it counts as a portable install.
  SetProgramFolder(tmp.File("program"));
  // A writable program folder is a portable install.
  EXPECT_EQ(UsersRootFolder(), tmp.File("program"));
  // An explicit home wins.
  SetUsersRootFolder(tmp.File("home") + "/");
  // This override's trailing slash is dropped as well.
  EXPECT_EQ(UsersRootFolder(), tmp.File("home"));
  SetUsersRootFolder("");
  EXPECT_EQ(UsersRootFolder(), tmp.File("program"));
}

TEST(ProgramFolders, ReadOnlyProgramFolderUsesTheDataFolder) {
  // Root ignores the permission bits, so the folder would still count as writable and the test
  // could not pass.
  if (geteuid() == 0) GTEST_SKIP() << "root can write into every folder";
  FolderOverrides restore;
  TempFolder tmp;
  fs::create_directories(tmp.File("program"));
  // Leaves the owner read and enter rights but no write right, so the folder is not writable.
  fs::permissions(tmp.File("program"), fs::perms::owner_read | fs::perms::owner_exec);
  SetProgramFolder(tmp.File("program"));
  ScopedEnv xdg("XDG_DATA_HOME", tmp.File("data").c_str());
  EXPECT_EQ(UsersRootFolder(), tmp.File("data") + "/kobuto");
  // Gives the owner write access back so the folder can be removed afterwards. An EXPECT failure
  // does not stop the test before this line.
  fs::permissions(tmp.File("program"), fs::perms::owner_all);
}

TEST(ProgramFolders, SetProgramFolderCurrent) {
  FolderOverrides restore;
  TempFolder tmp;
  const fs::path before = fs::current_path();
  // SetProgramFolderCurrent changes the working directory to the program folder and returns 0 on
  // success.
  SetProgramFolder(tmp.path());
  EXPECT_EQ(SetProgramFolderCurrent(), 0);
  // canonical resolves links in the temporary path, as current_path reports the resolved folder.
  EXPECT_EQ(fs::current_path(), fs::canonical(tmp.path()));
  SetProgramFolder(tmp.File("missing"));
  // A folder that does not exist gives a nonzero result.
  EXPECT_NE(SetProgramFolderCurrent(), 0);
  // Returns to the original working directory so later tests are not affected.
  fs::current_path(before);
}

}  // namespace
}  // namespace kobuto
