// Records added after the stored ones as a segment of their own: inside and
// outside a batch, the key-order flag, reading through a commit another
// writer owns, a full segment directory, a table of the earlier format, a
// table with damaged records and a commit journal damaged after a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/error_number.h"
#include "database/game_records.h"
#include "database/master_records.h"
#include "database/record_store.h"
#include "database/store_format.h"
#include "tests/support/commit_journal.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/format2_table.h"
#include "tests/support/lock_holder.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::AllFiles;
using testing::FaultFileSystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Game-list records with these GameIDs (the table's key); the other fields
// tell the records apart.
std::vector<char> Games(std::initializer_list<const char*> ids, int32_t tag = 0) {
  std::vector<char> bytes;
  for (const char* id : ids) {
    GameListRec rec;
    std::memcpy(rec.GameID, id, std::min(std::strlen(id), sizeof(rec.GameID)));
    rec.TakuNo = tag++;
    const char* p = reinterpret_cast<const char*>(&rec);
    bytes.insert(bytes.end(), p, p + sizeof(rec));
  }
  return bytes;
}

std::vector<char> Concat(std::vector<char> a, const std::vector<char>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

int32_t Count(TableId table, const std::vector<char>& bytes) {
  return static_cast<int32_t>(bytes.size() / InfoOf(table).recordSize);
}

int32_t Put(TableId table, const std::string& folder, const std::vector<char>& bytes) {
  return StorePut(table, folder, Count(table, bytes), bytes.data());
}

int32_t Append(TableId table, const std::string& folder, const std::vector<char>& bytes) {
  return StoreAppend(table, folder, Count(table, bytes), bytes.data());
}

// The table as StoreRead shows it: its records, segments and key-order flag.
struct Read {
  int32_t status = 0;
  std::vector<char> records;
  std::vector<uint32_t> segments;
  bool inKeyOrder = false;
};

Read ReadWhole(TableId table, const std::string& folder) {
  Read r;
  StoredRecords stored;
  r.status = StoreRead(table, folder, &stored);
  if (r.status) return r;
  r.records.assign(stored.first, stored.first + stored.count * InfoOf(table).recordSize);
  r.segments = stored.segments;
  r.inKeyOrder = stored.inKeyOrder;
  // StoreExist and StoreGet tell the same.
  int32_t count = -1;
  EXPECT_EQ(StoreExist(table, folder, &count), 0);
  EXPECT_EQ(count, static_cast<int32_t>(stored.count));
  std::vector<char> got(r.records.size());
  EXPECT_EQ(StoreGet(table, folder, count, got.data()), 0);
  EXPECT_EQ(got, r.records);
  return r;
}

// Nothing but tables and the lock files is left in the folder.
void ExpectOnlyTables(const std::string& folder) {
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (testing::IsStoreLockFile(e.path())) continue;
    EXPECT_EQ(e.path().extension(), ".wkd") << e.path();
  }
}

TEST(StoreAppend, AddsASegmentWithoutWritingTheStoredRecordsAgain) {
  TempFolder dir;
  const TableId t = TableId::GameList;
  std::vector<char> first = Games({"2020a", "2020b", "2020c"});
  std::vector<char> more = Games({"2020d", "2020e"}, 10);
  // A table not stored yet is created with the records.
  ASSERT_EQ(Append(t, dir.path(), first), 0);
  Read r = ReadWhole(t, dir.path());
  EXPECT_EQ(r.records, first);
  EXPECT_EQ(r.segments, (std::vector<uint32_t>{3}));
  std::string before = ReadBytes(dir.File("MJ_GameList.wkd"));

  ASSERT_EQ(Append(t, dir.path(), more), 0);
  r = ReadWhole(t, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.records, Concat(first, more));
  EXPECT_EQ(r.segments, (std::vector<uint32_t>{3, 2}));
  EXPECT_TRUE(r.inKeyOrder);
  std::string after = ReadBytes(dir.File("MJ_GameList.wkd"));
  ASSERT_EQ(after.size(), before.size() + more.size());
  // The stored records are where they were; only the first page changed.
  EXPECT_EQ(after.substr(kTableDataOffset, before.size() - kTableDataOffset),
            before.substr(kTableDataOffset));
  ExpectOnlyTables(dir.path());

  // Adding nothing changes nothing.
  ASSERT_EQ(StoreAppend(t, dir.path(), 0, nullptr), 0);
  EXPECT_EQ(ReadBytes(dir.File("MJ_GameList.wkd")), after);
  EXPECT_EQ(StoreAppend(t, dir.path(), -1, more.data()), err::kInvalidCall);
}

TEST(StoreAppend, ReadsInsideTheBatchSeeTheAdditionsAndAnAbortDropsThem) {
  const TableId t = TableId::GameList;
  std::vector<char> stored = Games({"2021a", "2021b"});
  std::vector<char> add1 = Games({"2021c"}, 5);
  std::vector<char> add2 = Games({"2021d", "2021e"}, 7);
  for (bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "committed" : "not committed");
    TempFolder dir;
    ASSERT_EQ(Put(t, dir.path(), stored), 0);
    std::string file = ReadBytes(dir.File("MJ_GameList.wkd"));
    {
      StoreBatch batch(dir.path());
      ASSERT_EQ(batch.status(), 0);
      ASSERT_EQ(Append(t, dir.path(), add1), 0);
      EXPECT_TRUE(std::filesystem::exists(dir.File("MJ_GameList.wkd.add")));
      // The table file is untouched until the commit.
      EXPECT_EQ(ReadBytes(dir.File("MJ_GameList.wkd")), file);
      Read r = ReadWhole(t, dir.path());
      EXPECT_EQ(r.records, Concat(stored, add1));
      EXPECT_EQ(r.segments, (std::vector<uint32_t>{2, 1}));
      StoredTableEnd end;
      ASSERT_EQ(StoreTableEnd(t, dir.path(), &end), 0);
      EXPECT_EQ(end.count, 3);
      EXPECT_TRUE(end.inKeyOrder);
      EXPECT_EQ(end.last, add1);
      // A second addition in the same batch joins the first.
      ASSERT_EQ(Append(t, dir.path(), add2), 0);
      r = ReadWhole(t, dir.path());
      EXPECT_EQ(r.records, Concat(Concat(stored, add1), add2));
      EXPECT_TRUE(r.inKeyOrder);
      if (commit) {
        ASSERT_EQ(batch.Commit(), 0);
      }
    }
    Read r = ReadWhole(t, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.records, commit ? Concat(Concat(stored, add1), add2) : stored);
    if (!commit) {
      EXPECT_EQ(ReadBytes(dir.File("MJ_GameList.wkd")), file);
    }
    ExpectOnlyTables(dir.path());
  }
}

