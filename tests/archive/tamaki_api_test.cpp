// The C API as callers see it, through the shared library.
#include "archive/tamaki.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "test_files.h"

namespace {

using tamaki::testing::FilesBelow;
using tamaki::testing::ReadBytes;
using tamaki::testing::TempFolder;
using tamaki::testing::WriteBytes;

TEST(TamakiApi, PacksAndUnpacksOneFileUnderItsName) {
  TempFolder dir;
  const std::string log = tamaki::testing::TextLike(80000, 21);
  WriteBytes(dir / "work/mjscore.txt", log);
  // The slot starts at -1, so the test sees the call write 0 into it on success.
  int32_t error = -1;
  ASSERT_EQ(FileListToCompress((dir / "work/mjscore.txt").c_str(), (dir / "work/mjscore.txt.dat").c_str(),
                               &error),
            TAMAKI_OK);
  EXPECT_EQ(error, 0);
  error = -1;
  // The missing folder "other" is made, and the entry lands there under its bare name, without the
  // work folder it was packed from.
  ASSERT_EQ(CompressToFileList((dir / "work/mjscore.txt.dat").c_str(), (dir / "other").c_str(), &error),
            TAMAKI_OK);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(FilesBelow(dir / "other"), std::vector<std::string>{"mjscore.txt"});
  EXPECT_TRUE(ReadBytes(dir / "other/mjscore.txt") == log);
}

TEST(TamakiApi, FailuresGiveResultAndSystemError) {
  TempFolder dir;
  WriteBytes(dir / "exists.txt", "x");
  struct Case {
    const char* name;
    int32_t (*call)(const char*, const char*, int32_t*);
    std::string first, second;
    int32_t result, error;
    const char* must_not_exist;
  } cases[] = {
      {"pack missing source", FileListToCompress, dir / "missing.txt", dir / "a.dat", 1, 2, "a.dat"},
      {"pack missing sub", FileListToCompressSub, dir / "nofolder/*", dir / "b.dat", 1, 2, "b.dat"},
      {"pack empty source", FileListToCompress, "", dir / "c.dat", 21, 0, "c.dat"},
      {"unpack missing archive", CompressToFileList, dir / "missing.dat", dir / "out", 20, 2, "out"},
      {"pack into missing folder", FileListToCompress, dir / "exists.txt", dir / "no/d.dat", 3, 3, "no"},
  };
  // A failed call must leave nothing named must_not_exist. That means no archive, no output folder
  // and, when the archive's folder is missing, not that folder either.
  for (const Case& c : cases) {
    int32_t error = -1;
    EXPECT_EQ(c.call(c.first.c_str(), c.second.c_str(), &error), c.result) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_FALSE(tamaki::testing::FileExists(dir / c.must_not_exist)) << c.name;
  }
  // The error slot is optional; NULL strings are empty ones.
  EXPECT_EQ(CompressToFileList(nullptr, nullptr, nullptr), TAMAKI_ARCHIVE_MISSING);
}

TEST(TamakiApi, PackAtGivesTheSameBytesAndListShowsEntries) {
  TempFolder dir;
  WriteBytes(dir / "src/a.txt", tamaki::testing::TextLike(5000, 1));
  WriteBytes(dir / "src/sub/b.txt", "bee");
  int32_t error = 0;
  // The caller supplies the stamp, so two archives with the same stamp match byte for byte; a
  // stamp in another format gives 87.
  ASSERT_EQ(tamaki_pack_at((dir / "src/*").c_str(), (dir / "1.dat").c_str(), 1, "20250101093000", &error), 0);
  ASSERT_EQ(tamaki_pack_at((dir / "src/*").c_str(), (dir / "2.dat").c_str(), 1, "20250101093000", &error), 0);
  EXPECT_EQ(ReadBytes(dir / "1.dat"), ReadBytes(dir / "2.dat"));
  EXPECT_EQ(tamaki_pack_at((dir / "src/*").c_str(), (dir / "3.dat").c_str(), 1, "2025-01-01", &error), 87);

  struct Seen {
    std::vector<std::string> names;
    std::vector<uint32_t> sizes;
    std::string time;
  } seen;
  // A lambda without captures converts to the plain function pointer tamaki_list takes; the user
  // pointer carries the Seen record.
  auto collect = [](const tamaki_entry* e, void* user) -> int32_t {
    auto* s = static_cast<Seen*>(user);
    s->names.push_back(e->relative_name);
    s->sizes.push_back(e->size);
    s->time = e->time_stamp;
    return 0;
  };
  ASSERT_EQ(tamaki_list((dir / "1.dat").c_str(), collect, &seen, &error), 0);
  // Names come back in archive form with a backslash, and sizes are the original file sizes.
  EXPECT_EQ(seen.names, (std::vector<std::string>{"a.txt", "sub\\b.txt"}));
  EXPECT_EQ(seen.sizes, (std::vector<uint32_t>{5000, 3}));
  EXPECT_EQ(seen.time, "20250101093000");
  EXPECT_EQ(tamaki_list((dir / "none.dat").c_str(), collect, &seen, &error), TAMAKI_ARCHIVE_MISSING);
}

TEST(TamakiApi, FullDiskLeavesTheOldArchive) {
  // A real failing write: the file size limit stops the archive halfway.
  TempFolder dir;
  WriteBytes(dir / "big.bin", tamaki::testing::RandomBytes(300000, 8));
  const std::string old_archive = ReadBytes("/proc/self/cmdline");  // any bytes
  WriteBytes(dir / "big.dat", old_archive);
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 100000;
  // With SIGXFSZ ignored, a write past the limit fails instead of ending the process. The limit
  // and handler are put back before any expectation is checked.
  auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int32_t error = 0;
  // 300000 random bytes barely compress, so writing passes the 100000-byte limit partway.
  const int32_t result = FileListToCompress((dir / "big.bin").c_str(), (dir / "big.dat").c_str(), &error);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(result, 223);  // file too large
  EXPECT_EQ(error, 223);
  EXPECT_EQ(ReadBytes(dir / "big.dat"), old_archive);
  EXPECT_EQ(FilesBelow(dir.path()), (std::vector<std::string>{"big.bin", "big.dat"}));
}

// TAMAKI_CLI is the tool's path; ExitStatus discards its output and returns its exit code.
int RunCli(const std::string& args) { return tamaki::testing::ExitStatus(std::string(TAMAKI_CLI) + " " + args); }

TEST(TamakiCli, ExitStatusIsTheResultCode) {
  TempFolder dir;
  WriteBytes(dir / "src/a.txt", "alpha");
  WriteBytes(dir / "src/d/b.txt", "beta");
  // q opens a single-quoted path for the shell, and each argument closes the quote after its name.
  const std::string q = "'" + dir.path();
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"pack " + q + "t.dat' " + q + "src' --sub", 0},
      {"list " + q + "t.dat'", 0},
      {"unpack " + q + "t.dat' " + q + "out'", 0},
      {"pack " + q + "u.dat' " + q + "nothing.txt'", 1},
      {"unpack " + q + "nothing.dat' " + q + "out'", 20},
      {"list " + q + "nothing.dat'", 20},
      {"frobnicate", 2},
  };
  // Cases run in order: list and unpack use the t.dat the first case packed, with --sub taking in
  // src/d.
  for (const Case& c : cases) EXPECT_EQ(RunCli(c.args), c.status) << c.args;
  EXPECT_EQ(ReadBytes(dir / "out/d/b.txt"), "beta");
}

}  // namespace
