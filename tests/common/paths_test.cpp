/*
 * Tests the path helpers in two groups. AddPathSep, FolderPrefixesToCreate, SplitPath and
 * IsValidFileName are checked as pure string functions. FileExists, FolderExists, MakeFolders,
 * DeleteFolder and ClearReadOnly are checked against a real temporary folder. In the inputs both
 * "/" and "\" act as separators, while kPathSep is what the helpers append. The PathsOnDisk
 * fixture gives each disk test its own mkdtemp folder and removes it again in TearDown.
 */
#include "common/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/error_number.h"

namespace kobuto {
namespace {

namespace fs = std::filesystem;

// Expectations are built with kPathSep as a string, so they hold whichever separator the platform
// uses.
const std::string kSep(1, kPathSep);

// A fresh folder per test, removed afterwards.
class PathsOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kobuto_paths_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place, so pattern holds the created folder's
    // name afterwards. A null result stops the test before root_ is set.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // Owner rights are restored on the root before remove_all. Errors go into ec and are ignored,
    // so teardown never throws.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  // This always joins with "/", independent of kPathSep.
  std::string At(const std::string& relative) const { return root_ + "/" + relative; }
  // Creates the file, or truncates an existing one, leaving a single byte.
  void Touch(const std::string& path) const { std::ofstream(path) << "x"; }

  std::string root_;
};

// An empty path stays empty. A path that already ends in "/" or "\" comes back unchanged; any
// other path gets exactly one kPathSep. Multibyte names are handled as plain bytes.
TEST(Paths, AddPathSepAppendsOneSeparator) {
  struct Case {
    std::string path, expected;
  } cases[] = {
      {"", ""},
      {"/home/u/data/", "/home/u/data/"},
      {"C:\\Kobuto\\", "C:\\Kobuto\\"},
      {"/home/u/data", "/home/u/data" + kSep},
      {"data", "data" + kSep},
      {"東風", "東風" + kSep},
  };
  for (const auto& c : cases) EXPECT_EQ(AddPathSep(c.path), c.expected) << c.path;
}

// The result lists every folder prefix, outermost first, each ending in a separator, with kPathSep
// added to the last one if needed. A leading root "/" and a bare server name are not listed. A
// drive such as "C:\" is listed, and a server with its share counts as one entry. For example,
// "C:\x\y" gives "C:\", "C:\x\" and "C:\x\y" plus kPathSep. A doubled separator adds no extra
// entry.
TEST(Paths, FolderPrefixesToCreateSkipsRootAndServer) {
  struct Case {
    std::string path;
    std::vector<std::string> expected;
  } cases[] = {
      {"/a/b", {"/a/", "/a/b" + kSep}},
      {"a/b/", {"a/", "a/b/"}},
      {"a//b", {"a/", "a//b" + kSep}},
      {"C:\\x\\y", {"C:\\", "C:\\x\\", "C:\\x\\y" + kSep}},
      {"\\\\server\\share\\a\\b",
       {"\\\\server\\share\\", "\\\\server\\share\\a\\", "\\\\server\\share\\a\\b" + kSep}},
      {"//server/share/a/b/",
       {"//server/share/", "//server/share/a/", "//server/share/a/b/"}},
      {"\\\\server\\share", {"\\\\server\\share" + kSep}},
      {"/a\\b", {"/a\\", "/a\\b" + kSep}},
      {"\\\\server", {}},
      {"\\\\server\\", {}},
      {"/", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderPrefixesToCreate(c.path), c.expected) << c.path;
}

// Both functions answer kTrue for files and folders alike, including a folder written with a
// trailing separator. They answer kFalse for a missing path, a path that continues through a file,
// and the empty string.
TEST_F(PathsOnDisk, FileExistsAndFolderExistsSeeFilesAndFolders) {
  Touch(At("file.txt"));
  fs::create_directory(At("folder"));
  struct Case {
    std::string path;
    int32_t expected;
  } cases[] = {
      {At("file.txt"), kTrue},  {At("folder"), kTrue}, {At("folder/"), kTrue}, {root_, kTrue},
      {At("missing"), kFalse},  {At("missing/x"), kFalse}, {At("file.txt/x"), kFalse},
      {"", kFalse},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileExists(c.path), c.expected) << c.path;
    EXPECT_EQ(FolderExists(c.path), c.expected) << c.path;
  }
}

// MakeFolders creates every missing level and returns kOk when everything already exists. An empty
// path is also kOk and is not checked on disk.
TEST_F(PathsOnDisk, MakeFoldersCreatesEveryMissingFolder) {
  fs::create_directory(At("have"));
  struct Case {
    std::string path;
    std::string mustExist;
  } cases[] = {
      {At("a/b/c"), At("a/b/c")},
      {At("a/b/c"), At("a/b/c")},  // again: nothing to do
      {At("have/x/"), At("have/x")},
      {At("mixed\\"), At("mixed\\")},  // "\" separates too, so this is one folder
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeFolders(c.path), err::kOk) << c.path;
    if (!c.mustExist.empty()) {
      EXPECT_TRUE(fs::is_directory(c.mustExist)) << c.path;
    }
  }
}

