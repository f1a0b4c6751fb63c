#include "database/record_store.h"

#include <xxhash.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>

#include "common/error_number.h"
#include "common/file_system.h"
#include "database/store_format.h"

namespace kobuto {
namespace {

thread_local std::string g_errorText;
StoreBatch* g_batch = nullptr;

std::string FolderWithSep(const std::string& folder) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
  return folder + '/';
}

bool SameFolder(const std::string& a, const std::string& b) {
  return FolderWithSep(a) == FolderWithSep(b);
}

int32_t Fail(int32_t number, const std::string& path, std::string_view what) {
  g_errorText = std::string(what) + ": " + path;
  return number;
}

int32_t FailIo(int32_t number, const std::string& path) {
  return Fail(number, path, ErrorText(number));
}

// The check value of the header and of the records: the low half of XXH3,
// fast enough that reading a table costs little more than the disk.
uint32_t Checksum(const void* data, size_t size) {
  return static_cast<uint32_t>(XXH3_64bits(data, size));
}

StoreBatch* BatchFor(const std::string& folder) {
  return g_batch && SameFolder(g_batch->folder(), folder) ? g_batch : nullptr;
}

// The read scopes of this thread, by folder: how deep they nest, the shared
// commit lock they hold, and the tables a commit journal left on the disk
// names (read through it when nobody could finish it).
struct ReadState {
  int depth = 0;
  int32_t status = 0;
  std::unique_ptr<FileLock> lock;
  std::vector<std::string> journal;
};
thread_local std::map<std::string, ReadState> t_reads;

// The file a read of the table sees: the batch's new file when the open batch
// of this folder wrote the table; the committed new file while a journal that
// names it still waits to be finished.
std::string ReadPath(TableId table, const std::string& folder) {
  std::string path = TablePath(folder, table);
  StoreBatch* batch = BatchFor(folder);
  if (batch) {
    if (batch->Stages(table)) path += kStagedSuffix;
    return path;
  }
  auto it = t_reads.find(FolderWithSep(folder));
  if (it != t_reads.end()) {
    const std::vector<std::string>& names = it->second.journal;
    uint64_t size;
    if (std::find(names.begin(), names.end(), InfoOf(table).fileName) != names.end() &&
        CurrentFileSystem().FileSize(path + kStagedSuffix, &size) == 0) {
      path += kStagedSuffix;
    }
  }
  return path;
}

StoreHeader MakeHeaderWithCheck(TableId table, int32_t count, uint32_t recordsCrc) {
  const TableInfo& info = InfoOf(table);
  StoreHeader h{};
  std::memcpy(h.magic, kStoreMagic, sizeof(h.magic));
  h.version = kStoreFormatVersion;
  h.recordSize = info.recordSize;
  h.recordCount = static_cast<uint32_t>(count);
  h.recordsCrc = recordsCrc;
  std::memcpy(h.tableName, info.name, std::min(std::strlen(info.name), sizeof(h.tableName)));
  h.headerCrc = Checksum(&h, offsetof(StoreHeader, headerCrc));
  return h;
}

StoreHeader MakeHeader(TableId table, int32_t count, const void* first) {
  return MakeHeaderWithCheck(table, count,
                             Checksum(first, static_cast<size_t>(count) * InfoOf(table).recordSize));
}

// Reads and checks the header of a table file; the count must fit the file size.
int32_t ReadHeader(TableId table, const std::string& path, StoreHeader* h) {
  FileSystem& fs = CurrentFileSystem();
  uint64_t size = 0;
  if (int32_t rc = fs.FileSize(path, &size)) return FailIo(rc, path);
  if (size < sizeof(StoreHeader)) {
    return Fail(err::kDatabaseDamaged, path, "The database file is too short to be a table");
  }
  if (int32_t rc = fs.ReadAt(path, 0, h, sizeof(StoreHeader))) return FailIo(rc, path);
  const TableInfo& info = InfoOf(table);
  if (std::memcmp(h->magic, kStoreMagic, sizeof(kStoreMagic)) != 0) {
    return Fail(err::kDatabaseDamaged, path, "The file is not a database table of this program");
  }
  // The format version comes before the check value, whose kind it decides.
  if (h->version != kStoreFormatVersion) {
    return Fail(err::kDatabaseDamaged, path,
                "The database file was written by another version of the program (format " +
                    std::to_string(h->version) + ")");
  }
  if (h->headerCrc != Checksum(h, offsetof(StoreHeader, headerCrc))) {
    return Fail(err::kDatabaseDamaged, path, "The header of the database file is damaged");
  }
  if (std::strncmp(h->tableName, info.name, sizeof(h->tableName)) != 0) {
    return Fail(err::kDatabaseDamaged, path,
                "The database file holds another table (" +
                    std::string(h->tableName, strnlen(h->tableName, sizeof(h->tableName))) + ")");
  }
  if (h->recordSize != info.recordSize) {
    return Fail(err::kDatabaseDamaged, path,
                "The database file has records of another size (" +
                    std::to_string(h->recordSize) + " bytes)");
  }
  if (h->recordCount > static_cast<uint32_t>(INT32_MAX) ||
      size != sizeof(StoreHeader) + static_cast<uint64_t>(h->recordCount) * h->recordSize) {
    return Fail(err::kDatabaseDamaged, path,
                "The record count of the database file does not fit its size");
  }
  return 0;
}

// Writes header and records to path, flushed to the disk.
int32_t WriteTableFile(TableId table, const std::string& path, int32_t count, const void* first) {
  StoreHeader h = MakeHeader(table, count, first);
  std::string_view pieces[2] = {
      std::string_view(reinterpret_cast<const char*>(&h), sizeof(h)),
      std::string_view(static_cast<const char*>(first),
                       static_cast<size_t>(count) * InfoOf(table).recordSize)};
  if (int32_t rc = CurrentFileSystem().WriteFile(path, pieces, /*sync=*/true)) {
    CurrentFileSystem().Remove(path);
    return FailIo(rc, path);
  }
  return 0;
}

std::string JournalText(const std::vector<std::string>& names) {
  std::string body;
  for (const std::string& n : names) body += n + "\n";
  char crc[16];
  std::snprintf(crc, sizeof(crc), "%08x", Checksum(body.data(), body.size()));
  return body + "end " + crc + "\n";
}

// The file names a complete journal commits; false when the journal is cut off
// or damaged (the batch then never committed).
bool ParseJournal(const std::string& text, std::vector<std::string>* names) {
  size_t endPos = text.rfind("end ");
  if (endPos == std::string::npos || (endPos != 0 && text[endPos - 1] != '\n')) return false;
  std::string body = text.substr(0, endPos);
  char crc[16];
  std::snprintf(crc, sizeof(crc), "%08x", Checksum(body.data(), body.size()));
  if (text.substr(endPos) != std::string("end ") + crc + "\n") return false;
  names->clear();
  size_t start = 0;
  while (start < body.size()) {
    size_t nl = body.find('\n', start);
    if (nl == std::string::npos) return false;
    names->push_back(body.substr(start, nl - start));
    start = nl + 1;
  }
  return true;
}

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Removes the files an unfinished write left behind.
void RemoveLeftovers(const std::string& folder) {
  FileSystem& fs = CurrentFileSystem();
  std::vector<std::string> names;
  if (fs.ListFolder(folder, &names) != 0) return;
  for (const std::string& name : names) {
    if (name.rfind("MJ_", 0) != 0) continue;
    if (EndsWith(name, std::string(".wkd") + kStagedSuffix) ||
        EndsWith(name, std::string(".wkd") + kSingleWriteSuffix)) {
      fs.Remove(FolderWithSep(folder) + name);
    }
  }
}

// Finishes or undoes an interrupted batch. The caller holds the writer lock
// and the commit lock.
int32_t RecoverLocked(const std::string& folder) {
  FileSystem& fs = CurrentFileSystem();
  std::string journalPath = FolderWithSep(folder) + kCommitJournal;
  std::string text;
  int32_t rc = fs.ReadFile(journalPath, &text);
  if (rc == err::kFileNotFound || rc == err::kPathNotFound) return 0;
  if (rc) return FailIo(rc, journalPath);
  std::vector<std::string> names;
  if (ParseJournal(text, &names)) {
    // The batch committed: finish moving its tables into place.
    for (const std::string& name : names) {
      std::string target = FolderWithSep(folder) + name;
      std::string staged = target + kStagedSuffix;
      uint64_t size;
      if (fs.FileSize(staged, &size) != 0) continue;  // already moved
      if (int32_t r = fs.Rename(staged, target)) return FailIo(r, target);
    }
    if (int32_t r = fs.SyncFolder(folder)) return FailIo(r, folder);
  } else {
    RemoveLeftovers(folder);
  }
  if (int32_t r = fs.Remove(journalPath)) return FailIo(r, journalPath);
  fs.SyncFolder(folder);
  return 0;
}

bool JournalExists(const std::string& folder) {
  uint64_t size;
  return CurrentFileSystem().FileSize(FolderWithSep(folder) + kCommitJournal, &size) == 0;
}

// The tables a complete journal of folder names; none without one.
std::vector<std::string> JournalNames(const std::string& folder) {
  std::string text;
  std::vector<std::string> names;
  if (CurrentFileSystem().ReadFile(FolderWithSep(folder) + kCommitJournal, &text) != 0) return {};
  if (!ParseJournal(text, &names)) return {};
  return names;
}

// A journal that no live writer is working on (its writer crashed): a
// reader finishes it when it can have the folder to itself at once, and
// otherwise reads through it.
void RecoverAsReader(const std::string& folder) {
  StoreWriterLock writer(folder);
  if (writer.TryAcquire() != 0) return;
  std::unique_ptr<FileLock> commit;
  if (CurrentFileSystem().TryLockFile(FolderWithSep(folder) + kCommitLockFile, true, &commit)) return;
  RecoverLocked(folder);
}

int32_t EnterRead(const std::string& folder, ReadState& state) {
  if (HoldsWriterLock(folder)) {
    // Nobody else changes the folder; a commit of this process that could
    // not be finished is finished now.
    if (JournalExists(folder)) {
      std::unique_ptr<FileLock> commit;
      if (LockCommit(folder, true, &commit) == 0) RecoverLocked(folder);
    }
  } else {
    if (JournalExists(folder)) RecoverAsReader(folder);
    if (int32_t rc = LockCommit(folder, /*exclusive=*/false, &state.lock)) return rc;
  }
  state.journal = JournalNames(folder);
  return 0;
}

}  // namespace

