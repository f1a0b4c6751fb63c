// Taking the one expected file out of a downloaded archive: an archive that
// would write more than its kind of file may hold is refused and nothing is
// written.
#include "sharing/archive_files.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(ArchiveFiles, EntriesOverTheirLimitAreRefused) {
  struct {
    const char* name;
    size_t bytes;
    uint64_t limit;
    int32_t result;
  } cases[] = {
      {"ソラ.upd", kMaxUpdateFileBytes, kMaxUpdateFileBytes, 0},
      {"ソラ.upd", kMaxUpdateFileBytes + 1, kMaxUpdateFileBytes, kArchiveRefused},
      {"taro.upd", 100000, kMaxUpdateFileBytes, kArchiveRefused},
      {"mjscore.txt", 100000, kMaxUnpackedBytes, 0},
      {"mjscore.txt", 100000, 99999, kArchiveRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bytes));
    TempFolder dir;
    const std::string contents(c.bytes, 'x');
    WriteBytes(dir.File(c.name), contents);
    ASSERT_EQ(PackSingleFile(dir.File(c.name), dir.File("a.dat")), 0);
    const std::string destination = dir.File("taken");
    WriteBytes(destination, "previous");
    std::string message;
    EXPECT_EQ(UnpackExpectedEntry(dir.File("a.dat"), c.name, c.limit, destination, message), c.result);
    EXPECT_EQ(ReadBytes(destination), c.result == 0 ? contents : "previous");
    EXPECT_EQ(message.find("上限") != std::string::npos, c.result != 0) << message;
  }
}

}  // namespace
}  // namespace kobuto
