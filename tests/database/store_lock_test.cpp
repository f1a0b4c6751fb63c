// One writer per user folder, readers that see whole commits, and a folder
// that holds only some of its tables. The other "process" is a fork: locks
// exclude each other between processes as the program's runs meet them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/error_number.h"
#include "database/record_store.h"
#include "database/store_format.h"
#include "tests/support/commit_journal.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/lock_holder.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::LockHolder;

using testing::TableSnapshot;
using testing::TempFolder;

// State s of a three-table database: each table has its own count of
// records, every byte s, so that a mix of two states shows.
struct StateTable {
  TableId table;
  int perState;
};
const StateTable kStateTables[] = {
    {TableId::GameList, 1}, {TableId::ScoreList, 4}, {TableId::AgariPointList, 9}};

int Count(int perState, int s) { return perState * (s % 5 + 1); }

int32_t PutState(const std::string& folder, int s) {
  StoreBatch batch(folder);
  for (const StateTable& t : kStateTables) {
    int n = Count(t.perState, s);
    std::vector<char> bytes(static_cast<size_t>(n) * InfoOf(t.table).recordSize, static_cast<char>(s));
    if (int32_t rc = StorePut(t.table, folder, n, bytes.data())) return rc;
  }
  return batch.Commit();
}

// The state every table shows; -1 for a mix, the error number (negated
// minus 1000) for a failed read.
int ReadState(const std::string& folder) {
  StoreReadScope scope(folder);
  int seen = -2;
  for (const StateTable& t : kStateTables) {
    int32_t count = 0;
    if (int32_t rc = StoreExist(t.table, folder, &count)) return -1000 - rc;
    std::vector<char> bytes(static_cast<size_t>(count) * InfoOf(t.table).recordSize);
    if (int32_t rc = StoreGet(t.table, folder, count, bytes.data())) return -1000 - rc;
    if (bytes.empty()) return -1;
    int s = static_cast<unsigned char>(bytes[0]);
    for (char b : bytes) {
      if (static_cast<unsigned char>(b) != s) return -1;
    }
    if (count != Count(t.perState, s) || (seen != -2 && seen != s)) return -1;
    seen = s;
  }
  return seen;
}