TEST(StoreAppend, TheKeyOrderFlagFollowsTheAddedRecords) {
  struct Case {
    const char* what;
    std::vector<std::vector<char>> writes;  // the first put, then additions
    bool inKeyOrder;
  };
  const Case cases[] = {
      {"after the last", {Games({"b", "c"}), Games({"d", "e"})}, true},
      {"equal to the last", {Games({"b", "c"}), Games({"c", "d"})}, true},
      {"before the last", {Games({"b", "d"}), Games({"c"})}, false},
      {"unsorted among themselves", {Games({"b", "c"}), Games({"e", "d"})}, false},
      {"out of order once, in order after", {Games({"b", "d"}), Games({"c"}), Games({"x"})}, false},
      {"stored out of order", {Games({"d", "b"}), Games({"x"})}, false},
      {"into an empty table", {Games({}), Games({"b", "a"}), Games({"c"})}, false},
      {"into an empty table, in order", {Games({}), Games({"a", "b"}), Games({"c"})}, true},
  };
  const TableId t = TableId::GameList;
  for (const Case& c : cases) {
    for (bool inBatch : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (inBatch ? ", in one batch" : ", each on its own"));
      TempFolder dir;
      ASSERT_EQ(Put(t, dir.path(), c.writes[0]), 0);
      std::vector<char> all = c.writes[0];
      {
        StoreBatch batch(dir.path());
        if (!inBatch) batch.Abort();
        for (size_t i = 1; i < c.writes.size(); ++i) {
          ASSERT_EQ(Append(t, dir.path(), c.writes[i]), 0);
          all = Concat(all, c.writes[i]);
        }
        if (inBatch) {
          ASSERT_EQ(batch.Commit(), 0);
        }
      }
      Read r = ReadWhole(t, dir.path());
      EXPECT_EQ(r.records, all);
      EXPECT_EQ(r.inKeyOrder, c.inKeyOrder);
      StoredTableEnd end;
      ASSERT_EQ(StoreTableEnd(t, dir.path(), &end), 0);
      EXPECT_EQ(end.count, Count(t, all));
      EXPECT_EQ(end.inKeyOrder, c.inKeyOrder);
      EXPECT_TRUE(end.appendable);
      EXPECT_EQ(end.last, std::vector<char>(all.end() - sizeof(GameListRec), all.end()));
    }
  }
  // A master list has no key: never flagged.
  TempFolder dir;
  std::vector<char> types(3 * sizeof(TakuTypeListRec), 'x');
  ASSERT_EQ(Put(TableId::TakuTypeList, dir.path(), types), 0);
  ASSERT_EQ(Append(TableId::TakuTypeList, dir.path(), types), 0);
  EXPECT_FALSE(ReadWhole(TableId::TakuTypeList, dir.path()).inKeyOrder);
}