const std::string& StoreErrorText() { return g_errorText; }
void SetStoreErrorText(std::string text) { g_errorText = std::move(text); }

StoreReadScope::StoreReadScope(const std::string& folder) : key_(FolderWithSep(folder)) {
  // Inside a batch the writer reads its own folder: nothing to wait for.
  if (BatchFor(folder)) return;
  entered_ = true;
  ReadState& state = t_reads[key_];
  if (state.depth++ == 0) state.status = EnterRead(folder, state);
  status_ = state.status;
}

StoreReadScope::~StoreReadScope() {
  if (!entered_) return;
  auto it = t_reads.find(key_);
  if (it != t_reads.end() && --it->second.depth <= 0) t_reads.erase(it);
}

int32_t RecoverFolder(const std::string& folder) {
  StoreWriterLock writer(folder);
  if (int32_t rc = writer.Acquire()) return rc;
  std::unique_ptr<FileLock> commit;
  if (int32_t rc = LockCommit(folder, true, &commit)) return rc;
  return RecoverLocked(folder);
}

int32_t StoreCheckTables(const std::string& folder, bool* isNew) {
  *isNew = false;
  StoreReadScope scope(folder);
  if (int32_t rc = scope.status()) return rc;
  FileSystem& fs = CurrentFileSystem();
  std::vector<std::string> missing;
  int present = 0;
  constexpr TableId kAll[] = {TableId::GameList,      TableId::ScoreList,    TableId::AgariPointList,
                              TableId::AgariYakuList, TableId::GameListIndex, TableId::PlayerList,
                              TableId::YakuList,      TableId::TakuTypeList, TableId::TakuNameList};
  for (TableId table : kAll) {
    uint64_t size;
    int32_t rc = fs.FileSize(ReadPath(table, folder), &size);
    if (rc == 0) {
      ++present;
    } else if (rc == err::kFileNotFound || rc == err::kPathNotFound) {
      missing.push_back(InfoOf(table).fileName);
    } else {
      return FailIo(rc, TablePath(folder, table));
    }
  }
  if (present == 0) {
    *isNew = true;
    return 0;
  }
  // A run that met no game leaves no index; that is whole while no game is stored.
  if (missing.size() == 1 && missing[0] == InfoOf(TableId::GameListIndex).fileName) {
    StoreHeader h;
    if (ReadHeader(TableId::GameList, ReadPath(TableId::GameList, folder), &h) == 0 &&
        h.recordCount == 0) {
      return 0;
    }
  }
  if (missing.empty()) return 0;
  std::string list;
  for (const std::string& name : missing) list += (list.empty() ? "" : ", ") + name;
  return Fail(err::kDatabaseDamaged, folder,
              "The database is incomplete, missing " + list);
}

