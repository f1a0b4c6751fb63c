// Unpacking trusts no size an archive declares: limits on what one archive
// may write, entries streamed to disk, and no file for an entry that fails.
#include <gtest/gtest.h>

#include <string>

#include "archive/archive_reader.h"
#include "archive/system_error.h"
#include "archive_builder.h"
#include "test_files.h"

namespace tamaki {
namespace {

using testing::BuildArchive;
using testing::BuiltEntry;
using testing::FilesBelow;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

UnpackLimits Limits(uint64_t entry, uint64_t total, uint64_t entries) {
  UnpackLimits l;
  l.max_entry_size = entry;
  l.max_total_size = total;
  l.max_entries = entries;
  return l;
}

TEST(UnpackLimits, HoldExactlyAtTheBoundary) {
  // Three entries of 1000, 600 (stored unchanged) and 400 bytes: 2000 in all.
  const std::string a = testing::TextLike(1000, 1);
  const std::string b = std::string("Qx4") + testing::RandomBytes(597, 2);
  const std::string c3 = testing::Repetitive(400, 3);
  const std::string archive = BuildArchive({{"a.txt", a}, {"b.dat", b, true}, {"sub\\c.txt", c3}});
  constexpr uint64_t kNone = UINT64_MAX;
  struct Case {
    const char* name;
    UnpackLimits limits;
    int32_t result;
  } cases[] = {
      {"entry size at the largest entry", Limits(1000, kNone, kNone), TAMAKI_OK},
      {"entry size one below it", Limits(999, kNone, kNone), TAMAKI_LIMIT_EXCEEDED},
      {"total at the sum", Limits(kNone, 2000, kNone), TAMAKI_OK},
      {"total one below it", Limits(kNone, 1999, kNone), TAMAKI_LIMIT_EXCEEDED},
      {"entries at the count", Limits(kNone, kNone, 3), TAMAKI_OK},
      {"entries one below it", Limits(kNone, kNone, 2), TAMAKI_LIMIT_EXCEEDED},
      {"all three at once", Limits(1000, 2000, 3), TAMAKI_OK},
      {"nothing allowed", Limits(0, 0, 0), TAMAKI_LIMIT_EXCEEDED},
      {"the defaults", UnpackLimits{}, TAMAKI_OK},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    WriteBytes(dir / "a.dat", archive);
    const Status s = Unpack(FileEnv::Default(), dir / "a.dat", dir / "out", c.limits);
    EXPECT_EQ(s.result, c.result) << c.name;
    EXPECT_EQ(s.error, 0) << c.name;
    if (c.result == TAMAKI_OK) {
      EXPECT_EQ(ReadBytes(dir / "out/a.txt"), a) << c.name;
      EXPECT_EQ(ReadBytes(dir / "out/b.dat"), b) << c.name;
      EXPECT_EQ(ReadBytes(dir / "out/sub/c.txt"), c3) << c.name;
    } else {
      // Refused before the first entry: nothing at all is written.
      EXPECT_FALSE(testing::FileExists(dir / "out")) << c.name;
    }
  }
}

TEST(UnpackLimits, DeclaredSizesAreCheckedNotTrusted) {
  // The directory's sizes, not the stored bytes, decide: an entry that
  // claims more than the limit is refused even when it holds one byte, and
  // an entry within it whose stream runs dry is damaged.
  struct Case {
    const char* name;
    uint32_t declared;
    UnpackLimits limits;
    int32_t result;
  } cases[] = {
      {"2^30 at the default entry limit", 1u << 30, UnpackLimits{}, TAMAKI_ENTRY_DAMAGED},
      {"2^30 + 1 over it", (1u << 30) + 1, UnpackLimits{}, TAMAKI_LIMIT_EXCEEDED},
      {"0xFFFFFFFF", 0xFFFFFFFFu, UnpackLimits{}, TAMAKI_LIMIT_EXCEEDED},
      {"0xFFFFFFFF without limits", 0xFFFFFFFFu, Limits(UINT64_MAX, UINT64_MAX, UINT64_MAX),
       TAMAKI_ENTRY_DAMAGED},
      {"a few bytes more than encoded", 5010, UnpackLimits{}, TAMAKI_ENTRY_DAMAGED},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    BuiltEntry big{"big.bin", c.declared == 5010 ? testing::TextLike(5000, 4) : ""};
    big.declared_size = c.declared;
    WriteBytes(dir / "a.dat", BuildArchive({{"before.txt", "kept"}, big, {"after.txt", "never"}}));
    const Status s = Unpack(FileEnv::Default(), dir / "a.dat", dir / "out", c.limits);
    EXPECT_EQ(s.result, c.result) << c.name;
    const std::vector<std::string> expected =
        c.result == TAMAKI_ENTRY_DAMAGED ? std::vector<std::string>{"before.txt"} : std::vector<std::string>{};
    EXPECT_EQ(testing::FileExists(dir / "out") ? FilesBelow(dir / "out") : std::vector<std::string>{}, expected)
        << c.name;
  }
}

TEST(UnpackLimits, DamageBeforeTheStreamEndsStillZeroFills) {
  // A stream that fails while it still has bytes to give (here: a match
  // past the declared size) keeps the format's zero-filled tail, within
  // the limits; the check value is what tells such damage.
  TempFolder dir;
  BuiltEntry shorter{"short.txt", std::string(1000, 'q')};
  shorter.declared_size = 999;
  WriteBytes(dir / "a.dat", BuildArchive({shorter}));
  EXPECT_EQ(Unpack(FileEnv::Default(), dir / "a.dat", dir / "out").result, TAMAKI_OK);
  const std::string got = ReadBytes(dir / "out/short.txt");
  ASSERT_EQ(got.size(), 999u);
  EXPECT_EQ(got.find_first_not_of('q'), 2u);  // two literals, then the match that did not fit
  EXPECT_EQ(got.find_first_not_of('\0', 2), std::string::npos);
  EXPECT_EQ(Unpack(FileEnv::Default(), dir / "a.dat", dir / "out2", Limits(998, UINT64_MAX, 10)).result,
            TAMAKI_LIMIT_EXCEEDED);
}

// Watches the files an unpacking call writes: counts the bytes read back
// from them, and lets the disk fill during the n-th one.
class WatchingEnv : public FileEnvWrapper {
 public:
  explicit WatchingEnv(FileEnv& target) : FileEnvWrapper(target) {}

