// The record store: each table of a user's folder is one file, read and
// written whole. Reads validate everything and never change a file; writes are
// atomic, and a StoreBatch commits the writes of several tables together.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/file_system.h"
#include "database/table_files.h"

namespace kobuto {

// Every call returns 0 or an error number; on failure StoreErrorText() holds a
// description naming the file. A table that is not stored gives 53 (File not
// found); a damaged or foreign file gives 3049 and stays as it is.
int32_t StoreExist(TableId table, const std::string& folder, int32_t* count);
int32_t StoreGet(TableId table, const std::string& folder, int32_t count, void* first);
int32_t StorePut(TableId table, const std::string& folder, int32_t count, const void* first);

// The description of the last failed store call on this thread.
const std::string& StoreErrorText();

// While a StoreBatch is open for a folder, StorePut of that folder writes the
// table beside the old one; StoreExist and StoreGet read what the batch wrote.
// Commit() replaces all written tables at once: after a crash or failure at any
// moment the folder holds either every old table or every new one. A batch
// destroyed without Commit() leaves the folder as it was.
class StoreBatch {
 public:
  explicit StoreBatch(std::string folder);
  ~StoreBatch();
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

  int32_t Commit();
  void Abort();

  // Internal: used by StorePut / StoreGet.
  const std::string& folder() const { return folder_; }
  bool Stages(TableId table) const;
  void AddStaged(TableId table);

 private:
  std::string folder_;
  std::vector<TableId> staged_;
  StoreBatch* previous_;
  bool open_ = true;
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
  int32_t status_ = 0;
  bool opened_ = false;
  bool finished_ = false;
};

// Finishes or undoes a batch that a crash interrupted. Runs by itself before
// every store call on the folder; public for tests.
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