// The changing call that puts the commit journal in place when `added` is added to a
// table holding `stored` (0 when none did), found on a folder of its own.
int JournalStepOfAddition(TableId t, const std::vector<char>& stored, const std::vector<char>& added) {
  FaultFileSystem fs;
  TempFolder probe;
  if (Put(t, probe.path(), stored) != 0) return 0;
  ScopedFileSystem use(&fs);
  fs.FailAt(0);
  if (Append(t, probe.path(), added) != 0) return 0;
  return testing::CommitStep(fs);
}

TEST(StoreAppend, AReaderReadsThroughAnAdditionThatItCannotFinish) {
  const TableId t = TableId::AgariPointList;
  std::vector<char> stored(5 * sizeof(AgariPointListRec), '\1');
  std::vector<char> added(3 * sizeof(AgariPointListRec), '\2');
  std::memcpy(added.data(), "2022", 4);  // after the stored key
  TempFolder dir;
  ASSERT_EQ(Put(t, dir.path(), stored), 0);
  FaultFileSystem fs;
  const int journalStep = JournalStepOfAddition(t, stored, added);
  ASSERT_GT(journalStep, 0);
  {
    // The writer dies once its journal is on the disk (and flushed).
    ScopedFileSystem use(&fs);
    fs.FailAt(journalStep + 2, err::kDiskFull, /*crash=*/true);
    EXPECT_EQ(Append(t, dir.path(), added), 0);
  }
  ASSERT_TRUE(std::filesystem::exists(dir.File(kCommitJournal)));
  ASSERT_TRUE(std::filesystem::exists(dir.File("MJ_AgariPointList.wkd.add")));
  std::string file = ReadBytes(dir.File("MJ_AgariPointList.wkd"));
  {
    testing::LockHolder other(dir.path());
    ASSERT_TRUE(other.held());
    Read r = ReadWhole(t, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.records, Concat(stored, added));
    EXPECT_EQ(r.segments, (std::vector<uint32_t>{5, 3}));
    StoredTableEnd end;
    ASSERT_EQ(StoreTableEnd(t, dir.path(), &end), 0);
    EXPECT_EQ(end.count, 8);
    EXPECT_EQ(end.last, std::vector<char>(added.end() - sizeof(AgariPointListRec), added.end()));
    // Read through: nothing was touched.
    EXPECT_EQ(ReadBytes(dir.File("MJ_AgariPointList.wkd")), file);
    EXPECT_TRUE(std::filesystem::exists(dir.File(kCommitJournal)));
    EXPECT_TRUE(std::filesystem::exists(dir.File("MJ_AgariPointList.wkd.add")));
  }
  // Nobody writes now: the next reader finishes the addition.
  Read r = ReadWhole(t, dir.path());
  EXPECT_EQ(r.records, Concat(stored, added));
  EXPECT_EQ(r.segments, (std::vector<uint32_t>{5, 3}));
  EXPECT_FALSE(std::filesystem::exists(dir.File(kCommitJournal)));
  ExpectOnlyTables(dir.path());
}

