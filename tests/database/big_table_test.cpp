// A table of many records (a long history's win points) is kept as segments
// of a bounded size: written whole or streamed in pieces it is the same file,
// it reads back byte for byte, and damage in any segment is found when it is
// read, whichever thread checks that segment.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/error_number.h"
#include "database/record_store.h"
#include "database/store_format.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

constexpr TableId kTable = TableId::AgariPointList;

std::vector<char> ManyRecords(size_t count) {
  std::vector<char> bytes(count * InfoOf(kTable).recordSize);
  std::mt19937_64 rng(77);
  for (size_t i = 0; i + 8 <= bytes.size(); i += 8) {
    uint64_t v = rng();
    std::memcpy(bytes.data() + i, &v, 8);
  }
  return bytes;
}

uint32_t SegmentCount(const std::string& file) {
  uint32_t n = 0;
  std::memcpy(&n, file.data() + kSegmentDirectoryOffset, sizeof(n));
  return n;
}

TEST(BigTable, IsKeptInSegmentsWrittenWholeOrInPiecesAlike) {
  // A little over two and a half segments.
  const size_t perSegment = kSegmentBytes / InfoOf(kTable).recordSize;
  const size_t count = perSegment * 2 + perSegment / 2 + 7;
  const std::vector<char> recs = ManyRecords(count);
  const size_t recSize = InfoOf(kTable).recordSize;

  TempFolder whole, streamed;
  ASSERT_EQ(StorePut(kTable, whole.path(), static_cast<int32_t>(count), recs.data()), 0);
  const std::string file = ReadBytes(whole.File("MJ_AgariPointList.wkd"));
  EXPECT_EQ(SegmentCount(file), 3u);
  EXPECT_EQ(file.size(), kTableDataOffset + recs.size());
  {
    StoreBatch batch(streamed.path());
    TableStream stream(kTable, streamed.path());
    ASSERT_EQ(stream.Open(), 0);
    // Pieces that straddle the segment ends.
    for (size_t at = 0, piece = 1000; at < count; at += piece, piece = piece * 7 / 3 + 11) {
      const size_t n = std::min(piece, count - at);
      ASSERT_EQ(stream.Append(recs.data() + at * recSize, n), 0);
    }
    ASSERT_EQ(stream.Finish(), 0);
    ASSERT_EQ(batch.Commit(), 0);
  }
  EXPECT_TRUE(ReadBytes(streamed.File("MJ_AgariPointList.wkd")) == file);

  StoredRecords stored;
  ASSERT_EQ(StoreRead(kTable, whole.path(), &stored), 0);
  ASSERT_EQ(stored.count, count);
  EXPECT_EQ(stored.segments.size(), 3u);
  EXPECT_EQ(std::memcmp(stored.first, recs.data(), recs.size()), 0);
}

TEST(BigTable, DamageInAnySegmentIsFound) {
  const size_t perSegment = kSegmentBytes / InfoOf(kTable).recordSize;
  const size_t count = perSegment * 3;
  const std::vector<char> recs = ManyRecords(count);
  TempFolder dir;
  ASSERT_EQ(StorePut(kTable, dir.path(), static_cast<int32_t>(count), recs.data()), 0);
  const std::string path = dir.File("MJ_AgariPointList.wkd");
  const std::string good = ReadBytes(path);
  for (size_t segment = 0; segment < 3; ++segment) {
    SCOPED_TRACE("segment " + std::to_string(segment));
    std::string damaged = good;
    damaged[kTableDataOffset + segment * kSegmentBytes + 12345] ^= 0x20;
    WriteBytes(path, damaged);
    StoredRecords stored;
    EXPECT_EQ(StoreRead(kTable, dir.path(), &stored), err::kDatabaseDamaged);
    EXPECT_NE(StoreErrorText().find("MJ_AgariPointList.wkd"), std::string::npos);
    EXPECT_TRUE(ReadBytes(path) == damaged);
  }
  WriteBytes(path, good);
  StoredRecords stored;
  EXPECT_EQ(StoreRead(kTable, dir.path(), &stored), 0);
}

}  // namespace
}  // namespace kobuto
