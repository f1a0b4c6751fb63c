/*
 * Exercises the table store. StorePut writes one table's records to its own file in a folder,
 * StoreExist and StoreGet read the count and the bytes back, and StoreErrorText names the file
 * behind the last failure. A FaultFileSystem, installed through ScopedFileSystem, fails or crashes
 * the Nth changing file call. This shows that a put, or a StoreBatch commit, leaves either the old
 * tables or the new ones, never a mix. A TableStream builds a table from appended pieces, and the
 * table joins the open batch only at Finish.
 */
#include "database/record_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include "common/error_number.h"
#include "database/store_format.h"
#include "tests/support/commit_journal.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::FaultFileSystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Lists all nine tables, so the round trip covers every record size.
const TableId kAllTables[] = {TableId::GameList,      TableId::ScoreList,
                              TableId::AgariPointList, TableId::AgariYakuList,
                              TableId::GameListIndex, TableId::PlayerList,
                              TableId::YakuList,      TableId::TakuTypeList,
                              TableId::TakuNameList};

// `count` records of the table's size filled with random bytes.
std::vector<char> RandomRecords(TableId table, int count, unsigned seed) {
  // Seeded, so each run and each failing case sees the same bytes. The records need no meaningful
  // contents, because the round trip shows the store keeps them as raw bytes.
  std::mt19937 rng(seed);
  std::vector<char> bytes(static_cast<size_t>(count) * InfoOf(table).recordSize);
  for (char& b : bytes) b = static_cast<char>(rng());
  return bytes;
}

// Returns an empty vector when StoreExist fails; a StoreGet failure shows only in status.
std::vector<char> ReadTable(TableId table, const std::string& folder, int32_t* status) {
  int32_t count = 0;
  *status = StoreExist(table, folder, &count);
  if (*status) return {};
  std::vector<char> bytes(static_cast<size_t>(count) * InfoOf(table).recordSize);
  *status = StoreGet(table, folder, count, bytes.data());
  return bytes;
}

TEST(RecordStore, EveryTableRoundTripsByteForByte) {
  TempFolder dir;
  for (TableId table : kAllTables) {
    // The counts include 0, so an empty table must round-trip too. Each count rewrites the same
    // file, so the size checks below see the last count, 1000.
    for (int count : {0, 1, 7, 1000}) {
      SCOPED_TRACE(std::string(InfoOf(table).name) + " x" + std::to_string(count));
      std::vector<char> recs = RandomRecords(table, count, count * 31 + 7);
      ASSERT_EQ(StorePut(table, dir.path(), count, recs.data()), 0);
      int32_t status;
      EXPECT_EQ(ReadTable(table, dir.path(), &status), recs);
      EXPECT_EQ(status, 0);
    }
  }
  // Each table is its own file, named after the table.
  EXPECT_EQ(ReadBytes(dir.File("MJ_PlayerList.wkd")).size(), kTableDataOffset + 1000 * 128);
  EXPECT_EQ(ReadBytes(dir.File("MJ_TakuTypeList.wkd")).size(), kTableDataOffset + 1000 * 32);
}

TEST(RecordStore, TableNotStoredIsFileNotFound) {
  TempFolder dir;
  int32_t count = 99;
  EXPECT_EQ(StoreExist(TableId::GameList, dir.path(), &count), err::kFileNotFound);
  // A miss still resets the count to 0, so the caller never keeps a stale value.
  EXPECT_EQ(count, 0);
  // A folder that does not exist gives the same error as a missing table.
  EXPECT_EQ(StoreExist(TableId::GameList, dir.File("missing"), &count), err::kFileNotFound);
}

TEST(RecordStore, NegativeCountIsRefused) {
  TempFolder dir;
  char rec[128] = {};
  EXPECT_NE(StorePut(TableId::GameList, dir.path(), -1, rec), 0);
  // A refused put must not create even an empty file.
  EXPECT_FALSE(std::filesystem::exists(dir.File("MJ_GameList.wkd")));
}