// Starting afresh removes the tables; an addition a crash left for one of
// them has nothing to go to and is dropped, so that the folder can be used.
TEST(StoreAppend, AnAdditionToATableRemovedMeanwhileIsDropped) {
  const TableId t = TableId::AgariPointList;
  std::vector<char> stored(5 * sizeof(AgariPointListRec), '\1');
  std::vector<char> added(3 * sizeof(AgariPointListRec), '\2');
  std::memcpy(added.data(), "2022", 4);
  FaultFileSystem fs;
  const int journalStep = JournalStepOfAddition(t, stored, added);
  ASSERT_GT(journalStep, 0);
  TempFolder dir;
  ASSERT_EQ(Put(t, dir.path(), stored), 0);
  ASSERT_EQ(Put(TableId::GameList, dir.path(), Games({"2020"})), 0);
  {
    ScopedFileSystem use(&fs);
    fs.FailAt(journalStep + 2, err::kDiskFull, /*crash=*/true);
    EXPECT_EQ(Append(t, dir.path(), added), 0);
  }
  ASSERT_TRUE(std::filesystem::exists(dir.File("MJ_AgariPointList.wkd.add")));
  std::filesystem::remove(dir.File("MJ_AgariPointList.wkd"));

  EXPECT_EQ(RecoverFolder(dir.path()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.File(kCommitJournal)));
  EXPECT_FALSE(std::filesystem::exists(dir.File("MJ_AgariPointList.wkd.add")));
  int32_t count = 0;
  EXPECT_EQ(StoreExist(t, dir.path(), &count), err::kFileNotFound);
  EXPECT_EQ(Put(t, dir.path(), stored), 0);
  EXPECT_EQ(ReadWhole(t, dir.path()).records, stored);
  EXPECT_EQ(ReadWhole(TableId::GameList, dir.path()).records, Games({"2020"}));
}

TEST(StoreAppend, AFullSegmentDirectoryWritesTheTableAnewInOneSegment) {
  const TableId t = TableId::TakuTypeList;
  TempFolder dir;
  std::vector<char> all;
  auto record = [](int i) {
    TakuTypeListRec rec;
    rec.ID = i;
    rec.Order = i * 3;
    const char* p = reinterpret_cast<const char*>(&rec);
    return std::vector<char>(p, p + sizeof(rec));
  };
  all = record(0);
  ASSERT_EQ(Put(t, dir.path(), all), 0);
  size_t rewrittenAt = 0;
  for (size_t i = 1; i <= kMaxSegments + 2; ++i) {
    SCOPED_TRACE("addition " + std::to_string(i));
    StoredTableEnd end;
    ASSERT_EQ(StoreTableEnd(t, dir.path(), &end), 0);
    EXPECT_EQ(end.appendable, ReadWhole(t, dir.path()).segments.size() < kMaxSegments);
    std::vector<char> rec = record(static_cast<int>(i));
    ASSERT_EQ(Append(t, dir.path(), rec), 0);
    all = Concat(all, rec);
    Read r = ReadWhole(t, dir.path());
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.records, all);
    if (r.segments.size() == 1) {
      EXPECT_EQ(rewrittenAt, 0u) << "written anew twice";
      rewrittenAt = i;
      EXPECT_EQ(r.segments[0], all.size() / sizeof(TakuTypeListRec));
    } else {
      EXPECT_EQ(r.segments.size(), rewrittenAt ? i - rewrittenAt + 1 : i + 1);
      EXPECT_LE(r.segments.size(), kMaxSegments);
    }
  }
  // The directory held kMaxSegments segments: the next addition wrote the table
  // anew.
  EXPECT_EQ(rewrittenAt, kMaxSegments);
  EXPECT_EQ(ReadBytes(dir.File("MJ_TakuTypeList.wkd")).size(), kTableDataOffset + all.size());
  ExpectOnlyTables(dir.path());
}

