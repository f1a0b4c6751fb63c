// The record store: each table of a user's folder is one file. A table is
// written whole, or records are added after the stored ones without writing
// those again; reads check everything and never change a file, and the big
// tables can be read in place, without a copy. Writes are atomic, and a
// StoreBatch commits the writes of several tables together.
// Writers of one folder take turns and readers see every commit whole (see
// record_store_lock.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/file_system.h"
#include "database/record_store_lock.h"
#include "database/store_format.h"
#include "database/table_files.h"

namespace kobuto {

// Every call returns 0 or an error number; on failure StoreErrorText() holds a
// description naming the file. A table that is not stored gives 53 (File not
// found); a damaged or foreign file gives 3049 and stays as it is.
int32_t StoreExist(TableId table, const std::string& folder, int32_t* count);
int32_t StoreGet(TableId table, const std::string& folder, int32_t count, void* first);
int32_t StorePut(TableId table, const std::string& folder, int32_t count, const void* first);

// Adds `count` records after the stored ones (a table not stored yet is
// created with them). Only the new records are written: the records already
// stored stay where they are. Outside a batch the addition is committed at
// once, as by a batch of its own.
int32_t StoreAppend(TableId table, const std::string& folder, int32_t count, const void* first);

// What an addition needs to know of a stored table, from its first page and
// last record only: how many records it holds, whether they are all in the
// table's key order (see record_keys.h), whether records can be added without
// writing the table anew (a table of an earlier format is written anew), and
// the last record. A table that is not stored gives 53.
struct StoredTableEnd {
  int32_t count = 0;
  bool inKeyOrder = false;
  bool appendable = false;
  std::vector<char> last;  // the last record's bytes; empty without records
};
int32_t StoreTableEnd(TableId table, const std::string& folder, StoredTableEnd* end);

// The stored records of a table without copying them: a read-only view of the
// checked file (a mapping), kept readable by `file`. inKeyOrder tells that the
// records are in the table's key order, equal keys in the order they were added.
struct StoredRecords {
  std::shared_ptr<const FileView> file;
  const char* first = nullptr;
  size_t count = 0;
  bool inKeyOrder = false;
  // The records written by each write, in the order stored: a table written
  // whole is one segment, every addition after it one more.
  std::vector<uint32_t> segments;
};
int32_t StoreRead(TableId table, const std::string& folder, StoredRecords* records);

// The description of the last failed store call on this thread.
const std::string& StoreErrorText();
void SetStoreErrorText(std::string text);

// Whether folder holds a whole database: 0 when it holds every table (the
// game index may be missing while no game is stored, as a run without games
// leaves it) or none of them (*isNew true: a new database); 3049 naming the
// missing files when it holds some but not others.
int32_t StoreCheckTables(const std::string& folder, bool* isNew);

// Reads of folder within this scope see one state of the database: a commit
// of another process waits until the scope ends (and the scope waits for a
// commit under way). Scopes nest; every store read opens one for itself.
// A reader never finishes a commit that a live writer is doing; one that a
// crashed writer left is finished when nobody writes, else read through.
class StoreReadScope {
 public:
  explicit StoreReadScope(const std::string& folder);
  ~StoreReadScope();
  StoreReadScope(const StoreReadScope&) = delete;
  StoreReadScope& operator=(const StoreReadScope&) = delete;
  // 0, or the error of waiting for a commit (StoreErrorText set).
  int32_t status() const { return status_; }

 private:
  std::string key_;
  bool entered_ = false;
  int32_t status_ = 0;
};

// While a StoreBatch is open for a folder, StorePut of that folder writes the
// table beside the old one; StoreExist and StoreGet read what the batch wrote.
// Commit() replaces all written tables at once: after a crash or failure at any
// moment the folder holds either every old table or every new one. A batch
// destroyed without Commit() leaves the folder as it was. A batch holds the
// folder's writer lock from its start to its end (waiting for another writer).
class StoreBatch {
 public:
  explicit StoreBatch(std::string folder);
  ~StoreBatch();
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

  // 0 when the batch could start (writer lock taken, an interrupted commit
  // finished); otherwise every put and the commit fail with this number.
  int32_t status() const { return status_; }

  // 0 once the commit journal is on the disk: from then on the batch has
  // happened, whatever fails after. Moving the tables into place is then
  // finished here; should a step of that fail twice, finishStatus() tells it
  // and the next access of the folder finishes the move (readers see the
  // new tables meanwhile). Non-zero: nothing was committed.
  int32_t Commit();
  void Abort();
  int32_t finishStatus() const { return finishStatus_; }
  const std::string& finishText() const { return finishText_; }

  // Internal: used by StorePut / StoreAppend / StoreGet.
  enum class Staged { None, Replaced, Added };
  const std::string& folder() const { return folder_; }
  Staged StagedAs(TableId table) const;
  void AddStaged(TableId table, Staged how);

 private:
  std::string folder_;
  StoreWriterLock lock_;
  std::vector<std::pair<TableId, Staged>> staged_;
  StoreBatch* previous_;
  bool open_ = true;
  int32_t status_ = 0;
  int32_t finishStatus_ = 0;
  std::string finishText_;
};

// A table of an open batch written while its records arrive, in pieces, from
// one thread at a time. At Finish it becomes the batch's new table, as StorePut
// would have written it; until then it counts for nothing, and Abandon (or the
// destructor) removes it.
class TableStream {
 public:
  TableStream(TableId table, std::string folder);
  ~TableStream();
  TableStream(const TableStream&) = delete;
  TableStream& operator=(const TableStream&) = delete;

  // 0, or an error number with StoreErrorText() set. The folder must have an open batch.
  int32_t Open();
  // 0 or an error number; after a failure every later call fails the same way.
  int32_t Append(const void* first, size_t count);
  int32_t Finish();
  void Abandon();
  uint64_t count() const { return count_; }

 private:
  int32_t Fail(int32_t number);

  TableId table_;
  std::string folder_;
  std::string path_;
  std::unique_ptr<FileWriter> writer_;
  void* hash_ = nullptr;
  uint64_t count_ = 0;
  std::vector<StoreSegment> segments_;  // the whole segments written so far
  uint32_t segmentCount_ = 0;           // records of the segment being written
  bool inKeyOrder_ = true;
  std::vector<char> last_;  // the last record appended, for the key order
  int32_t status_ = 0;
  bool opened_ = false;
  bool finished_ = false;
};

// Finishes or undoes a batch that a crash interrupted, as a writer (waiting for
// the writer lock). Writers run it by themselves, readers when nobody writes;
// public for tests.
int32_t RecoverFolder(const std::string& folder);

// Typed forms, for each record type's table.
template <class Rec>
int32_t Wk_Exist(TableId table, const std::string& folder, int32_t& count) {
  return StoreExist(table, folder, &count);
}
template <class Rec>
int32_t Wk_Get(TableId table, const std::string& folder, int32_t count, Rec* first) {
  return StoreGet(table, folder, count, first);
}
template <class Rec>
int32_t Wk_Put(TableId table, const std::string& folder, int32_t count, const Rec* first) {
  return StorePut(table, folder, count, first);
}

}  // namespace kobuto
