// A packing call that fails must leave the destination archive exactly as
// it was, and no temporary file behind.
#include <gtest/gtest.h>

#include <string>

#include "archive/archive_writer.h"
#include "archive/system_error.h"
#include "test_files.h"

namespace tamaki {
namespace {

using testing::FilesBelow;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Breaks one step of writing the archive.
class BrokenEnv : public FileEnvWrapper {
 public:
  enum class Break { kNothing, kTempWriteHalfway, kRename };
  explicit BrokenEnv(Break what) : FileEnvWrapper(FileEnv::Default()), what_(what) {}

  int32_t WriteTempFile(const std::string& prefix, std::span<const std::span<const uint8_t>> pieces,
                        std::string* path) override {
    if (what_ != Break::kTempWriteHalfway) return FileEnvWrapper::WriteTempFile(prefix, pieces, path);
    // The disk fills up after the header: the real env must clean up what
    // it wrote, so write part of it for real and fail like it would.
    std::string written;
    const std::span<const uint8_t> first = pieces.front();
    const int32_t err = FileEnvWrapper::WriteTempFile(prefix, {&first, 1}, &written);
    EXPECT_EQ(err, 0);
    Remove(written);
    return kErrorDiskFull;
  }

  int32_t Rename(const std::string& from, const std::string& to) override {
    if (what_ == Break::kRename) return kErrorAccessDenied;
    return FileEnvWrapper::Rename(from, to);
  }

 private:
  Break what_;
};

TEST(PackFailure, DestinationStaysAsItWas) {
  struct Case {
    const char* name;
    BrokenEnv::Break what;
    std::string source;  // relative to the test folder
    int32_t result;
  } cases[] = {
      {"disk full while writing", BrokenEnv::Break::kTempWriteHalfway, "src/*", kErrorDiskFull},
      {"rename refused", BrokenEnv::Break::kRename, "src/*", kErrorAccessDenied},
      {"nothing to list", BrokenEnv::Break::kNothing, "src/*.none", TAMAKI_LIST_FAILED},
      {"name too long for its field", BrokenEnv::Break::kNothing, "long/*", kErrorFilenameTooLong},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    WriteBytes(dir / "src/a.txt", testing::TextLike(10000, 1));
    WriteBytes(dir / "src/b.txt", testing::TextLike(10000, 2));
    WriteBytes(dir / ("long/" + std::string(255, 'n')), "x");
    WriteBytes(dir / ("long/" + std::string(200, 'm') + "/" + std::string(100, 'o')), "x");
    const std::string old_archive = "the archive that was there before";
    WriteBytes(dir / "dest/archive.dat", old_archive);

    BrokenEnv env(c.what);
    PackRequest r;
    r.source = dir / c.source;
    r.archive_path = dir / "dest/archive.dat";
    r.subfolders = true;
    r.time_stamp = "20240101000000";
    EXPECT_EQ(Pack(env, r).result, c.result) << c.name;
    EXPECT_EQ(ReadBytes(dir / "dest/archive.dat"), old_archive) << c.name;
    EXPECT_EQ(FilesBelow(dir / "dest"), std::vector<std::string>{"archive.dat"}) << c.name;
  }
}

TEST(PackFailure, WorkingEnvReplacesTheDestination) {
  // The same set-up as above with nothing broken: shows the cases above fail
  // for the reason they name.
  TempFolder dir;
  WriteBytes(dir / "src/a.txt", "a");
  WriteBytes(dir / "dest/archive.dat", "old");
  BrokenEnv env(BrokenEnv::Break::kNothing);
  PackRequest r;
  r.source = dir / "src/*";
  r.archive_path = dir / "dest/archive.dat";
  r.time_stamp = "20240101000000";
  EXPECT_EQ(Pack(env, r).result, 0);
  EXPECT_EQ(ReadBytes(dir / "dest/archive.dat").substr(0, 3), "Qx4");
  EXPECT_EQ(FilesBelow(dir / "dest"), std::vector<std::string>{"archive.dat"});
}

}  // namespace
}  // namespace tamaki