  int full_file = 0;      // 1-based; 0: the disk never fills
  uint64_t room = 0;      // bytes that file gets before it does
  uint64_t read_back = 0;

  int32_t CreateTempFile(const std::string& prefix, std::unique_ptr<WritableFile>* file,
                         std::string* path) override {
    std::unique_ptr<WritableFile> real;
    if (const int32_t err = FileEnvWrapper::CreateTempFile(prefix, &real, path)) return err;
    const bool fills = ++created_ == full_file;
    *file = std::make_unique<WatchedFile>(std::move(real), this, fills ? room : UINT64_MAX);
    return 0;
  }

 private:
  class WatchedFile : public WritableFile {
   public:
    WatchedFile(std::unique_ptr<WritableFile> real, WatchingEnv* env, uint64_t room)
        : real_(std::move(real)), env_(env), room_(room) {}
    int32_t Append(std::span<const uint8_t> bytes) override {
      if (bytes.size() > room_) {
        real_->Append(bytes.first(static_cast<size_t>(room_)));
        room_ = 0;
        return kErrorDiskFull;
      }
      room_ -= bytes.size();
      return real_->Append(bytes);
    }
    int32_t ReadAt(uint64_t offset, size_t n, uint8_t* buffer, size_t* got) override {
      env_->read_back += n;
      return real_->ReadAt(offset, n, buffer, got);
    }
    int32_t Close() override { return real_->Close(); }

   private:
    std::unique_ptr<WritableFile> real_;
    WatchingEnv* env_;
    uint64_t room_;
  };

  int created_ = 0;
};

TEST(UnpackStreaming, LargeEntriesWithFarMatchesComeBackWhole) {
  // The byte 0xFF occurs twice, 9 MiB apart, each time before the same
  // phrase: the second phrase is a match whose source has long left the
  // decoder's window and is read back from the file being written.
  const std::string phrase = testing::TextLike(3000, 5);
  const std::string filler = testing::TextLike(9 << 20, 6);
  ASSERT_EQ((phrase + filler).find('\xFF'), std::string::npos);
  const std::string contents = "\xFF" + phrase + filler + "\xFF" + phrase + "end";
  TempFolder dir;
  WriteBytes(dir / "a.dat", BuildArchive({{"far.bin", contents}}));
  WatchingEnv env(FileEnv::Default());
  EXPECT_EQ(Unpack(env, dir / "a.dat", dir / "out").result, TAMAKI_OK);
  EXPECT_TRUE(ReadBytes(dir / "out/far.bin") == contents);
  EXPECT_GE(env.read_back, phrase.size());
}

TEST(UnpackStreaming, AnEntryThatFailsLeavesNoPartialFile) {
  // The disk fills halfway through the second entry: its old file stays as
  // it was, no temporary file is left, and the call goes on to the third.
  const std::string first = testing::TextLike(3000, 7);
  const std::string second = testing::TextLike(200000, 8);
  TempFolder dir;
  WriteBytes(dir / "a.dat", BuildArchive({{"one.txt", first}, {"two.txt", second}, {"three.txt", "3"}}));
  WriteBytes(dir / "out/two.txt", "the old two");
  WatchingEnv env(FileEnv::Default());
  env.full_file = 2;
  env.room = 70000;
  const Status s = Unpack(env, dir / "a.dat", dir / "out");
  EXPECT_EQ(s.result, kErrorDiskFull);
  EXPECT_EQ(FilesBelow(dir / "out"), (std::vector<std::string>{"one.txt", "three.txt", "two.txt"}));
  EXPECT_EQ(ReadBytes(dir / "out/two.txt"), "the old two");
  EXPECT_EQ(ReadBytes(dir / "out/one.txt"), first);
  EXPECT_EQ(ReadBytes(dir / "out/three.txt"), "3");
}

TEST(UnpackStreaming, ADamagedEntryKeepsTheOldFile) {
  TempFolder dir;
  BuiltEntry damaged{"log.txt", testing::TextLike(4000, 9)};
  damaged.declared_size = 40000;
  WriteBytes(dir / "a.dat", BuildArchive({damaged}));
  WriteBytes(dir / "out/log.txt", "yesterday's log");
  EXPECT_EQ(Unpack(FileEnv::Default(), dir / "a.dat", dir / "out").result, TAMAKI_ENTRY_DAMAGED);
  EXPECT_EQ(FilesBelow(dir / "out"), std::vector<std::string>{"log.txt"});
  EXPECT_EQ(ReadBytes(dir / "out/log.txt"), "yesterday's log");
}

}  // namespace
}  // namespace tamaki
