// Entry names with Japanese characters: stored as cp932 bytes, UTF-8 on
// the file system, separators found among characters. Through the C API and
// through tamaki-cli, as callers use them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "archive/tamaki.h"
#include "archive_builder.h"
#include "test_files.h"

namespace {

using tamaki::testing::BuildArchive;
using tamaki::testing::ExitStatus;
using tamaki::testing::FilesBelow;
using tamaki::testing::ParseArchive;
using tamaki::testing::ReadBytes;
using tamaki::testing::TempFolder;
using tamaki::testing::WriteBytes;

constexpr char kTime[] = "20261212212500";

// Single quotes keep paths with spaces or Japanese characters as one shell word.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The command that runs tamaki-cli, taken from the TAMAKI_CLI macro.
std::string Cli() { return TAMAKI_CLI; }

// Collects each entry's relative_name in the order the callbacks arrive. The vector travels
// through the user pointer because the lambda captures nothing, which lets it convert to a plain
// function pointer. A result other than TAMAKI_OK fails the test, but the names gathered so far
// are still returned.
std::vector<std::string> ListedNames(const std::string& archive) {
  std::vector<std::string> names;
  int32_t error = 0;
  EXPECT_EQ(tamaki_list(
                archive.c_str(),
                [](const tamaki_entry* e, void* user) -> int32_t {
                  static_cast<std::vector<std::string>*>(user)->push_back(e->relative_name);
                  return 0;
                },
                &names, &error),
            TAMAKI_OK);
  return names;
}

// The standard output of a shell command.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Turns each '/' into '\', the separator that listings use for nested names.
std::string WithArchiveSeparators(std::string s) {
  for (char& c : s) {
    if (c == '/') c = '\\';
  }
  return s;
}

struct NameCase {
  const char* local;     // below the packed folder, UTF-8
  const char* archived;  // the relative name's bytes in the archive
};

// Covers a plain ASCII name, names whose archived form has 0x5C as the second byte of a character
// (which must not be read as a separator), one-byte characters, and a nested path whose parts are
// joined by '\'.
const NameCase kNames[] = {
    {"mjscore.txt", "mjscore.txt"},
    {"ソラ.upd", "\x83\x5C\x83\x89.upd"},
    {"表", "\x95\x5C"},
    {"ｿﾗ.txt", "\xBF\xD7.txt"},
    {"ソラ/表/ソ.txt", "\x83\x5C\x83\x89\\\x95\x5C\\\x83\x5C.txt"},
};

// Each name must make the full journey. Packing stores the archived bytes, listing shows the local
// name with '\' separators, and unpacking recreates the local UTF-8 path with its contents.
TEST(EntryNameCp932, NamesGoBothWaysThroughTheApi) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.local);
    TempFolder dir;
    const std::string contents = "contents of " + std::string(c.local);
    WriteBytes(dir / ("src/" + std::string(c.local)), contents);
    int32_t error = -1;
    ASSERT_EQ(tamaki_pack_at((dir / "src/*").c_str(), (dir / "a.dat").c_str(), 1, kTime, &error), TAMAKI_OK);
    const auto parsed = ParseArchive(ReadBytes(dir / "a.dat"));
    ASSERT_EQ(parsed.records.size(), 1u);
    EXPECT_EQ(parsed.records[0].relative_name, c.archived);
    EXPECT_EQ(ListedNames(dir / "a.dat"), std::vector<std::string>{WithArchiveSeparators(c.local)});
    ASSERT_EQ(CompressToFileList((dir / "a.dat").c_str(), (dir / "out").c_str(), &error), TAMAKI_OK);
    EXPECT_EQ(FilesBelow(dir / "out"), std::vector<std::string>{c.local});
    EXPECT_EQ(ReadBytes(dir / ("out/" + std::string(c.local))), contents);
  }
}

TEST(EntryNameCp932, NamesGoBothWaysThroughTheCli) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.local);
    TempFolder dir;
    WriteBytes(dir / ("src/" + std::string(c.local)), "x");
    ASSERT_EQ(ExitStatus(Cli() + " pack " + Quoted(dir / "a.dat") + " " + Quoted(dir / "src") + " --sub"), 0);
    EXPECT_EQ(ParseArchive(ReadBytes(dir / "a.dat")).records.at(0).relative_name, c.archived);
    const std::string listing = Output(Cli() + " list " + Quoted(dir / "a.dat"));
    // A listing line is the name, a tab, then the size, which is 1 because the file holds "x"; the
    // leading newline makes sure the name starts its line.
    EXPECT_NE(listing.find("\n" + WithArchiveSeparators(c.local) + "\t1\t"), std::string::npos) << listing;
    ASSERT_EQ(ExitStatus(Cli() + " unpack " + Quoted(dir / "a.dat") + " " + Quoted(dir / "out")), 0);
    EXPECT_EQ(FilesBelow(dir / "out"), std::vector<std::string>{c.local});
  }
}

