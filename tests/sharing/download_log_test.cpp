/*
 * Checks the Download.log that PutDownloadLog writes and GetDownloadLog reads back, as
 * CRLF-separated CSV lines under a header. The first record creates the file with the header and
 * ends with a line break, and each later record is written after a leading line break.
 * ParseDownloadLog tolerates short, damaged and empty lines and adds one empty record after the
 * last line. CountDownloadLog counts successful records of one exact name among the first N
 * records.
 */
#include "sharing/download_log.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "common/date_value.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Builds a record with fixed start and end times (five seconds apart) and UsePassword 1, so only
// name, result, log date and size differ between cases.
DownloadLogRec Record(const std::string& name, int32_t result, double logDate, int32_t size) {
  DownloadLogRec r;
  r.StartTime = *MakeDate(2026, 12, 1, 10, 0, 0);
  r.EndTime = *MakeDate(2026, 12, 1, 10, 0, 5);
  r.Name = name;
  r.Result = result;
  r.LogDate = logDate;
  r.LogSize = size;
  r.UsePassword = 1;
  return r;
}

TEST(DownloadLog, FirstRecordCreatesHeaderLaterOnesAppendWithLeadingLineBreak) {
  TempFolder dir;
  const double d1 = *MakeDate(2026, 11, 30, 8, 15, 0);
  // The name is written converted with toAnsi, so the expected line goes through the same
  // conversion; line2 is plain ASCII and needs none.
  ASSERT_EQ(PutDownloadLog(dir.path(), Record("ソラ", 0, d1, 1234)), 0);
  const std::string header = toAnsi(kDownloadLogHeader);
  const std::string line1 = toAnsi("2026/12/01 10:00:00,2026/12/01 10:00:05,ソラ,0,2026/11/30 08:15:00,1234,1");
  EXPECT_EQ(ReadBytes(dir.File("Download.log")), header + "\r\n" + line1 + "\r\n");
  // The first record ended with CRLF and this one starts with CRLF, which leaves an empty line
  // between them; the record itself has no trailing break.
  ASSERT_EQ(PutDownloadLog(dir.path(), Record("b", -20, d1, 0)), 0);
  const std::string line2 = "2026/12/01 10:00:00,2026/12/01 10:00:05,b,-20,2026/11/30 08:15:00,0,1";
  EXPECT_EQ(ReadBytes(dir.File("Download.log")), header + "\r\n" + line1 + "\r\n\r\n" + line2);
  ASSERT_EQ(PutDownloadLog(dir.path(), Record("c", 0, d1, 5)), 0);
  EXPECT_EQ(ReadBytes(dir.File("Download.log")),
            header + "\r\n" + line1 + "\r\n\r\n" + line2 + "\r\n" + DownloadLogLine(Record("c", 0, d1, 5)));

  // Reading converts names back, so the first name compares equal to the UTF-8 literal.
  std::vector<DownloadLogRec> records;
  ASSERT_EQ(GetDownloadLog(dir.path(), records), 0);
  // ソラ, the empty line after the first record, b, c, and the extra empty record.
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].Name, "ソラ");
  EXPECT_EQ(records[0].LogSize, 1234);
  EXPECT_DOUBLE_EQ(records[0].LogDate, d1);
  EXPECT_EQ(records[1].Name, "");
  EXPECT_EQ(records[2].Result, -20);
  EXPECT_EQ(records[3].Name, "c");
  EXPECT_EQ(records[4].Name, "");
}

// An existing but empty file is treated like a missing one: the header is written at offset 0
// before the record.
TEST(DownloadLog, AnEmptyFileGetsTheHeader) {
  TempFolder dir;
  WriteBytes(dir.File("Download.log"), "");
  ASSERT_EQ(PutDownloadLog(dir.path(), Record("a", 0, 0, 1)), 0);
  EXPECT_EQ(ReadBytes(dir.File("Download.log")).rfind(toAnsi(kDownloadLogHeader), 0), 0u);
}

TEST(DownloadLog, ReadsShortAndDamagedLines) {
  // The first line is skipped as the header. "x" is no date and reads as 0; "abc" and "notadate"
  // read as 0; the field after UsePassword is ignored; a bare LF also ends a line.
  auto records = ParseDownloadLog(
      "header\r\n"
      "2026/01/02 03:04:05,x,name\r\n"
      "junk,junk,other,abc,notadate,-5,9,extra\n"
      "\r\n");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_DOUBLE_EQ(records[0].StartTime, *MakeDate(2026, 1, 2, 3, 4, 5));
  EXPECT_EQ(records[0].EndTime, 0);
  EXPECT_EQ(records[0].Name, "name");
  EXPECT_EQ(records[1].Name, "other");
  EXPECT_EQ(records[1].Result, 0);
  EXPECT_EQ(records[1].LogDate, 0);
  EXPECT_EQ(records[1].LogSize, -5);
  EXPECT_EQ(records[1].UsePassword, 9);
  EXPECT_EQ(records[2].Name, "");
  // No file: only the extra record.
  TempFolder dir;
  std::vector<DownloadLogRec> none;
  // A missing file is no error: the result is 0 with just the extra empty record.
  EXPECT_EQ(GetDownloadLog(dir.path(), none), 0);
  EXPECT_EQ(none.size(), 1u);
}

TEST(DownloadLog, CountsOnlySuccessfulDownloadsOfTheExactName) {
  // Only the first N records count, names compare case-sensitively and only Result 0 counts. With
  // N 4 the hits are records 0 and 3, so hits is 2 and last is d2. With N 5 the fifth record's
  // LogDate 0 becomes last, which shows that last is the date of the last match in order and not
  // the largest. With no hit the call returns false and resets hits and last to 0.
  const double d1 = 46000.5, d2 = 46001.25;
  std::vector<DownloadLogRec> records = {Record("a", 0, d1, 1), Record("A", 0, d2, 1), Record("a", -20, d2, 0),
                                         Record("a", 0, d2, 1), Record("a", 0, 0, 1)};
  int32_t hits = 0;
  double last = 0;
  EXPECT_TRUE(CountDownloadLog(records, 4, "a", hits, last));
  EXPECT_EQ(hits, 2);
  EXPECT_DOUBLE_EQ(last, d2);
  EXPECT_TRUE(CountDownloadLog(records, 5, "a", hits, last));
  EXPECT_EQ(hits, 3);
  EXPECT_DOUBLE_EQ(last, 0);
  EXPECT_FALSE(CountDownloadLog(records, 5, "b", hits, last));
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(last, 0);
  EXPECT_FALSE(CountDownloadLog(records, 0, "a", hits, last));
}

}  // namespace
}  // namespace kobuto
