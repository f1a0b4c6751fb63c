/*
 * Tests the listing layer in three parts: MatchWildcard's case-sensitive * and ? matching,
 * FullPath's collapsing of ".", ".." and doubled separators, and ListFiles over a small fixed tree
 * with and without descending into folders. In MatchWildcard, "*.*" also matches a name with no
 * dot. The fixture writes each file with its own name as contents, and Relative strips the
 * returned base so results compare as short names. Every failing listing must leave the path list
 * empty.
 */
#include "archive/file_listing.h"

#include <gtest/gtest.h>

#include "archive/system_error.h"
#include "test_files.h"

namespace tamaki {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

TEST(FileListing, WildcardsMatchLikeWindows) {
  // "*a*b*c*" fails against "xxaxxcxxbxx" because the stars must find a, b and c in that order;
  // the empty pattern matches the empty name.
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*", "a.txt", true},          {"*", ".", true},          {"*.*", "README", true},
      {"*.*", "a.b.c", true},        {"*.txt", "a.txt", true},  {"*.txt", "a.TXT", false},
      {"*.txt", "a.txt.bak", false}, {"a?c", "abc", true},      {"a?c", "ac", false},
      {"*a*b*c*", "xxaxxbxxcxx", true}, {"*a*b*c*", "xxaxxcxxbxx", false},
      {"mjscore.txt", "mjscore.txt", true}, {"mjscore.*", "mjscore", true},
      {"mjscore.txt", "mjscore.txt2", false}, {"", "", true}, {"\x93\x8C*", "\x93\x8C.txt", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(FileListing, FullPathResolvesByName) {
  FileEnv& env = FileEnv::Default();
  const std::string cwd = env.CurrentFolder();
  struct Case {
    std::string source, full;
  } cases[] = {
      {"/a/b/c.txt", "/a/b/c.txt"},   {"/a/./b//c.txt", "/a/b/c.txt"}, {"/a/x/../b/*", "/a/b/*"},
      {"/a/b/", "/a/b/"},             {"/", "/"},                      {"/..", "/"},
      {"rel.txt", cwd + "/rel.txt"},
  };
  // Relative sources are joined to the env's current folder, and ".." at the root stays there, so
  // "/.." gives "/".
  for (const Case& c : cases) EXPECT_EQ(FullPath(env, c.source), c.full) << c.source;
}

class FileListingTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // WriteBytes makes each parent folder, so sub.txt and empty.txt become folders whose names end
    // in .txt and are matched by "*.txt" as folders.
    for (const char* name : {"b.txt", "a.txt", "c.log", "sub/d.txt", "sub/deeper/e.txt", "sub.txt/f.txt",
                             "empty.txt/g.log"})
      WriteBytes(dir_ / name, name);
  }
  std::vector<std::string> Relative(const FileList& list) {
    std::vector<std::string> out;
    // Each listed path begins with list.base, which is the test folder, so cutting base.size()
    // characters leaves e.g. "sub/d.txt".
    for (const std::string& p : list.paths) out.push_back(p.substr(list.base.size()));
    return out;
  }
  TempFolder dir_;
};

TEST_F(FileListingTree, ListsMatchesInNameOrder) {
  using V = std::vector<std::string>;
  struct Case {
    std::string source;
    bool sub;
    V names;
  } cases[] = {
      {"a.txt", false, {"a.txt"}},
      {"*.txt", false, {"a.txt", "b.txt", "empty.txt", "sub.txt"}},
      // Matching folders are descended into with the same pattern.
      {"*.txt", true, {"a.txt", "b.txt", "sub.txt/f.txt"}},
      // Without subfolders, "." and ".." and folders are listed and fail to
      // read later.
      {"*", false, {".", "..", "a.txt", "b.txt", "c.log", "empty.txt", "sub", "sub.txt"}},
      {"*", true,
       {"a.txt", "b.txt", "c.log", "empty.txt/g.log", "sub/d.txt", "sub/deeper/e.txt", "sub.txt/f.txt"}},
      {"sub", true, {}},  // "sub" is searched for inside sub: nothing, passed over
  };
  for (const Case& c : cases) {
    FileList list;
    // For "*.txt" with subfolders, a.txt and b.txt are kept. The matching folders sub.txt and
    // empty.txt are entered, but only f.txt passes the pattern there, since g.log does not, and
    // sub is never entered.
    EXPECT_EQ(ListFiles(FileEnv::Default(), dir_.path() + c.source, c.sub, &list), 0) << c.source;
    EXPECT_EQ(list.base, dir_.path()) << c.source;
    EXPECT_EQ(Relative(list), c.names) << c.source << (c.sub ? " with subfolders" : "");
  }
}

TEST_F(FileListingTree, NothingFoundIsFileNotFound) {
  struct Case {
    std::string source;
    bool sub;
  } cases[] = {
      {dir_.path() + "missing.txt", false}, {dir_.path() + "*.none", true},
      {dir_.path() + "nofolder/a.txt", false}, {dir_.path() + "nofolder/*", true},
      {dir_.path(), false},  // names a folder, not a file
  };
  for (const Case& c : cases) {
    FileList list;
    const int32_t err = ListFiles(FileEnv::Default(), c.source, c.sub, &list);
    // Either code is accepted, since a missing file and a missing folder on the way are reported
    // differently.
    EXPECT_TRUE(err == kErrorFileNotFound || err == kErrorPathNotFound) << c.source << ": " << err;
    EXPECT_TRUE(list.paths.empty()) << c.source;
  }
  FileList list;
  // An empty source is not an error at this level: it succeeds with nothing listed.
  EXPECT_EQ(ListFiles(FileEnv::Default(), "", false, &list), 0);
  EXPECT_TRUE(list.paths.empty());
}

}  // namespace
}  // namespace tamaki