TEST(StoreAppend, ATableOfTheEarlierFormatIsReadAndWrittenAnew) {
  const TableId t = TableId::GameList;
  std::vector<char> stored = Games({"2019a", "2019b", "2019c"});
  std::vector<char> added = Games({"2019d"}, 9);
  struct Case {
    const char* what;
    bool inBatch;
  };
  for (const Case& c : {Case{"on its own", false}, Case{"in a batch", true}}) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    ASSERT_EQ(Put(t, dir.path(), stored), 0);
    std::string path = dir.File("MJ_GameList.wkd");
    std::string old = testing::AsFormat2(ReadBytes(path));
    ASSERT_EQ(old.size(), sizeof(StoreHeader) + stored.size());
    WriteBytes(path, old);

    Read r = ReadWhole(t, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.records, stored);
    EXPECT_EQ(r.segments, (std::vector<uint32_t>{3}));
    EXPECT_FALSE(r.inKeyOrder);  // the earlier format does not tell
    StoredTableEnd end;
    ASSERT_EQ(StoreTableEnd(t, dir.path(), &end), 0);
    EXPECT_EQ(end.count, 3);
    EXPECT_FALSE(end.appendable);
    EXPECT_EQ(end.last, std::vector<char>(stored.end() - sizeof(GameListRec), stored.end()));
    EXPECT_EQ(ReadBytes(path), old);  // reading changes nothing

    {
      StoreBatch batch(dir.path());
      if (!c.inBatch) batch.Abort();
      ASSERT_EQ(Append(t, dir.path(), added), 0);
      if (c.inBatch) {
        ASSERT_EQ(batch.Commit(), 0);
      }
    }
    std::string now = ReadBytes(path);
    EXPECT_EQ(testing::FormatVersionOf(now), kStoreFormatVersion);
    r = ReadWhole(t, dir.path());
    EXPECT_EQ(r.records, Concat(stored, added));
    EXPECT_EQ(r.segments, (std::vector<uint32_t>{4}));
    EXPECT_TRUE(r.inKeyOrder);
    ExpectOnlyTables(dir.path());
  }
}