int32_t StoreExist(TableId table, const std::string& folder, int32_t* count) {
  *count = 0;
  StoreReadScope scope(folder);
  if (int32_t rc = scope.status()) return rc;
  StoreHeader h;
  if (int32_t rc = ReadHeader(table, ReadPath(table, folder), &h)) return rc;
  *count = static_cast<int32_t>(h.recordCount);
  return 0;
}

int32_t StoreGet(TableId table, const std::string& folder, int32_t count, void* first) {
  if (count < 0) return Fail(err::kInvalidCall, TablePath(folder, table), "Negative record count");
  StoreReadScope scope(folder);
  if (int32_t rc = scope.status()) return rc;
  std::string path = ReadPath(table, folder);
  StoreHeader h;
  if (int32_t rc = ReadHeader(table, path, &h)) return rc;
  size_t recSize = h.recordSize;
  if (static_cast<uint32_t>(count) > h.recordCount) {
    return Fail(err::kInputPastEnd, path, "The table holds fewer records than asked for");
  }
  // The check value covers every stored record, so all of them are read.
  std::vector<char> spare;
  char* dest = static_cast<char*>(first);
  if (static_cast<uint32_t>(count) != h.recordCount) {
    spare.resize(static_cast<size_t>(h.recordCount) * recSize);
    dest = spare.data();
  }
  size_t bytes = static_cast<size_t>(h.recordCount) * recSize;
  if (bytes > 0) {
    if (int32_t rc = CurrentFileSystem().ReadAt(path, sizeof(StoreHeader), dest, bytes)) {
      return FailIo(rc, path);
    }
  }
  if (Checksum(dest, bytes) != h.recordsCrc) {
    return Fail(err::kDatabaseDamaged, path, "The records of the database file are damaged");
  }
  if (!spare.empty()) std::memcpy(first, spare.data(), static_cast<size_t>(count) * recSize);
  return 0;
}