// Each name is refused with TAMAKI_NAME_NOT_CP932 and error 1113 through the API, and with the
// same code as exit status through the CLI.
TEST(EntryNameCp932, NamesCp932CannotHoldAreRefusedAtPacking) {
  const char* names[] = {
      "😀.txt",       // no cp932 form
      "¥.txt",        // written as 0x5C by some converters: it would come back as a separator
      "a\\b.txt",     // a '\' of its own would come back as a separator
      "\x93\x8C.txt",  // cp932 bytes are no UTF-8
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    TempFolder dir;
    WriteBytes(dir / ("src/" + std::string(name)), "x");
    int32_t error = -1;
    EXPECT_EQ(tamaki_pack_at((dir / "src/*").c_str(), (dir / "a.dat").c_str(), 1, kTime, &error),
              TAMAKI_NAME_NOT_CP932);
    EXPECT_EQ(error, 1113);
    EXPECT_EQ(ExitStatus(Cli() + " pack " + Quoted(dir / "b.dat") + " " + Quoted(dir / "src")),
              TAMAKI_NAME_NOT_CP932);
    // Only the source file may remain, so a refused pack leaves neither a.dat nor b.dat behind.
    EXPECT_EQ(FilesBelow(dir.path()), std::vector<std::string>{"src/" + std::string(name)});
  }
}

// Each archived name is unpacked through the C API and through the CLI into d1/d2. Names that
// could climb out or that are not cp932 must write no file at all.
TEST(EntryNameCp932, UnpackingReadsSeparatorsAsCharacters) {
  struct {
    const char* archived;
    int32_t result;
    std::vector<std::string> written;  // below the destination
  } cases[] = {
      {"..\\x", TAMAKI_UNSAFE_NAME, {}},
      {"../x", TAMAKI_UNSAFE_NAME, {}},
      {"\x95\x5C\\..\\..\\x", TAMAKI_UNSAFE_NAME, {}},
      {"\\x", TAMAKI_UNSAFE_NAME, {}},
      {"C:x", TAMAKI_UNSAFE_NAME, {}},
      {"\x80.txt", TAMAKI_NAME_NOT_CP932, {}},
      {"a\x83", TAMAKI_NAME_NOT_CP932, {}},
      // 83 5C is ソ: the ".." after it is part of the name "ソ..".
      {"\x83\x5C..\\x", TAMAKI_OK, {"ソ../x"}},
      {"\x83\x5C\x83\x89.upd", TAMAKI_OK, {"ソラ.upd"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archived);
    for (const bool cli : {false, true}) {
      TempFolder dir;
      WriteBytes(dir / "a.dat", BuildArchive({{c.archived, "x"}}));
      const std::string dest = dir / "d1/d2";
      int32_t error = -1;
      const int32_t result =
          cli ? ExitStatus(Cli() + " unpack " + Quoted(dir / "a.dat") + " " + Quoted(dest))
              : CompressToFileList((dir / "a.dat").c_str(), dest.c_str(), &error);
      // The CLI's exit status carries the same code that the C API returns.
      EXPECT_EQ(result, c.result) << (cli ? "tamaki-cli" : "C API");
      std::vector<std::string> expected{"a.dat"};
      for (const std::string& w : c.written) expected.push_back("d1/d2/" + w);
      EXPECT_EQ(FilesBelow(dir.path()), expected);
    }
  }
}

// A byte that is not cp932 becomes U+FFFD in the listing. The rest of the name, including the
// separator and the character after it, is still shown.
TEST(EntryNameCp932, ListingShowsBytesThatAreNoCp932AsReplacement) {
  TempFolder dir;
  WriteBytes(dir / "a.dat", BuildArchive({{"\x80\\\x83\x5C.txt", "x"}}));
  EXPECT_EQ(ListedNames(dir / "a.dat"), std::vector<std::string>{"\uFFFD\\ソ.txt"});
}

}  // namespace