// Each failure comes back only as an error code. An existing file or a path through a file gives
// kPathFileAccess and creates nothing. A 300-character name gives kBadFileName. A parent without
// write permission gives kPermissionDenied.
TEST_F(PathsOnDisk, MakeFoldersReturnsTheErrorWithoutABox) {
  Touch(At("file"));
  EXPECT_EQ(MakeFolders(At("file")), err::kPathFileAccess);
  EXPECT_EQ(MakeFolders(At("file/sub")), err::kPathFileAccess);
  EXPECT_FALSE(fs::exists(At("file/sub")));
  EXPECT_EQ(MakeFolders(At(std::string(300, 'n') + "/x")), err::kBadFileName);  // name too long
  if (geteuid() != 0) {  // permissions do not stop root
    fs::create_directory(At("locked"));
    fs::permissions(At("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(MakeFolders(At("locked/sub/x")), err::kPermissionDenied);
    // Write permission is restored so TearDown can remove the locked folder.
    fs::permissions(At("locked"), fs::perms::owner_all);
  }
}

// DeleteFolder removes a folder with all its nested contents and accepts one trailing separator. A
// missing folder still returns kOk. The t3/deeper case must leave its parent t3 in place.
TEST_F(PathsOnDisk, DeleteFolderRemovesTheWholeTree) {
  struct Case {
    std::string path;
    std::string gone;
  } cases[] = {
      {At("t1"), At("t1")},
      {At("t2/"), At("t2")},  // one trailing separator is fine
      {At("missing"), At("missing")},
      {At("t3/deeper/"), At("t3/deeper")},
  };
  for (const auto& c : cases) {
    // Only the "missing" case gets no tree built, so it is the one that tests deleting a path that
    // does not exist.
    if (c.gone != At("missing")) {
      fs::create_directories(c.gone + "/sub/subsub");
      Touch(c.gone + "/sub/subsub/f.wkd");
      Touch(c.gone + "/g.csv");
    }
    EXPECT_EQ(DeleteFolder(c.path), err::kOk) << c.path;
    EXPECT_FALSE(fs::exists(c.gone)) << c.path;
  }
  EXPECT_TRUE(fs::is_directory(At("t3")));
}

// A plain file and paths that end in "." or ".." are refused with kPathFileAccess even though they
// name existing folders; "//" is refused the same way. The codes pair with bad by position.
TEST_F(PathsOnDisk, DeleteFolderRefusesWhatIsNoFolderToDelete) {
  Touch(At("file"));
  fs::create_directory(At("keep"));
  Touch(At("keep/inside"));
  const std::string bad[] = {At("file"), At("keep/."), At("keep/sub/.."), "//", "/"};
  const int32_t expected[] = {err::kPathFileAccess, err::kPathFileAccess, err::kPathFileAccess,
                              err::kPathFileAccess, err::kOk};
  for (size_t i = 0; i < std::size(bad); ++i) {
    EXPECT_EQ(DeleteFolder(bad[i]), expected[i]) << bad[i];
  }
  // None of the refused calls removed anything under the root.
  EXPECT_TRUE(fs::exists(At("file")));
  EXPECT_TRUE(fs::exists(At("keep/inside")));
  EXPECT_EQ(DeleteFolder(""), err::kOk);
}

// ClearReadOnly adds owner_write and leaves every other permission bit as it was, so an already
// writable file stays unchanged. A missing path or an empty string is ignored and creates nothing.
TEST_F(PathsOnDisk, ClearReadOnlyAddsOwnerWriteOnly) {
  using P = fs::perms;
  struct Case {
    P before, after;
  } cases[] = {
      {P::owner_read | P::group_read | P::others_read,
       P::owner_read | P::owner_write | P::group_read | P::others_read},
      {P::owner_read | P::owner_exec | P::group_exec,
       P::owner_read | P::owner_write | P::owner_exec | P::group_exec},
      {P::owner_read | P::owner_write | P::group_read,
       P::owner_read | P::owner_write | P::group_read},
  };
  const std::string file = At("f.wkd");
  Touch(file);
  for (const auto& c : cases) {
    fs::permissions(file, c.before);
    ClearReadOnly(file);
    EXPECT_EQ(fs::status(file).permissions(), c.after) << static_cast<int>(c.before);
  }
  ClearReadOnly(At("missing"));
  ClearReadOnly("");
  EXPECT_FALSE(fs::exists(At("missing")));
}

// SplitPath cuts at the last "/" or "\" only when the part after it contains a "."; otherwise the
// whole path is the folder and the file name is empty. For example, "x.dir/file" stays all folder
// because "file" has no dot. A root separator stays with the folder, as in "/a.txt" giving "/".
TEST(Paths, SplitPathSeparatesFolderAndFileName) {
  struct Case {
    std::string full, folder, fileName;
  } cases[] = {
      {"C:\\a\\b.txt", "C:\\a", "b.txt"},
      {"/home/u/mjscore.txt", "/home/u", "mjscore.txt"},
      {"/home/u/data", "/home/u/data", ""},  // no "." : all folder
      {"/home/u/data/", "/home/u/data/", ""},
      {"a\\b/c.d", "a\\b", "c.d"},
      {"x.dir/file", "x.dir/file", ""},
      {"mjscore.txt", "", "mjscore.txt"},
      {"/a.txt", "/", "a.txt"},
      {"\\a.txt", "\\", "a.txt"},
      {"/u/.hidden", "/u", ".hidden"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    // Both outputs start as "stale", so the checks prove that SplitPath overwrites them, even with
    // empty strings.
    std::string folder = "stale", fileName = "stale";
    EXPECT_EQ(SplitPath(c.full, folder, fileName), err::kOk) << c.full;
    EXPECT_EQ(folder, c.folder) << c.full;
    EXPECT_EQ(fileName, c.fileName) << c.full;
  }
}

TEST(Paths, IsValidFileNameRefusesTheNineCharacters) {
  const char* const valid[] = {"Taro", "東風戦", "a.b", "a b", "-_+=()[]{}!#$%&'~", ""};
  for (const char* name : valid) EXPECT_EQ(IsValidFileName(name), kTrue) << name;
  const char* const invalid[] = {"a\\b", "a/b", "a:b", "a*b", "a?b",
                                 "a\"b", "a<b", "a>b", "a|b", "|"};
  for (const char* name : invalid) EXPECT_EQ(IsValidFileName(name), kFalse) << name;
}

}  // namespace
}  // namespace kobuto