int32_t StorePut(TableId table, const std::string& folder, int32_t count, const void* first) {
  std::string target = TablePath(folder, table);
  if (count < 0) return Fail(err::kInvalidCall, target, "Negative record count");
  FileSystem& fs = CurrentFileSystem();
  if (StoreBatch* batch = BatchFor(folder)) {
    if (batch->status()) return batch->status();
    if (int32_t rc = WriteTableFile(table, target + kStagedSuffix, count, first)) return rc;
    batch->AddStaged(table);
    return 0;
  }
  StoreWriterLock writer(folder);
  if (int32_t rc = writer.Acquire()) return rc;
  std::unique_ptr<FileLock> commit;
  if (int32_t rc = LockCommit(folder, true, &commit)) return rc;
  if (JournalExists(folder)) {
    if (int32_t rc = RecoverLocked(folder)) return rc;
  }
  std::string temp = target + kSingleWriteSuffix;
  if (int32_t rc = WriteTableFile(table, temp, count, first)) return rc;
  if (int32_t rc = fs.Rename(temp, target)) {
    fs.Remove(temp);
    return FailIo(rc, target);
  }
  if (int32_t rc = fs.SyncFolder(folder)) return FailIo(rc, folder);
  return 0;
}

TableStream::TableStream(TableId table, std::string folder)
    : table_(table), folder_(std::move(folder)), path_(TablePath(folder_, table) + kStagedSuffix) {}

TableStream::~TableStream() {
  Abandon();
  if (hash_) XXH3_freeState(static_cast<XXH3_state_t*>(hash_));
}

int32_t TableStream::Fail(int32_t number) {
  status_ = number;
  return FailIo(number, path_);
}

int32_t TableStream::Open() {
  StoreBatch* batch = BatchFor(folder_);
  if (!batch) return kobuto::Fail(err::kInvalidCall, path_, "No batch is open");
  if (batch->status()) return Fail(batch->status());
  opened_ = true;
  XXH3_state_t* state = XXH3_createState();
  if (!state) return Fail(err::kOutOfMemory);
  hash_ = state;
  XXH3_64bits_reset(state);
  if (int32_t rc = CurrentFileSystem().OpenWriter(path_, &writer_)) return Fail(rc);
  // Room for the header, written when the records are all there.
  char header[sizeof(StoreHeader)] = {};
  if (int32_t rc = writer_->Append(std::string_view(header, sizeof(header)))) return Fail(rc);
  return 0;
}

