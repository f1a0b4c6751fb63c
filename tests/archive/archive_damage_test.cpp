// Archives come from other users through the log server: whatever their
// bytes, unpacking must neither crash nor write outside the destination.
#include <gtest/gtest.h>

#include <string>

#include "archive/archive_reader.h"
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

// Unpacks with the default file environment; the callers examine only the Status result.
Status UnpackTo(const std::string& archive, const std::string& dest) {
  return Unpack(FileEnv::Default(), archive, dest);
}

// Each name climbs out of the destination or is absolute, a drive path or a share path; the entry
// before it must already be written and the one after it never. The destination is two levels
// down, so a name climbing one level would still land inside the test folder and show up in the
// file listing.
TEST(ArchiveDamage, UnsafeNamesStopTheCallWithCode24) {
  const char* unsafe[] = {"..\\evil.txt", "sub\\..\\..\\evil.txt", "\\evil.txt", "/evil.txt",
                          "C:\\evil.txt", "\\\\server\\share\\evil.txt", "../evil.txt", ".."};
  for (const char* name : unsafe) {
    TempFolder dir;
    WriteBytes(dir / "a.dat",
               BuildArchive({{"first.txt", "written"}, {name, "evil"}, {"after.txt", "never"}}));
    const Status s = UnpackTo(dir / "a.dat", dir / "out/in");
    EXPECT_EQ(s.result, TAMAKI_UNSAFE_NAME) << name;
    EXPECT_EQ(ReadBytes(dir / "out/in/first.txt"), "written") << name;
    // Nothing anywhere in the test folder but the archive and the first entry.
    EXPECT_EQ(FilesBelow(dir.path()), (std::vector<std::string>{"a.dat", "out/in/first.txt"})) << name;
  }
}

// Entries are unpacked in order: one.txt is kept, two.txt with the altered check value stops the
// call, and three.txt is never written.
TEST(ArchiveDamage, CheckValueMismatchStopsWithCode101) {
  TempFolder dir;
  WriteBytes(dir / "a.dat", BuildArchive({{"one.txt", "first"},
                                          {"two.txt", "second", false, true},
                                          {"three.txt", "third"}}));
  EXPECT_EQ(UnpackTo(dir / "a.dat", dir / "out").result, TAMAKI_CRC_MISMATCH);
  EXPECT_EQ(FilesBelow(dir / "out"), std::vector<std::string>{"one.txt"});
  EXPECT_EQ(ReadBytes(dir / "out/one.txt"), "first");
}

TEST(ArchiveDamage, DamagedArchivesAreRefused) {
  const std::string good = BuildArchive({{"a.txt", testing::TextLike(4000, 1)},
                                         {"b.bin", testing::Repetitive(3000, 2)},
                                         {"c.dat", std::string("Qx4\0zz", 6), true}});
  // End of the compressed directory, where the first entry's stored bytes begin.
  const size_t directory_end = testing::ParseArchive(good).directory_size + kHeaderSize;
  // Returns a copy of the good archive with bytes overwritten at an offset, keeping its length.
  auto with = [&](size_t at, const std::string& bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // Offsets 4 and 8 are the entry count and directory size fields; a count of 5 asks the directory
  // block for more records than the three it holds, and changing a byte two into the first entry's
  // data breaks its check value.
  struct Case {
    const char* name;
    std::string bytes;
    int32_t result;
  } cases[] = {
      {"empty file", "", TAMAKI_READ_FAILED},
      {"cut in the header", good.substr(0, 100), TAMAKI_READ_FAILED},
      {"cut in the directory", good.substr(0, kHeaderSize + 3), TAMAKI_READ_FAILED},
      {"cut in the data", good.substr(0, good.size() - 1), TAMAKI_READ_FAILED},
      {"wrong magic", with(0, "ZIP"), TAMAKI_NOT_AN_ARCHIVE},
      {"huge entry count", with(4, "\xFF\xFF\xFF\x7F"), TAMAKI_READ_FAILED},
      {"huge directory size", with(8, "\xFF\xFF\xFF\xFF"), TAMAKI_READ_FAILED},
      {"more entries than encoded", with(4, std::string("\x05\0", 2)), TAMAKI_DIRECTORY_DECODE_FAILED},
      {"damaged directory", with(kHeaderSize + 5, "\x13\x37\x13\x37"), TAMAKI_DIRECTORY_DECODE_FAILED},
      {"damaged data", with(directory_end + 2, "\xAA"), TAMAKI_CRC_MISMATCH},
      {"not an archive at all", testing::RandomBytes(5000, 3), TAMAKI_NOT_AN_ARCHIVE},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    WriteBytes(dir / "a.dat", c.bytes);
    EXPECT_EQ(UnpackTo(dir / "a.dat", dir / "out").result, c.result) << c.name;
  }
}

TEST(ArchiveDamage, RandomDamageNeverEscapesTheDestination) {
  // Flip bytes anywhere: the call may succeed or fail, but must return and
  // write only below the destination.
  const std::string good = BuildArchive({{"a\\b.txt", testing::TextLike(2000, 4)},
                                         {"c.txt", testing::RandomBytes(500, 5)}});
  // The fixed seed gives the same 200 rounds on every run; each round XORs 1 to 4 bytes with a
  // non-zero value, and the Status is ignored because success and failure are both allowed.
  std::mt19937 rng(77);
  for (int round = 0; round < 200; ++round) {
    std::string bad = good;
    for (int k = 0; k < 1 + round % 4; ++k) bad[rng() % bad.size()] ^= static_cast<char>(1 + rng() % 255);
    TempFolder dir;
    WriteBytes(dir / "a.dat", bad);
    UnpackTo(dir / "a.dat", dir / "out");
    // Every file left must be the archive or lie below out/; rfind at position 0 is a prefix test.
    for (const std::string& f : FilesBelow(dir.path()))
      EXPECT_TRUE(f == "a.dat" || f.rfind("out/", 0) == 0) << "round " << round << ": " << f;
  }
}

}  // namespace
}  // namespace tamaki