class StoreLockTest : public ::testing::Test {
 protected:
  void TearDown() override { SetStoreLockTimeout(120'000); }
  testing::ScriptedUi ui_;
  ScopedUi useUi_{&ui_};
};

TEST_F(StoreLockTest, ReadersDuringCommitsOfAnotherProcessSeeWholeStatesAndNeverFail) {
  TempFolder dir;
  ASSERT_EQ(PutState(dir.path(), 1), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int32_t rc = 0;
    for (int s = 2; s < 60 && rc == 0; ++s) rc = PutState(dir.path(), s);
    _exit(rc == 0 ? 0 : 1);
  }
  int reads = 0;
  std::vector<int> bad;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    int s = ReadState(dir.path());
    ++reads;
    if (s < 1) bad.push_back(s);
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(bad.empty()) << bad.size() << " of " << reads << " reads failed or mixed, first "
                           << bad.front();
  EXPECT_EQ(ReadState(dir.path()), 59);
}

TEST_F(StoreLockTest, ASecondWriterWaitsThenFailsWithTheReasonAndChangesNothing) {
  TempFolder dir;
  ASSERT_EQ(PutState(dir.path(), 1), 0);
  auto before = TableSnapshot(dir.path());
  SetStoreLockTimeout(200);
  {
    LockHolder other(dir.path());
    ASSERT_TRUE(other.held());
    struct Case {
      const char* what;
      int32_t (*write)(const std::string&);
    };
    const Case cases[] = {
        {"a batch", [](const std::string& f) { return PutState(f, 2); }},
        {"a single table", [](const std::string& f) {
           std::vector<char> rec(InfoOf(TableId::YakuList).recordSize, 'y');
           return StorePut(TableId::YakuList, f, 1, rec.data());
         }},
        {"finishing an interrupted commit", [](const std::string& f) { return RecoverFolder(f); }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ui_.Clear();
      EXPECT_EQ(c.write(dir.path()), err::kPermissionDenied);
      EXPECT_NE(StoreErrorText().find(kWriterWaitMessage), std::string::npos) << StoreErrorText();
      ASSERT_FALSE(ui_.progress().empty());
      EXPECT_EQ(ui_.progress().front().what, kWriterWaitMessage);
      EXPECT_EQ(ui_.progressEnds(), 1);
      // Reading goes on while the other writer holds the folder.
      EXPECT_EQ(ReadState(dir.path()), 1);
    }
  }
  EXPECT_EQ(TableSnapshot(dir.path()), before);
  // Once the other writer is done, the next one goes ahead without a word.
  ui_.Clear();
  EXPECT_EQ(PutState(dir.path(), 2), 0);
  EXPECT_TRUE(ui_.progress().empty());
  EXPECT_EQ(ReadState(dir.path()), 2);
}

TEST_F(StoreLockTest, WriterLocksNestWithinOneProcess) {
  TempFolder dir;
  StoreWriterLock outer(dir.path());
  ASSERT_EQ(outer.Acquire(), 0);
  EXPECT_TRUE(HoldsWriterLock(dir.path()));
  EXPECT_TRUE(HoldsWriterLock(dir.path() + "/"));
  // A run holds the folder; its batch and its table writes go ahead.
  EXPECT_EQ(PutState(dir.path(), 3), 0);
  EXPECT_EQ(ReadState(dir.path()), 3);
  outer.Release();
  EXPECT_FALSE(HoldsWriterLock(dir.path()));
}

// A commit whose journal is on the disk while a live writer holds the folder
// is not the reader's to finish: it reads the new tables through the journal
// and leaves every file alone. Once nobody writes, a reader finishes it.
TEST_F(StoreLockTest, AReaderReadsThroughAJournalThatALiveWriterOwns) {
  TempFolder dir;
  ASSERT_EQ(PutState(dir.path(), 1), 0);
  testing::FaultFileSystem fs;
  {
    ScopedFileSystem use(&fs);
    fs.FailAt(0);
    ASSERT_EQ(PutState(dir.path(), 2), 0);
  }
  const int journalStep = testing::CommitStep(fs);
  ASSERT_GT(journalStep, 0);
  int32_t rc;
  {
    // Every step after the journal fails, as if the writer had died there.
    ScopedFileSystem use(&fs);
    fs.FailAt(journalStep + 2, err::kDiskFull, /*crash=*/true);
    rc = PutState(dir.path(), 3);
  }
  EXPECT_EQ(rc, 0);  // committed: the journal is on the disk
  ASSERT_TRUE(std::filesystem::exists(dir.File(kCommitJournal)));
  {
    LockHolder other(dir.path());
    ASSERT_TRUE(other.held());
    EXPECT_EQ(ReadState(dir.path()), 3);
    EXPECT_TRUE(std::filesystem::exists(dir.File(kCommitJournal)));
  }
  EXPECT_EQ(ReadState(dir.path()), 3);
  EXPECT_FALSE(std::filesystem::exists(dir.File(kCommitJournal)));
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    if (testing::IsStoreLockFile(e.path())) continue;
    EXPECT_EQ(e.path().extension(), ".wkd") << e.path();
  }
}

const TableId kAllTables[] = {TableId::GameList,      TableId::ScoreList,    TableId::AgariPointList,
                              TableId::AgariYakuList, TableId::GameListIndex, TableId::PlayerList,
                              TableId::YakuList,      TableId::TakuTypeList, TableId::TakuNameList};

void PutAll(const std::string& folder, int games) {
  for (TableId t : kAllTables) {
    int n = t == TableId::GameList ? games : 2;
    std::vector<char> bytes(static_cast<size_t>(n) * InfoOf(t).recordSize, 'x');
    ASSERT_EQ(StorePut(t, folder, n, bytes.data()), 0);
  }
}

TEST(StoreCheckTables, SomeTablesButNotOthersIsADamagedDatabase) {
  for (TableId missing : kAllTables) {
    const std::string name = InfoOf(missing).fileName;
    SCOPED_TRACE(name);
    TempFolder dir;
    PutAll(dir.path(), 3);
    std::filesystem::remove(dir.File(name));
    bool isNew = true;
    EXPECT_EQ(StoreCheckTables(dir.path(), &isNew), err::kDatabaseDamaged);
    EXPECT_FALSE(isNew);
    EXPECT_NE(StoreErrorText().find(name), std::string::npos) << StoreErrorText();
  }
  // Several missing: each is named.
  TempFolder dir;
  PutAll(dir.path(), 3);
  std::filesystem::remove(dir.File("MJ_ScoreList.wkd"));
  std::filesystem::remove(dir.File("MJ_PlayerList.wkd"));
  bool isNew = true;
  EXPECT_EQ(StoreCheckTables(dir.path(), &isNew), err::kDatabaseDamaged);
  EXPECT_NE(StoreErrorText().find("MJ_ScoreList.wkd, MJ_PlayerList.wkd"), std::string::npos)
      << StoreErrorText();
}

TEST(StoreCheckTables, WholeAndNewDatabases) {
  struct Case {
    const char* what;
    int games;        // -1: no tables at all
    bool dropIndex;
    int32_t result;
    bool isNew;
  };
  const Case cases[] = {
      {"no table at all", -1, false, 0, true},
      {"all nine", 3, false, 0, false},
      {"no game and no index (a run without games)", 0, true, 0, false},
      {"games but no index", 3, true, err::kDatabaseDamaged, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    testing::WriteBytes(dir.File("MJ_User.dat"), "[System]\r\n");
    if (c.games >= 0) PutAll(dir.path(), c.games);
    if (c.dropIndex) std::filesystem::remove(dir.File("MJ_GameListIndex.wkd"));
    bool isNew = !c.isNew;
    EXPECT_EQ(StoreCheckTables(dir.path(), &isNew), c.result);
    EXPECT_EQ(isNew, c.isNew);
  }
}

}  // namespace
}  // namespace kobuto