int32_t TableStream::Append(const void* first, size_t count) {
  if (status_) return status_;
  if (!writer_) return Fail(err::kInvalidCall);
  size_t bytes = count * InfoOf(table_).recordSize;
  XXH3_64bits_update(static_cast<XXH3_state_t*>(hash_), first, bytes);
  if (int32_t rc = writer_->Append(std::string_view(static_cast<const char*>(first), bytes))) {
    return Fail(rc);
  }
  count_ += count;
  return 0;
}

int32_t TableStream::Finish() {
  if (status_) return FailIo(status_, path_);
  if (!writer_) return Fail(err::kInvalidCall);
  StoreBatch* batch = BatchFor(folder_);
  if (!batch) return kobuto::Fail(err::kInvalidCall, path_, "No batch is open");
  if (count_ > static_cast<uint64_t>(INT32_MAX)) return Fail(err::kOverflow);
  StoreHeader h = MakeHeaderWithCheck(
      table_, static_cast<int32_t>(count_),
      static_cast<uint32_t>(XXH3_64bits_digest(static_cast<XXH3_state_t*>(hash_))));
  int32_t rc = writer_->WriteAt(0, std::string_view(reinterpret_cast<const char*>(&h), sizeof(h)));
  if (rc == 0) rc = writer_->Finish(/*sync=*/true);
  writer_.reset();
  if (rc) {
    CurrentFileSystem().Remove(path_);
    return Fail(rc);
  }
  finished_ = true;
  batch->AddStaged(table_);
  return 0;
}

void TableStream::Abandon() {
  if (finished_ || !opened_) return;
  opened_ = false;
  writer_.reset();
  CurrentFileSystem().Remove(path_);
  if (status_ == 0) status_ = err::kInvalidCall;
}

StoreBatch::StoreBatch(std::string folder)
    : folder_(std::move(folder)), lock_(folder_), previous_(g_batch) {
  status_ = lock_.Acquire();
  if (status_ == 0) {
    // Finish what a crash interrupted, and clear files of batches that never
    // committed. A journal that cannot be finished stops the batch: its new
    // files must not be written over.
    std::unique_ptr<FileLock> commit;
    status_ = LockCommit(folder_, true, &commit);
    if (status_ == 0) status_ = RecoverLocked(folder_);
    if (status_ == 0) RemoveLeftovers(folder_);
  }
  g_batch = this;
}

StoreBatch::~StoreBatch() {
  if (open_) Abort();
}

bool StoreBatch::Stages(TableId table) const {
  return std::find(staged_.begin(), staged_.end(), table) != staged_.end();
}

void StoreBatch::AddStaged(TableId table) {
  if (!Stages(table)) staged_.push_back(table);
}

void StoreBatch::Abort() {
  if (!open_) return;
  open_ = false;
  g_batch = previous_;
  for (TableId t : staged_) CurrentFileSystem().Remove(TablePath(folder_, t) + kStagedSuffix);
  staged_.clear();
}

int32_t StoreBatch::Commit() {
  if (!open_) return err::kInvalidCall;
  if (status_) {
    Abort();
    return status_;
  }
  FileSystem& fs = CurrentFileSystem();
  std::vector<std::string> names;
  for (TableId t : staged_) names.push_back(InfoOf(t).fileName);
  if (names.empty()) {
    Abort();
    return 0;
  }
  // Readers wait while the journal is written and the tables are moved.
  std::unique_ptr<FileLock> commit;
  if (int32_t rc = LockCommit(folder_, true, &commit)) {
    Abort();
    return rc;
  }
  // Once the journal is on the disk the batch counts as committed: a crash
  // after this point is finished by the next access.
  std::string journalPath = FolderWithSep(folder_) + kCommitJournal;
  std::string journal = JournalText(names);
  std::string_view piece = journal;
  int32_t rc = fs.SyncFolder(folder_);
  if (rc == 0) rc = fs.WriteFile(journalPath, {&piece, 1}, /*sync=*/true);
  if (rc == 0) rc = fs.SyncFolder(folder_);
  if (rc) {
    fs.Remove(journalPath);
    Abort();
    return FailIo(rc, journalPath);
  }
  open_ = false;
  g_batch = previous_;
  staged_.clear();
  // A step that fails once (a passing fault) is tried again; failing twice,
  // it is left to the next access, and the commit stands.
  rc = RecoverLocked(folder_);
  if (rc) rc = RecoverLocked(folder_);
  if (rc) {
    finishStatus_ = rc;
    finishText_ = g_errorText;
  }
  return 0;
}

}  // namespace kobuto