// Records are added after the stored ones only when those are sound: a
// damaged record in any segment fails the addition (naming the table) and
// leaves the folder as it was, inside a batch and on its own.
TEST(StoreAppend, AnAdditionToATableWithDamagedRecordsFailsAndChangesNothing) {
  const TableId t = TableId::GameList;
  struct Case {
    const char* what;
    size_t record;  // the damaged record: the table holds segments of 3 and 2
    bool inBatch;
  };
  const Case cases[] = {
      {"first segment, on its own", 1, false},
      {"first segment, in a batch", 0, true},
      {"last segment, on its own", 3, false},
      {"last record, in a batch", 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    ASSERT_EQ(Put(t, dir.path(), Games({"2023a", "2023b", "2023c"})), 0);
    ASSERT_EQ(Append(t, dir.path(), Games({"2023d", "2023e"}, 5)), 0);
    ASSERT_EQ(ReadWhole(t, dir.path()).segments, (std::vector<uint32_t>{3, 2}));
    std::string path = dir.File("MJ_GameList.wkd");
    std::string bytes = ReadBytes(path);
    bytes[kTableDataOffset + c.record * sizeof(GameListRec) + offsetof(GameListRec, TakuNo)] ^= 0x40;
    WriteBytes(path, bytes);
    auto left = AllFiles(dir.path());

    SetStoreErrorText("");
    int32_t rc;
    if (c.inBatch) {
      StoreBatch batch(dir.path());
      rc = Append(t, dir.path(), Games({"2023f"}, 9));
    } else {
      rc = Append(t, dir.path(), Games({"2023f"}, 9));
    }
    EXPECT_EQ(rc, err::kDatabaseDamaged);
    EXPECT_NE(StoreErrorText().find("MJ_GameList.wkd"), std::string::npos) << StoreErrorText();
    EXPECT_EQ(testing::Differing(AllFiles(dir.path()), left), "");
  }
}

// A batch that replaced the game list and added to the win points, stopped
// once its commit journal was in place; the journal is then changed. A whole
// journal is finished, in this release's format as in the earlier one's. One
// that fails its check while staged files wait cannot tell which tables the
// batch changed: readers and writers refuse the folder, naming the journal,
// and touch nothing. With nothing left waiting the batch was done, and the
// journal is dropped.
TEST(StoreAppend, ACommitJournalThatFailsItsCheckIsRefusedWhileItsBatchIsUnfinished) {
  const TableId games = TableId::GameList;
  const TableId points = TableId::AgariPointList;
  std::vector<char> oldGames = Games({"2020a"});
  std::vector<char> newGames = Games({"2020a", "2020b"}, 3);
  std::vector<char> stored(5 * sizeof(AgariPointListRec), '\1');
  std::vector<char> added(3 * sizeof(AgariPointListRec), '\2');
  std::memcpy(added.data(), "2022", 4);  // after the stored key
  auto prepare = [&](const std::string& folder) {
    return Put(games, folder, oldGames) || Put(points, folder, stored);
  };
  auto run = [&](const std::string& folder) {
    StoreBatch batch(folder);
    int32_t rc = Put(games, folder, newGames);
    if (rc == 0) rc = Append(points, folder, added);
    if (rc == 0) rc = batch.Commit();
    return rc;
  };
  FaultFileSystem fs;
  int commitStep = 0;
  {
    TempFolder probe;
    ASSERT_EQ(prepare(probe.path()), 0);
    ScopedFileSystem use(&fs);
    fs.FailAt(0);
    ASSERT_EQ(run(probe.path()), 0);
    commitStep = testing::CommitStep(fs);
  }
  ASSERT_GT(commitStep, 0);

  using Change = std::function<std::string(std::string)>;
  auto flip = [](size_t (*at)(const std::string&)) -> Change {
    return [at](std::string j) {
      j[at(j)] ^= 0x01;
      return j;
    };
  };
  struct Case {
    const char* what;
    Change change;
    bool finishedBefore;  // every staged file was done before the change
    bool refused;
  };
  const Case cases[] = {
      {"as written", [](std::string j) { return j; }, false, false},
      {"in the earlier release's format", testing::AsEarlierJournal, false, false},
      {"a byte of a table's name", flip([](const std::string& j) { return j.find(".wkd") - 1; }), false, true},
      {"a byte of the format line", flip([](const std::string&) -> size_t { return 2; }), false, true},
      {"a byte of the check value", flip([](const std::string& j) { return j.size() - 2; }), false, true},
      {"cut before its end line", [](std::string j) { return j.substr(0, j.rfind("end ")); }, false, true},
      {"emptied", [](std::string) { return std::string(); }, false, true},
      // As a crash of the earlier release while writing it in place leaves it.
      {"in the earlier format, cut",
       [](std::string j) {
         j = testing::AsEarlierJournal(j);
         return j.substr(0, j.size() / 2);
       },
       false, true},
      {"a byte of a table's name, nothing left waiting",
       flip([](const std::string& j) { return j.find(".wkd") - 1; }), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("journal ") + c.what);
    TempFolder dir;
    ASSERT_EQ(prepare(dir.path()), 0);
    {
      // The writer dies once its journal is in place and flushed.
      ScopedFileSystem use(&fs);
      fs.FailAt(commitStep + 2, err::kDiskFull, /*crash=*/true);
      EXPECT_EQ(run(dir.path()), 0);
    }
    std::string journal = ReadBytes(dir.File(kCommitJournal));
    ASSERT_EQ(journal.rfind(kJournalFormatLine, 0), 0u) << journal;
    ASSERT_EQ(testing::StagedFiles(dir.path()),
              (std::vector<std::string>{"MJ_AgariPointList.wkd.add", "MJ_GameList.wkd.new"}));
    if (c.finishedBefore) {
      ASSERT_EQ(RecoverFolder(dir.path()), 0);
      ASSERT_TRUE(testing::StagedFiles(dir.path()).empty());
    }
    WriteBytes(dir.File(kCommitJournal), c.change(journal));
    auto left = AllFiles(dir.path());

    if (!c.refused) {
      EXPECT_EQ(ReadWhole(games, dir.path()).records, newGames);
      EXPECT_EQ(ReadWhole(points, dir.path()).records, Concat(stored, added));
      EXPECT_FALSE(std::filesystem::exists(dir.File(kCommitJournal)));
      ExpectOnlyTables(dir.path());
      continue;
    }
    struct Access {
      const char* what;
      std::function<int32_t()> run;
    };
    const Access accesses[] = {
        {"StoreExist", [&] {
           int32_t count = 0;
           return StoreExist(points, dir.path(), &count);
         }},
        {"StoreRead", [&] {
           StoredRecords records;
           return StoreRead(games, dir.path(), &records);
         }},
        {"RecoverFolder", [&] { return RecoverFolder(dir.path()); }},
        {"StoreBatch", [&] { return StoreBatch(dir.path()).status(); }},
        {"StorePut", [&] { return Put(TableId::TakuTypeList, dir.path(), {}); }},
        {"StoreAppend", [&] { return Append(points, dir.path(), added); }},
    };
    for (const Access& a : accesses) {
      SCOPED_TRACE(a.what);
      SetStoreErrorText("");
      EXPECT_EQ(a.run(), err::kDatabaseDamaged);
      EXPECT_NE(StoreErrorText().find(kCommitJournal), std::string::npos) << StoreErrorText();
      EXPECT_EQ(testing::Differing(AllFiles(dir.path()), left), "");
    }
  }
}

}  // namespace
}  // namespace kobuto
