/*
 * Pins the byte layout of the archive header and directory records: known values are written over
 * a buffer filled with 0xEE, and each field is read back at its offset as little-endian. The
 * header holds the magic, then entry count, directory size and last stored size at 4, 8 and 12,
 * and zeros to its end. Records hold fixed-width NUL-padded text fields and integers at set
 * offsets, and ReadRecord must return what WriteRecord stored.
 */
#include "archive/archive_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tamaki {
namespace {

// Assembles four bytes little-endian; p[3] is widened first so that shifting it by 24 stays in
// unsigned range.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

TEST(ArchiveLayout, HeaderFieldsSitAtTheirOffsets) {
  ArchiveHeader h;
  h.entry_count = 0x01020304;
  h.directory_size = 0xA0B0C0D0;
  h.last_stored_size = 77;
  uint8_t bytes[kHeaderSize];
  std::memset(bytes, 0xEE, sizeof bytes);
  WriteHeader(h, bytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 4), std::string("Qx4\0", 4));
  EXPECT_EQ(Le32(bytes + 4), 0x01020304u);
  EXPECT_EQ(Le32(bytes + 8), 0xA0B0C0D0u);
  EXPECT_EQ(Le32(bytes + 12), 77u);
  // The 0xEE fill proves that WriteHeader clears the padding itself.
  for (size_t i = 16; i < kHeaderSize; ++i) ASSERT_EQ(bytes[i], 0) << "offset " << i;
  ArchiveHeader back;
  EXPECT_TRUE(ReadHeader(bytes, &back));
  EXPECT_EQ(back.entry_count, h.entry_count);
  EXPECT_EQ(back.directory_size, h.directory_size);
  // Changing one byte of the magic makes ReadHeader fail.
  bytes[2] = '5';
  EXPECT_FALSE(ReadHeader(bytes, &back));
}

TEST(ArchiveLayout, RecordFieldsSitAtTheirOffsets) {
  DirectoryRecord r;
  r.index = -2;
  r.source_path = "C:\\log\\mjscore.txt";
  r.relative_name = "sub\\mjscore.txt";
  r.time_stamp = "20240131235958";
  r.size = 0x11223344;
  r.stored_size = 0x55667788;
  r.read_error = 5;
  r.check_value = 0xBEEF;
  r.method = 1;
  uint8_t b[kRecordSize];
  std::memset(b, 0xEE, sizeof b);
  WriteRecord(r, b);
  auto text = [&](size_t at) { return std::string(reinterpret_cast<char*>(b + at)); };
  // The index -2 is stored in two's complement, 0xFFFFFFFE.
  EXPECT_EQ(Le32(b + 0), 0xFFFFFFFEu);
  EXPECT_EQ(text(4), r.source_path);
  EXPECT_EQ(b[4 + r.source_path.size()], 0);
  // The source path field runs from offset 4 to 523 and its last byte stays NUL; the name field
  // starts at 524.
  EXPECT_EQ(b[4 + 519], 0);
  EXPECT_EQ(text(524), r.relative_name);
  EXPECT_EQ(text(784), "20240131235958");
  EXPECT_EQ(b[798], 0);
  EXPECT_EQ(b[799], 0);
  EXPECT_EQ(Le32(b + 800), 0x11223344u);
  EXPECT_EQ(Le32(b + 804), 0x55667788u);
  EXPECT_EQ(Le32(b + 808), 5u);
  // check_value is two bytes little-endian at 812, and method one byte at 814.
  EXPECT_EQ(b[812], 0xEF);
  EXPECT_EQ(b[813], 0xBE);
  EXPECT_EQ(b[814], 1);
  EXPECT_EQ(b[815], 0);
  for (size_t i = 816; i < kRecordSize; ++i) ASSERT_EQ(b[i], 0) << "offset " << i;

  const DirectoryRecord back = ReadRecord(b);
  EXPECT_EQ(back.index, -2);
  EXPECT_EQ(back.source_path, r.source_path);
  EXPECT_EQ(back.relative_name, r.relative_name);
  EXPECT_EQ(back.time_stamp, r.time_stamp);
  EXPECT_EQ(back.size, r.size);
  EXPECT_EQ(back.stored_size, r.stored_size);
  EXPECT_EQ(back.check_value, r.check_value);
  EXPECT_EQ(back.method, r.method);
}

// A 260-byte name with no terminator is read to the end of its field, not on into the time stamp
// at 784.
TEST(ArchiveLayout, TextWithoutNulTakesTheWholeField) {
  uint8_t b[kRecordSize] = {};
  std::memset(b + 524, 'n', 260);
  EXPECT_EQ(ReadRecord(b).relative_name, std::string(260, 'n'));
}

}  // namespace
}  // namespace tamaki