TEST(RecordStore, DamagedOrForeignFilesAreRefusedAndLeftAlone) {
  struct Case {
    const char* name;
    void (*damage)(std::string& file);
  } cases[] = {
      {"wrong magic", [](std::string& f) { f[0] = 'X'; }},
      {"header bit flipped", [](std::string& f) { f[16] ^= 1; }},
      {"format of an older program", [](std::string& f) { f[8] = 1; }},
      {"record bit flipped", [](std::string& f) { f[sizeof(StoreHeader) + 5] ^= 0x40; }},
      {"cut short", [](std::string& f) { f.resize(f.size() - 1); }},
      {"grown", [](std::string& f) { f += '\0'; }},
      {"only part of the header", [](std::string& f) { f.resize(20); }},
      {"empty file", [](std::string& f) { f.clear(); }},
      {"text file", [](std::string& f) { f = "ゲームID,ログ提供者\r\n"; }},
      {"another table's file",
       [](std::string& f) {
         // A score-list file renamed: right magic and checksums, wrong table.
         TempFolder other;
         // These 256 zero bytes are four 64-byte score records, so the file passes every check
         // except the table it belongs to.
         std::vector<char> recs(2 * 128);
         StorePut(TableId::ScoreList, other.path(), 4, recs.data());
         f = ReadBytes(other.File("MJ_ScoreList.wkd"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    std::vector<char> recs = RandomRecords(TableId::GameList, 3, 1);
    ASSERT_EQ(StorePut(TableId::GameList, dir.path(), 3, recs.data()), 0);
    std::string path = dir.File("MJ_GameList.wkd");
    std::string file = ReadBytes(path);
    c.damage(file);
    WriteBytes(path, file);

    int32_t status;
    ReadTable(TableId::GameList, dir.path(), &status);
    EXPECT_EQ(status, err::kDatabaseDamaged);
    // The error text must name the damaged file.
    EXPECT_NE(StoreErrorText().find("MJ_GameList.wkd"), std::string::npos) << StoreErrorText();
    // The damaged file is reported but neither repaired nor removed, so its bytes stay as written.
    EXPECT_EQ(ReadBytes(path), file);
  }
}

TEST(RecordStore, FailedWriteLeavesPreviousTableIntact) {
  TempFolder dir;
  std::vector<char> before = RandomRecords(TableId::AgariPointList, 50, 2);
  ASSERT_EQ(StorePut(TableId::AgariPointList, dir.path(), 50, before.data()), 0);
  std::vector<char> after = RandomRecords(TableId::AgariPointList, 80, 3);

  // Find how many changing calls a put makes, then fail each one in turn.
  FaultFileSystem fs;
  int steps;
  {
    ScopedFileSystem use(&fs);
    fs.FailAt(0);
    // FailAt(0) injects nothing; this run only counts the changing calls a put makes.
    ASSERT_EQ(StorePut(TableId::AgariPointList, dir.path(), 50, before.data()), 0);
    steps = fs.changingCalls();
  }
  // At least two calls are needed, so the loop covers a call before the last as well as the last.
  ASSERT_GE(steps, 2);
  for (int32_t error : {err::kDiskFull, err::kPermissionDenied}) {
    for (int n = 1; n <= steps; ++n) {
      SCOPED_TRACE("error " + std::to_string(error) + " at call " + std::to_string(n));
      int32_t rc;
      {
        ScopedFileSystem use(&fs);
        fs.FailAt(n, error);
        rc = StorePut(TableId::AgariPointList, dir.path(), 80, after.data());
      }
      int32_t status;
      std::vector<char> read = ReadTable(TableId::AgariPointList, dir.path(), &status);
      EXPECT_EQ(status, 0);
      // Every failure is reported; only a failure to flush the folder after the
      // new table is in place may leave the new table.
      EXPECT_EQ(rc, error);
      // A failure before the last call must leave the old 50 records. At the last call the new
      // file may already be in place.
      if (n < steps) {
        EXPECT_TRUE(read == before);
      } else {
        EXPECT_TRUE(read == before || read == after);
      }
      // Restores the 50-record table so every case starts from the same state.
      ASSERT_EQ(StorePut(TableId::AgariPointList, dir.path(), 50, before.data()), 0);
    }
  }
}

// Puts three tables in one batch; the store may fail or "crash" at any step.
struct BatchState {
  std::vector<char> games, scores, points;
};

BatchState MakeState(unsigned seed, int n) {
  return {RandomRecords(TableId::GameList, n, seed), RandomRecords(TableId::ScoreList, n * 4, seed + 1),
          RandomRecords(TableId::AgariPointList, n * 40, seed + 2)};
}

// Puts all three tables inside one batch, and a failed put skips the later puts and Commit. The
// divisors are the GameList, ScoreList and AgariPointList record sizes, 128, 64 and 96.
int32_t PutState(const std::string& folder, const BatchState& s) {
  StoreBatch batch(folder);
  int32_t rc = StorePut(TableId::GameList, folder, static_cast<int32_t>(s.games.size() / 128),
                        s.games.data());
  if (!rc) rc = StorePut(TableId::ScoreList, folder, static_cast<int32_t>(s.scores.size() / 64),
                         s.scores.data());
  if (!rc) rc = StorePut(TableId::AgariPointList, folder,
                         static_cast<int32_t>(s.points.size() / 96), s.points.data());
  if (!rc) rc = batch.Commit();
  return rc;
}

BatchState ReadState(const std::string& folder) {
  int32_t s1, s2, s3;
  BatchState s{ReadTable(TableId::GameList, folder, &s1), ReadTable(TableId::ScoreList, folder, &s2),
               ReadTable(TableId::AgariPointList, folder, &s3)};
  // Any read failure fails the test, because a missing or damaged table is never an acceptable
  // result of a fault.
  EXPECT_EQ(s1 | s2 | s3, 0);
  return s;
}

bool operator==(const BatchState& a, const BatchState& b) {
  return a.games == b.games && a.scores == b.scores && a.points == b.points;
}

TEST(StoreBatch, CommitsSeveralTablesAllOrNothing) {
  BatchState oldState = MakeState(10, 3);
  BatchState newState = MakeState(20, 5);
  FaultFileSystem fs;
  int steps;
  int journalStep = 0;
  {
    TempFolder dir;
    ASSERT_EQ(PutState(dir.path(), oldState), 0);
    ScopedFileSystem use(&fs);
    fs.FailAt(0);
    ASSERT_EQ(PutState(dir.path(), newState), 0);
    steps = fs.changingCalls();
    // CommitStep gives the changing call that puts the commit journal on the disk; the asserts
    // below treat it as the point at which the batch has happened.
    journalStep = testing::CommitStep(fs);
  }
  ASSERT_GT(journalStep, 0);
  for (bool crash : {false, true}) {
    for (int n = 1; n <= steps; ++n) {
      SCOPED_TRACE((crash ? "crash at call " : "failure at call ") + std::to_string(n));
      TempFolder dir;
      ASSERT_EQ(PutState(dir.path(), oldState), 0);
      int32_t rc;
      {
        ScopedFileSystem use(&fs);
        // Fails call n with kDiskFull; crash selects the crash form of the fault instead of a
        // returned error.
        fs.FailAt(n, err::kDiskFull, crash);
        rc = PutState(dir.path(), newState);
      }
      // The next reader (after a restart, for a crash) sees one whole state.
      BatchState seen = ReadState(dir.path());
      EXPECT_TRUE(seen == oldState || seen == newState);
      if (rc == 0) {
        EXPECT_TRUE(seen == newState);
      }
      // Once the commit journal is on the disk, the batch has happened.
      if (n > journalStep + (crash ? 0 : 1)) {
        EXPECT_TRUE(seen == newState);
      }
      // Up to and including the journal's own call, the batch has not happened.
      if (n <= journalStep) {
        EXPECT_TRUE(seen == oldState);
      }
      // The next batch clears what the interrupted one left behind.
      ASSERT_EQ(PutState(dir.path(), newState), 0);
      EXPECT_TRUE(ReadState(dir.path()) == newState);
      // Only .wkd table files and the lock file may remain, so any leftover from the interrupted
      // batch fails here.
      for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        if (testing::IsStoreLockFile(e.path())) continue;
        EXPECT_EQ(e.path().extension(), ".wkd") << e.path();
      }
    }
  }
}

TEST(StoreBatch, ReadsInsideTheBatchSeeItsWrites) {
  TempFolder dir;
  std::vector<char> first = RandomRecords(TableId::YakuList, 2, 5);
  std::vector<char> second = RandomRecords(TableId::YakuList, 4, 6);
  ASSERT_EQ(StorePut(TableId::YakuList, dir.path(), 2, first.data()), 0);
  {
    StoreBatch batch(dir.path());
    ASSERT_EQ(StorePut(TableId::YakuList, dir.path(), 4, second.data()), 0);
    int32_t status;
    // Inside the open batch, the four uncommitted records are already what a read returns.
    EXPECT_EQ(ReadTable(TableId::YakuList, dir.path(), &status), second);
    // Not committed: destroyed, the batch leaves the old table.
  }
  int32_t status;
  // Leaving the scope without Commit brings back the two-record table.
  EXPECT_EQ(ReadTable(TableId::YakuList, dir.path(), &status), first);
}

// A table written in pieces while its records arrive becomes, at Finish, the
// batch's new table with the very bytes StorePut writes; before that, and when
// abandoned, it is nothing.
TEST(TableStream, WritesInPiecesWhatStorePutWritesAtOnce) {
  std::vector<char> recs = RandomRecords(TableId::AgariPointList, 5000, 41);
  const size_t recSize = InfoOf(TableId::AgariPointList).recordSize;
  TempFolder expected;
  ASSERT_EQ(StorePut(TableId::AgariPointList, expected.path(), 5000, recs.data()), 0);

  FaultFileSystem memoryWriter;  // the default writer: one whole write at Finish
  // With nullptr no ScopedFileSystem is installed, so the stream works through the default file
  // system. Both modes must produce the same file.
  for (FileSystem* fs : {static_cast<FileSystem*>(nullptr), static_cast<FileSystem*>(&memoryWriter)}) {
    SCOPED_TRACE(fs ? "gathered in memory" : "written through");
    std::optional<ScopedFileSystem> use;
    if (fs) use.emplace(fs);
    // FailAt(0) keeps the memory writer from injecting any fault.
    memoryWriter.FailAt(0);
    TempFolder dir;
    std::vector<char> old = RandomRecords(TableId::AgariPointList, 3, 42);
    ASSERT_EQ(StorePut(TableId::AgariPointList, dir.path(), 3, old.data()), 0);
    {
      StoreBatch batch(dir.path());
      TableStream stream(TableId::AgariPointList, dir.path());
      ASSERT_EQ(stream.Open(), 0);
      // The piece sizes are 1, 4, 13, 40, 121, 364, 1093 and 3280. The last piece is cut to the 84
      // records left after the 4916 already appended, so nine appends reach 5000.
      for (size_t at = 0, piece = 1; at < 5000; at += piece, piece = piece * 3 + 1) {
        size_t n = std::min<size_t>(piece, 5000 - at);
        ASSERT_EQ(stream.Append(recs.data() + at * recSize, n), 0);
      }
      EXPECT_EQ(stream.count(), 5000u);
      int32_t status;
      // Before Finish, the batch still shows the old three records.
      EXPECT_EQ(ReadTable(TableId::AgariPointList, dir.path(), &status), old);
      ASSERT_EQ(stream.Finish(), 0);
      EXPECT_EQ(ReadTable(TableId::AgariPointList, dir.path(), &status), recs);
      ASSERT_EQ(batch.Commit(), 0);
    }
    // The committed file matches a single StorePut of the same records byte for byte.
    EXPECT_EQ(ReadBytes(dir.File("MJ_AgariPointList.wkd")),
              ReadBytes(expected.File("MJ_AgariPointList.wkd")));
    {
      StoreBatch batch(dir.path());
      TableStream stream(TableId::AgariPointList, dir.path());
      ASSERT_EQ(stream.Open(), 0);
      ASSERT_EQ(stream.Append(old.data(), 3), 0);
      // After Abandon, Finish fails and the commit leaves the table from the first batch as it
      // was.
      stream.Abandon();
      EXPECT_NE(stream.Finish(), 0);
      ASSERT_EQ(batch.Commit(), 0);
    }
    EXPECT_EQ(ReadBytes(dir.File("MJ_AgariPointList.wkd")),
              ReadBytes(expected.File("MJ_AgariPointList.wkd")));
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      if (testing::IsStoreLockFile(e.path())) continue;
      EXPECT_EQ(e.path().extension(), ".wkd") << e.path();
    }
  }
}

TEST(TableStream, NeedsAnOpenBatchAndFailsWhenTheDiskDoes) {
  TempFolder dir;
  {
    TableStream stream(TableId::AgariYakuList, dir.path());
    // Open is refused when no StoreBatch is open for the folder.
    EXPECT_EQ(stream.Open(), err::kInvalidCall);
  }
  std::vector<char> recs = RandomRecords(TableId::AgariYakuList, 10, 43);
  FaultFileSystem fs;
  ScopedFileSystem use(&fs);
  fs.FailAt(1, err::kDiskFull);  // the table's one write, at Finish
  StoreBatch batch(dir.path());
  TableStream stream(TableId::AgariYakuList, dir.path());
  ASSERT_EQ(stream.Open(), 0);
  ASSERT_EQ(stream.Append(recs.data(), 10), 0);
  EXPECT_EQ(stream.Finish(), err::kDiskFull);
  EXPECT_NE(StoreErrorText().find("MJ_AgariYakuList.wkd"), std::string::npos) << StoreErrorText();
  fs.Heal();
  // The failed Finish does not spoil the batch: after Heal the commit succeeds. The table, never
  // stored before, is still absent.
  EXPECT_EQ(batch.Commit(), 0);
  int32_t count = 0;
  EXPECT_EQ(StoreExist(TableId::AgariYakuList, dir.path(), &count), err::kFileNotFound);
}

}  // namespace
}  // namespace kobuto
