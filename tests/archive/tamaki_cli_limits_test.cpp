// tamaki-cli's limit options: each reaches the library exactly, with its
// suffixes, and a bad value is a usage error.
#include <gtest/gtest.h>

#include <string>

#include "archive/tamaki.h"
#include "test_files.h"

namespace {

using tamaki::testing::TempFolder;
using tamaki::testing::WriteBytes;

TEST(TamakiCliLimits, OptionsHoldAtTheBoundary) {
  // Two entries, 2048 and 1024 bytes: 3072 in all.
  TempFolder dir;
  WriteBytes(dir / "src/a.txt", std::string(2048, 'a'));
  WriteBytes(dir / "src/b.txt", tamaki::testing::TextLike(1024, 1));
  int32_t error = 0;
  ASSERT_EQ(FileListToCompress((dir / "src/*").c_str(), (dir / "t.dat").c_str(), &error), TAMAKI_OK);
  const std::string archive = "'" + dir / "t.dat" + "'";
  struct Case {
    std::string command;  // the archive, and for unpack the destination, follow
    int status;
  } cases[] = {
      {"unpack --max-entry-size 2K", 0},
      {"unpack --max-entry-size 2047", 25},
      {"unpack --max-entry-size=2k", 0},
      {"unpack --max-entry-size 16G", 0},
      {"unpack --max-total-size 3K", 0},
      {"unpack --max-total-size 3071", 25},
      {"unpack --max-entries 2", 0},
      {"unpack --max-entries 1", 25},
      {"unpack --max-entries 2 --max-entry-size 2048 --max-total-size 3072", 0},
      {"unpack --max-entries 2 --max-entry-size 2048 --max-total-size 3071", 25},
      {"list --max-entries 2", 0},
      {"list --max-entries 1", 25},
      {"list --max-entry-size 1", 0},  // listing writes nothing: only the count applies
      {"unpack --max-entries 1Q", 2},
      {"unpack --max-entries 4G", 2},  // beyond 32 bits
      {"unpack --max-entry-size -1", 2},
      {"unpack --max-entry-size 99999999999999999999", 2},
      {"unpack --max-everything 5", 2},
      {"unpack --max-entry-size", 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string out = dir / ("out" + std::to_string(++n));
    const bool unpack = c.command.rfind("unpack", 0) == 0;
    const std::string verb = unpack ? "unpack" : "list";
    // Options go after the arguments, as the usage shows.
    const std::string args = verb + " " + archive + (unpack ? " '" + out + "'" : "") +
                             c.command.substr(verb.size());
    EXPECT_EQ(tamaki::testing::ExitStatus(std::string(TAMAKI_CLI) + " " + args), c.status) << c.command;
    if (unpack) {
      const bool written = tamaki::testing::FileExists(out + "/a.txt") && tamaki::testing::FileExists(out + "/b.txt");
      EXPECT_EQ(written, c.status == 0) << c.command;
    }
  }
  // Options may also come first.
  EXPECT_EQ(tamaki::testing::ExitStatus(std::string(TAMAKI_CLI) + " unpack --max-entries 1 " + archive + " '" +
                                        dir / "first'"),
            25);
}

}  // namespace
