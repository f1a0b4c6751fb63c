#include "database/record_store.h"

#include <xxhash.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>

#include "common/error_number.h"
#include "common/file_system.h"
#include "common/two_parts.h"
#include "database/record_keys.h"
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

int32_t FailDamaged(const std::string& path, std::string_view what) {
  return Fail(err::kDatabaseDamaged, path, what);
}

// The check value of a header or a directory: the low half of XXH3, fast
// enough that checking a table costs little more than reading it.
uint32_t Checksum(const void* data, size_t size) {
  return static_cast<uint32_t>(XXH3_64bits(data, size));
}

StoreBatch* BatchFor(const std::string& folder) {
  return g_batch && SameFolder(g_batch->folder(), folder) ? g_batch : nullptr;
}

bool Exists(const std::string& path) {
  uint64_t size;
  return CurrentFileSystem().FileSize(path, &size) == 0;
}

// The read scopes of this thread, by folder: how deep they nest, the shared
// commit lock they hold, and the lines of a commit journal left on the disk
// (read through it when nobody could finish it).
struct ReadState {
  int depth = 0;
  int32_t status = 0;
  std::unique_ptr<FileLock> lock;
  std::vector<std::string> journal;
};
thread_local std::map<std::string, ReadState> t_reads;

// Where a read of the table finds it: the table file, or the new file of the
// open batch of this folder when that replaced the table. With addPath set,
// staged records are read after the file's own: the open batch added them, or
// a commit journal that still waits to be finished names them.
struct TableSource {
  std::string path;
  std::string addPath;
};

TableSource ResolveSource(TableId table, const std::string& folder) {
  TableSource src{TablePath(folder, table), {}};
  if (StoreBatch* batch = BatchFor(folder)) {
    StoreBatch::Staged how = batch->StagedAs(table);
    if (how == StoreBatch::Staged::Replaced) src.path += kStagedSuffix;
    if (how == StoreBatch::Staged::Added) src.addPath = src.path + kAdditionSuffix;
    return src;
  }
  auto it = t_reads.find(FolderWithSep(folder));
  if (it != t_reads.end()) {
    const std::vector<std::string>& lines = it->second.journal;
    std::string name = InfoOf(table).fileName;
    auto named = [&](const std::string& line) {
      return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    if (named(name) && Exists(src.path + kStagedSuffix)) {
      src.path += kStagedSuffix;
    } else if (named(kJournalAdditionMark + name) && Exists(src.path + kAdditionSuffix)) {
      src.addPath = src.path + kAdditionSuffix;
    }
  }
  return src;
}

// What the first bytes of a table file tell, checked against the file's size.
struct Layout {
  uint32_t version = 0;
  uint32_t count = 0;
  uint32_t flags = 0;
  uint64_t dataOffset = 0;
  uint32_t recordsCrc = 0;             // format 2
  std::vector<StoreSegment> segments;  // format 3
};

std::string FirstPage(TableId table, uint32_t count, uint32_t flags,
                      const std::vector<StoreSegment>& segments) {
  std::string page(kTablePageSize, '\0');
  char* dir = page.data() + kSegmentDirectoryOffset;
  uint32_t n = static_cast<uint32_t>(segments.size());
  std::memcpy(dir, &n, sizeof(n));
  if (n > 0) std::memcpy(dir + 8, segments.data(), n * sizeof(StoreSegment));
  const TableInfo& info = InfoOf(table);
  StoreHeader h{};
  std::memcpy(h.magic, kStoreMagic, sizeof(h.magic));
  h.version = kStoreFormatVersion;
  h.recordSize = info.recordSize;
  h.recordCount = count;
  h.recordsCrc = Checksum(dir, kSegmentDirectorySize);
  std::memcpy(h.tableName, info.name, std::min(std::strlen(info.name), sizeof(h.tableName)));
  h.flags = flags;
  h.headerCrc = Checksum(&h, offsetof(StoreHeader, headerCrc));
  std::memcpy(page.data(), &h, sizeof(h));
  return page;
}

// The flags of a table holding exactly these records.
uint32_t FlagsOf(TableId table, const void* first, size_t count) {
  return HasRecordKey(table) && RecordsInKeyOrder(table, first, count) ? kTableInKeyOrder : 0;
}

// Checks the first bytes of a table file (`avail` of them at `bytes`) whose
// whole size is fileSize.
int32_t ParseLayout(TableId table, const std::string& path, const char* bytes, size_t avail,
                    uint64_t fileSize, Layout* out) {
  if (fileSize < sizeof(StoreHeader) || avail < sizeof(StoreHeader)) {
    return FailDamaged(path, "The database file is too short to be a table");
  }
  StoreHeader h;
  std::memcpy(&h, bytes, sizeof(h));
  const TableInfo& info = InfoOf(table);
  if (std::memcmp(h.magic, kStoreMagic, sizeof(kStoreMagic)) != 0) {
    return FailDamaged(path, "The file is not a database table of this program");
  }
  // The format version comes before the check value, whose kind it decides.
  if (h.version != kStoreFormatVersion && h.version != kStoreFormatVersionSingle) {
    return FailDamaged(path, "The database file was written by another version of the program (format " +
                                 std::to_string(h.version) + ")");
  }
  if (h.headerCrc != Checksum(&h, offsetof(StoreHeader, headerCrc))) {
    return FailDamaged(path, "The header of the database file is damaged");
  }
  if (std::strncmp(h.tableName, info.name, sizeof(h.tableName)) != 0) {
    return FailDamaged(path, "The database file holds another table (" +
                                 std::string(h.tableName, strnlen(h.tableName, sizeof(h.tableName))) + ")");
  }
  if (h.recordSize != info.recordSize) {
    return FailDamaged(path, "The database file has records of another size (" +
                                 std::to_string(h.recordSize) + " bytes)");
  }
  Layout layout;
  layout.version = h.version;
  layout.count = h.recordCount;
  if (h.version == kStoreFormatVersionSingle) {
    layout.dataOffset = sizeof(StoreHeader);
    layout.recordsCrc = h.recordsCrc;
  } else {
    layout.dataOffset = kTableDataOffset;
    layout.flags = h.flags;
    if (fileSize < kTablePageSize || avail < kTablePageSize) {
      return FailDamaged(path, "The database file is too short to be a table");
    }
    const char* dir = bytes + kSegmentDirectoryOffset;
    uint32_t n = 0;
    std::memcpy(&n, dir, sizeof(n));
    if (h.recordsCrc != Checksum(dir, kSegmentDirectorySize) || n > kMaxSegments ||
        (h.flags & ~kTableInKeyOrder) != 0) {
      return FailDamaged(path, "The header of the database file is damaged");
    }
    layout.segments.resize(n);
    if (n > 0) std::memcpy(layout.segments.data(), dir + 8, n * sizeof(StoreSegment));
    uint64_t total = 0;
    for (const StoreSegment& seg : layout.segments) total += seg.recordCount;
    if (total != h.recordCount) return FailDamaged(path, "The header of the database file is damaged");
  }
  if (h.recordCount > static_cast<uint32_t>(INT32_MAX) ||
      fileSize != layout.dataOffset + static_cast<uint64_t>(h.recordCount) * h.recordSize) {
    return FailDamaged(path, "The record count of the database file does not fit its size");
  }
  *out = std::move(layout);
  return 0;
}

// Reads and checks the first bytes of a table file.
int32_t ReadLayout(TableId table, const std::string& path, Layout* layout) {
  FileSystem& fs = CurrentFileSystem();
  uint64_t size = 0;
  if (int32_t rc = fs.FileSize(path, &size)) return FailIo(rc, path);
  std::string first(static_cast<size_t>(std::min<uint64_t>(size, kTablePageSize)), '\0');
  if (first.size() >= sizeof(StoreHeader)) {
    if (int32_t rc = fs.ReadAt(path, 0, first.data(), first.size())) return FailIo(rc, path);
  }
  return ParseLayout(table, path, first.data(), first.size(), size, layout);
}

// Checks the records of a table against the check values of its layout.
// The segments of a big table are checked by two threads at once (reading
// them is most of the work of loading it).
int32_t VerifyRecords(TableId table, const std::string& path, const Layout& layout, const char* records) {
  size_t recSize = InfoOf(table).recordSize;
  bool good = true;
  if (layout.version == kStoreFormatVersionSingle) {
    good = Checksum(records, static_cast<size_t>(layout.count) * recSize) == layout.recordsCrc;
  } else {
    std::vector<const char*> starts;
    const char* at = records;
    for (const StoreSegment& seg : layout.segments) {
      starts.push_back(at);
      at += static_cast<size_t>(seg.recordCount) * recSize;
    }
    auto check = [&](size_t from, size_t to) {
      bool ok = true;
      for (size_t i = from; i < to; ++i) {
        const StoreSegment& seg = layout.segments[i];
        if (XXH3_64bits(starts[i], static_cast<size_t>(seg.recordCount) * recSize) != seg.check) ok = false;
      }
      return ok;
    };
    const size_t n = layout.segments.size();
    const size_t bytes = static_cast<size_t>(at - records);
    if (n >= 2 && bytes >= 2 * kSegmentBytes) {
      // The later segments, about half of the bytes, on a thread of their own.
      size_t middle = 0;
      while (middle < n && static_cast<size_t>(starts[middle] - records) < bytes / 2) ++middle;
      bool parts[2] = {true, true};
      RunInTwoParts(middle, n, [&](size_t from, size_t to) { parts[from == 0 ? 0 : 1] = check(from, to); });
      good = parts[0] && parts[1];
    } else {
      good = check(0, n);
    }
  }
  if (!good) return FailDamaged(path, "The records of the database file are damaged");
  return 0;
}

class StringView : public FileView {
 public:
  explicit StringView(std::string bytes) : bytes_(std::move(bytes)) {}
  const char* data() const override { return bytes_.data(); }
  size_t size() const override { return bytes_.size(); }

 private:
  std::string bytes_;
};

// A checked file of staged records: the table's new first page and the records.
struct Addition {
  StoreAdditionHeader header{};
  std::string bytes;  // the whole file
  std::string_view page() const { return std::string_view(bytes).substr(sizeof(header), kTablePageSize); }
  std::string_view records() const { return std::string_view(bytes).substr(sizeof(header) + kTablePageSize); }
};

int32_t ReadAddition(const std::string& path, Addition* add) {
  if (int32_t rc = CurrentFileSystem().ReadFile(path, &add->bytes)) return FailIo(rc, path);
  const std::string& b = add->bytes;
  bool good = b.size() >= sizeof(StoreAdditionHeader) + kTablePageSize;
  if (good) {
    std::memcpy(&add->header, b.data(), sizeof(add->header));
    const StoreAdditionHeader& h = add->header;
    good = std::memcmp(h.magic, kAdditionMagic, sizeof(h.magic)) == 0 &&
           h.headerCrc == Checksum(&h, offsetof(StoreAdditionHeader, headerCrc)) &&
           h.recordBytes == b.size() - sizeof(h) - kTablePageSize && h.offset >= kTableDataOffset &&
           h.tableSize == h.offset + h.recordBytes &&
           XXH3_64bits(b.data() + sizeof(h), b.size() - sizeof(h)) == h.check;
  }
  if (!good) return FailDamaged(path, "The staged records of the database file are damaged");
  return 0;
}

// The whole table as stored, checked: the table file mapped, or, with staged
// records to add, the table as it will be once they are added (in memory).
struct TableImage {
  std::shared_ptr<const FileView> file;
  Layout layout;
  const char* records() const { return file->data() + layout.dataOffset; }
};

int32_t LoadImage(TableId table, const TableSource& src, TableImage* image) {
  FileSystem& fs = CurrentFileSystem();
  const std::string& path = src.path;
  if (src.addPath.empty()) {
    if (int32_t rc = fs.ViewFile(path, &image->file)) return FailIo(rc, path);
  } else {
    Addition add;
    if (int32_t rc = ReadAddition(src.addPath, &add)) return rc;
    uint64_t size = 0;
    if (int32_t rc = fs.FileSize(path, &size)) return FailIo(rc, path);
    if (size < add.header.offset) {
      return FailDamaged(path, "The database file is shorter than its staged records expect");
    }
    std::string whole(static_cast<size_t>(add.header.tableSize), '\0');
    std::memcpy(whole.data(), add.page().data(), kTablePageSize);
    size_t kept = static_cast<size_t>(add.header.offset - kTableDataOffset);
    if (kept > 0) {
      if (int32_t rc = fs.ReadAt(path, kTableDataOffset, whole.data() + kTableDataOffset, kept)) {
        return FailIo(rc, path);
      }
    }
    std::memcpy(whole.data() + add.header.offset, add.records().data(), add.records().size());
    image->file = std::make_shared<StringView>(std::move(whole));
  }
  const FileView& f = *image->file;
  size_t avail = std::min(f.size(), kTablePageSize);
  if (int32_t rc = ParseLayout(table, path, f.data(), avail, f.size(), &image->layout)) return rc;
  return VerifyRecords(table, path, image->layout, image->records());
}

// The layout of the table as a read sees it, from its first bytes.
int32_t ReadSourceLayout(TableId table, const TableSource& src, Layout* layout) {
  if (src.addPath.empty()) return ReadLayout(table, src.path, layout);
  Addition add;
  if (int32_t rc = ReadAddition(src.addPath, &add)) return rc;
  return ParseLayout(table, src.path, add.page().data(), kTablePageSize, add.header.tableSize, layout);
}

// The records of one write of count records: a segment each of at most
// kSegmentBytes, so that a big table is checked piece by piece, by several
// threads at once.
uint32_t SegmentRecords(TableId table) {
  return std::max<uint32_t>(1, static_cast<uint32_t>(kSegmentBytes / InfoOf(table).recordSize));
}

std::vector<StoreSegment> SegmentsOf(TableId table, const void* first, size_t count) {
  const size_t recSize = InfoOf(table).recordSize;
  const size_t per = SegmentRecords(table);
  std::vector<StoreSegment> segments;
  const char* at = static_cast<const char*>(first);
  for (size_t done = 0; done < count;) {
    size_t n = std::min(per, count - done);
    segments.push_back({static_cast<uint32_t>(n), 0, XXH3_64bits(at, n * recSize)});
    at += n * recSize;
    done += n;
  }
  return segments;
}

// Writes the table's first page and records to path, flushed to the disk.
int32_t WriteTableFile(TableId table, const std::string& path, int32_t count, const void* first) {
  size_t bytes = static_cast<size_t>(count) * InfoOf(table).recordSize;
  std::vector<StoreSegment> segments = SegmentsOf(table, first, static_cast<size_t>(count));
  std::string page = FirstPage(table, static_cast<uint32_t>(count),
                               FlagsOf(table, first, static_cast<size_t>(count)), segments);
  std::string_view pieces[2] = {page, std::string_view(static_cast<const char*>(first), bytes)};
  if (int32_t rc = CurrentFileSystem().WriteFile(path, pieces, /*sync=*/true)) {
    CurrentFileSystem().Remove(path);
    return FailIo(rc, path);
  }
  return 0;
}

// Reads the staged records of the table and checks that they can be added:
// the file of staged records is whole and the table holds every record
// before them. A table that is no longer there (removed since, as starting
// afresh removes the tables) sets *gone: there is nothing to add them to.
int32_t ReadAdditionFor(const std::string& target, const std::string& addPath, Addition* add, bool* gone) {
  *gone = false;
  if (int32_t rc = ReadAddition(addPath, add)) return rc;
  uint64_t size = 0;
  int32_t rc = CurrentFileSystem().FileSize(target, &size);
  if (rc == err::kFileNotFound || rc == err::kPathNotFound) {
    *gone = true;
    return 0;
  }
  if (rc) return FailIo(rc, target);
  if (size < add->header.offset) {
    return FailDamaged(target, "The database file is shorter than its staged records expect");
  }
  return 0;
}

int32_t CheckAddition(const std::string& target, const std::string& addPath) {
  Addition add;
  bool gone = false;
  return ReadAdditionFor(target, addPath, &add, &gone);
}

// Writes staged records into the table file: first the records after the
// stored ones, then the first page that counts them. Done again after a
// crash, it gives the same file; the staged file goes last.
int32_t ApplyAddition(const std::string& target, const std::string& addPath) {
  FileSystem& fs = CurrentFileSystem();
  Addition add;
  bool gone = false;
  if (int32_t rc = ReadAdditionFor(target, addPath, &add, &gone)) return rc;
  if (gone) {
    if (int32_t rc = fs.Remove(addPath)) return FailIo(rc, addPath);
    return 0;
  }
  std::string_view records = add.records();
  std::string_view page = add.page();
  if (int32_t rc = fs.PatchFile(target, add.header.offset, {&records, 1}, add.header.tableSize, true)) {
    return FailIo(rc, target);
  }
  if (int32_t rc = fs.PatchFile(target, 0, {&page, 1}, add.header.tableSize, true)) {
    return FailIo(rc, target);
  }
  if (int32_t rc = fs.Remove(addPath)) return FailIo(rc, addPath);
  return 0;
}

std::string JournalText(const std::vector<std::string>& names) {
  std::string body = std::string(kJournalFormatLine) + "\n";
  for (const std::string& n : names) body += n + "\n";
  char crc[16];
  std::snprintf(crc, sizeof(crc), "%08x", Checksum(body.data(), body.size()));
  return body + "end " + crc + "\n";
}

// The file names a whole journal commits; false when the journal fails its
// check. A journal of an earlier release has no format line.
bool ParseJournal(const std::string& text, std::vector<std::string>* names) {
  size_t endPos = text.rfind("end ");
  if (endPos == std::string::npos || (endPos != 0 && text[endPos - 1] != '\n')) return false;
  std::string body = text.substr(0, endPos);
  char crc[16];
  std::snprintf(crc, sizeof(crc), "%08x", Checksum(body.data(), body.size()));
  if (text.substr(endPos) != std::string("end ") + crc + "\n") return false;
  names->clear();
  size_t start = 0;
  const std::string formatLine = std::string(kJournalFormatLine) + "\n";
  if (body.compare(0, formatLine.size(), formatLine) == 0) start = formatLine.size();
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

// A table or records that a batch staged, to be moved or added at its commit.
bool IsStagedFile(const std::string& name) {
  return name.rfind("MJ_", 0) == 0 && (EndsWith(name, std::string(".wkd") + kStagedSuffix) ||
                                       EndsWith(name, std::string(".wkd") + kAdditionSuffix));
}

// Removes the files an unfinished write left behind.
void RemoveLeftovers(const std::string& folder) {
  FileSystem& fs = CurrentFileSystem();
  std::vector<std::string> names;
  if (fs.ListFolder(folder, &names) != 0) return;
  const std::string journalWrite = std::string(kCommitJournal) + kJournalWriteSuffix;
  for (const std::string& name : names) {
    if (IsStagedFile(name) || name == journalWrite ||
        (name.rfind("MJ_", 0) == 0 && EndsWith(name, std::string(".wkd") + kSingleWriteSuffix))) {
      fs.Remove(FolderWithSep(folder) + name);
    }
  }
}

// What the commit journal of folder says: *present tells whether there is
// one, *names holds the lines of a whole one.
// A journal under its name was written whole (see store_format.h), so one
// that fails its check was damaged since, and which tables its batch changes
// is no longer known. While files of the batch still wait to be moved or
// added, finishing it would be a guess, and dropping them could leave some
// tables after the batch and others before: the folder is refused as it is.
// With none left, every step of the batch was done: the tables are whole and
// only the journal remains (*names empty).
int32_t ReadJournal(const std::string& folder, std::vector<std::string>* names, bool* present) {
  FileSystem& fs = CurrentFileSystem();
  names->clear();
  *present = false;
  std::string journalPath = FolderWithSep(folder) + kCommitJournal;
  std::string text;
  int32_t rc = fs.ReadFile(journalPath, &text);
  if (rc == err::kFileNotFound || rc == err::kPathNotFound) return 0;
  if (rc) return FailIo(rc, journalPath);
  *present = true;
  if (ParseJournal(text, names)) return 0;
  names->clear();
  std::vector<std::string> files;
  if (int32_t r = fs.ListFolder(folder, &files)) return FailIo(r, folder);
  std::string staged;
  std::sort(files.begin(), files.end());
  for (const std::string& name : files) {
    if (IsStagedFile(name)) staged += (staged.empty() ? "" : ", ") + name;
  }
  if (staged.empty()) return 0;
  return FailDamaged(journalPath, "The commit journal is damaged while the run it commits is unfinished (" +
                                      staged + " waiting); the database is left as it is");
}

// Finishes or undoes an interrupted batch. The caller holds the writer lock
// and the commit lock.
int32_t RecoverLocked(const std::string& folder) {
  FileSystem& fs = CurrentFileSystem();
  std::vector<std::string> names;
  bool present = false;
  if (int32_t rc = ReadJournal(folder, &names, &present)) return rc;
  if (!present) return 0;
  // The batch committed: finish adding its records and moving its tables
  // into place. Every file of staged records is checked first: a damaged
  // one stops the whole commit before anything of it is written.
  for (const std::string& name : names) {
    if (name.empty() || name[0] != kJournalAdditionMark) continue;
    std::string target = FolderWithSep(folder) + name.substr(1);
    std::string add = target + kAdditionSuffix;
    if (!Exists(add)) continue;
    if (int32_t r = CheckAddition(target, add)) return r;
  }
  for (const std::string& name : names) {
    if (!name.empty() && name[0] == kJournalAdditionMark) {
      std::string target = FolderWithSep(folder) + name.substr(1);
      std::string add = target + kAdditionSuffix;
      if (!Exists(add)) continue;  // already added
      if (int32_t r = ApplyAddition(target, add)) return r;
      continue;
    }
    std::string target = FolderWithSep(folder) + name;
    std::string staged = target + kStagedSuffix;
    uint64_t size;
    if (fs.FileSize(staged, &size) != 0) continue;  // already moved
    if (int32_t r = fs.Rename(staged, target)) return FailIo(r, target);
  }
  if (int32_t r = fs.SyncFolder(folder)) return FailIo(r, folder);
  std::string journalPath = FolderWithSep(folder) + kCommitJournal;
  if (int32_t r = fs.Remove(journalPath)) return FailIo(r, journalPath);
  fs.SyncFolder(folder);
  return 0;
}

bool JournalExists(const std::string& folder) {
  uint64_t size;
  return CurrentFileSystem().FileSize(FolderWithSep(folder) + kCommitJournal, &size) == 0;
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
  bool present = false;
  return ReadJournal(folder, &state.journal, &present);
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
    int32_t rc = fs.FileSize(ResolveSource(table, folder).path, &size);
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
    Layout layout;
    if (ReadSourceLayout(TableId::GameList, ResolveSource(TableId::GameList, folder), &layout) == 0 &&
        layout.count == 0) {
      return 0;
    }
  }
  if (missing.empty()) return 0;
  std::string list;
  for (const std::string& name : missing) list += (list.empty() ? "" : ", ") + name;
  return FailDamaged(folder, "The database is incomplete, missing " + list);
}

int32_t StoreExist(TableId table, const std::string& folder, int32_t* count) {
  *count = 0;
  StoreReadScope scope(folder);
  if (int32_t rc = scope.status()) return rc;
  Layout layout;
  if (int32_t rc = ReadSourceLayout(table, ResolveSource(table, folder), &layout)) return rc;
  *count = static_cast<int32_t>(layout.count);
  return 0;
}

int32_t StoreGet(TableId table, const std::string& folder, int32_t count, void* first) {
  if (count < 0) return Fail(err::kInvalidCall, TablePath(folder, table), "Negative record count");
  StoreReadScope scope(folder);
  if (int32_t rc = scope.status()) return rc;
  TableSource src = ResolveSource(table, folder);
  // The check values cover every stored record, so all of them are read.
  TableImage image;
  if (int32_t rc = LoadImage(table, src, &image)) return rc;
  if (static_cast<uint32_t>(count) > image.layout.count) {
    return Fail(err::kInputPastEnd, src.path, "The table holds fewer records than asked for");
  }
  if (count > 0) std::memcpy(first, image.records(), static_cast<size_t>(count) * InfoOf(table).recordSize);
  return 0;
}

int32_t StoreRead(TableId table, const std::string& folder, StoredRecords* records) {
  *records = StoredRecords();
  StoreReadScope scope(folder);
  if (int32_t rc = scope.status()) return rc;
  TableImage image;
  if (int32_t rc = LoadImage(table, ResolveSource(table, folder), &image)) return rc;
  records->first = image.records();
  records->count = image.layout.count;
  records->inKeyOrder = HasRecordKey(table) && (image.layout.flags & kTableInKeyOrder) != 0;
  if (image.layout.version == kStoreFormatVersionSingle) {
    if (image.layout.count > 0) records->segments.push_back(image.layout.count);
  } else {
    for (const StoreSegment& seg : image.layout.segments) records->segments.push_back(seg.recordCount);
  }
  records->file = std::move(image.file);
  return 0;
}

int32_t StoreTableEnd(TableId table, const std::string& folder, StoredTableEnd* end) {
  *end = StoredTableEnd();
  StoreReadScope scope(folder);
  if (int32_t rc = scope.status()) return rc;
  TableSource src = ResolveSource(table, folder);
  Layout layout;
  if (int32_t rc = ReadSourceLayout(table, src, &layout)) return rc;
  end->count = static_cast<int32_t>(layout.count);
  end->inKeyOrder = HasRecordKey(table) && (layout.flags & kTableInKeyOrder) != 0;
  end->appendable = layout.version == kStoreFormatVersion && layout.segments.size() < kMaxSegments;
  if (layout.count > 0) {
    size_t recSize = InfoOf(table).recordSize;
    end->last.resize(recSize);
    uint64_t at = layout.dataOffset + static_cast<uint64_t>(layout.count - 1) * recSize;
    if (!src.addPath.empty()) {
      // The last record is among the staged ones.
      TableImage image;
      if (int32_t rc = LoadImage(table, src, &image)) return rc;
      std::memcpy(end->last.data(), image.file->data() + at, recSize);
    } else if (int32_t rc = CurrentFileSystem().ReadAt(src.path, at, end->last.data(), recSize)) {
      return FailIo(rc, src.path);
    }
  }
  return 0;
}

int32_t StorePut(TableId table, const std::string& folder, int32_t count, const void* first) {
  std::string target = TablePath(folder, table);
  if (count < 0) return Fail(err::kInvalidCall, target, "Negative record count");
  FileSystem& fs = CurrentFileSystem();
  if (StoreBatch* batch = BatchFor(folder)) {
    if (batch->status()) return batch->status();
    if (int32_t rc = WriteTableFile(table, target + kStagedSuffix, count, first)) return rc;
    batch->AddStaged(table, StoreBatch::Staged::Replaced);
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

int32_t StoreAppend(TableId table, const std::string& folder, int32_t count, const void* first) {
  std::string target = TablePath(folder, table);
  if (count < 0) return Fail(err::kInvalidCall, target, "Negative record count");
  StoreBatch* batch = BatchFor(folder);
  if (!batch) {
    StoreBatch own(folder);
    if (int32_t rc = StoreAppend(table, folder, count, first)) return rc;
    return own.Commit();
  }
  if (batch->status()) return batch->status();
  size_t recSize = InfoOf(table).recordSize;
  StoredTableEnd end;
  int32_t rc = StoreTableEnd(table, folder, &end);
  if (rc == err::kFileNotFound || rc == err::kPathNotFound) return StorePut(table, folder, count, first);
  if (rc) return rc;  // a damaged table is left as it is
  if (count == 0) return 0;
  if (!end.appendable || batch->StagedAs(table) != StoreBatch::Staged::None) {
    // Written anew: a table of the earlier format, a full segment directory,
    // or a table this batch has already written.
    if (static_cast<int64_t>(end.count) + count > INT32_MAX) return FailIo(err::kOverflow, target);
    std::vector<char> all((static_cast<size_t>(end.count) + count) * recSize);
    if (int32_t r = StoreGet(table, folder, end.count, all.data())) return r;
    std::memcpy(all.data() + static_cast<size_t>(end.count) * recSize, first, count * recSize);
    return StorePut(table, folder, end.count + count, all.data());
  }
  // The stored records stay where they are, but they are checked all the
  // same: a run that added to a table whose records are damaged would be
  // stored while every reader refuses the table.
  TableImage image;
  if (int32_t r = LoadImage(table, TableSource{target, {}}, &image)) return r;
  Layout layout = std::move(image.layout);
  image.file.reset();
  size_t bytes = static_cast<size_t>(count) * recSize;
  bool inOrder = end.inKeyOrder && RecordsInKeyOrder(table, first, static_cast<size_t>(count)) &&
                 (end.count == 0 || CompareRecordKeys(table, end.last.data(), first) <= 0);
  if (static_cast<int64_t>(end.count) + count > INT32_MAX) return FailIo(err::kOverflow, target);
  layout.segments.push_back({static_cast<uint32_t>(count), 0, XXH3_64bits(first, bytes)});
  std::string page = FirstPage(table, static_cast<uint32_t>(end.count + count),
                               inOrder ? kTableInKeyOrder : 0, layout.segments);
  StoreAdditionHeader h{};
  std::memcpy(h.magic, kAdditionMagic, sizeof(h.magic));
  h.offset = kTableDataOffset + static_cast<uint64_t>(end.count) * recSize;
  h.recordBytes = bytes;
  h.tableSize = h.offset + bytes;
  XXH3_state_t* state = XXH3_createState();
  if (!state) return FailIo(err::kOutOfMemory, target);
  XXH3_64bits_reset(state);
  XXH3_64bits_update(state, page.data(), page.size());
  XXH3_64bits_update(state, first, bytes);
  h.check = XXH3_64bits_digest(state);
  XXH3_freeState(state);
  h.headerCrc = Checksum(&h, offsetof(StoreAdditionHeader, headerCrc));
  std::string addPath = target + kAdditionSuffix;
  std::string_view pieces[3] = {std::string_view(reinterpret_cast<const char*>(&h), sizeof(h)), page,
                                std::string_view(static_cast<const char*>(first), bytes)};
  if (int32_t r = CurrentFileSystem().WriteFile(addPath, pieces, /*sync=*/true)) {
    CurrentFileSystem().Remove(addPath);
    return FailIo(r, addPath);
  }
  batch->AddStaged(table, StoreBatch::Staged::Added);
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
  // Room for the first page, written when the records are all there.
  std::string page(kTablePageSize, '\0');
  if (int32_t rc = writer_->Append(page)) return Fail(rc);
  return 0;
}

int32_t TableStream::Append(const void* first, size_t count) {
  if (status_) return status_;
  if (!writer_) return Fail(err::kInvalidCall);
  size_t recSize = InfoOf(table_).recordSize;
  size_t bytes = count * recSize;
  if (count > 0 && inKeyOrder_ && HasRecordKey(table_)) {
    inKeyOrder_ = RecordsInKeyOrder(table_, first, count) &&
                  (last_.empty() || CompareRecordKeys(table_, last_.data(), first) <= 0);
    const char* lastRec = static_cast<const char*>(first) + bytes - recSize;
    last_.assign(lastRec, lastRec + recSize);
  }
  // The records go into segments as a whole write would make them.
  auto* state = static_cast<XXH3_state_t*>(hash_);
  const uint32_t per = SegmentRecords(table_);
  const char* at = static_cast<const char*>(first);
  for (size_t left = count; left > 0;) {
    size_t n = std::min<size_t>(left, per - segmentCount_);
    XXH3_64bits_update(state, at, n * recSize);
    segmentCount_ += static_cast<uint32_t>(n);
    if (segmentCount_ == per) {
      segments_.push_back({segmentCount_, 0, XXH3_64bits_digest(state)});
      XXH3_64bits_reset(state);
      segmentCount_ = 0;
    }
    at += n * recSize;
    left -= n;
  }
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
  std::vector<StoreSegment> segments = segments_;
  if (segmentCount_ > 0) {
    segments.push_back({segmentCount_, 0, XXH3_64bits_digest(static_cast<XXH3_state_t*>(hash_))});
  }
  uint32_t flags = HasRecordKey(table_) && inKeyOrder_ ? kTableInKeyOrder : 0;
  std::string page = FirstPage(table_, static_cast<uint32_t>(count_), flags, segments);
  int32_t rc = writer_->WriteAt(0, page);
  if (rc == 0) rc = writer_->Finish(/*sync=*/true);
  writer_.reset();
  if (rc) {
    CurrentFileSystem().Remove(path_);
    return Fail(rc);
  }
  finished_ = true;
  batch->AddStaged(table_, StoreBatch::Staged::Replaced);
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

StoreBatch::Staged StoreBatch::StagedAs(TableId table) const {
  for (const auto& [t, how] : staged_) {
    if (t == table) return how;
  }
  return Staged::None;
}

void StoreBatch::AddStaged(TableId table, Staged how) {
  for (auto& entry : staged_) {
    if (entry.first != table) continue;
    // Written whole after records were staged for it: those are in the new file.
    if (entry.second == Staged::Added && how == Staged::Replaced) {
      CurrentFileSystem().Remove(TablePath(folder_, table) + kAdditionSuffix);
    }
    entry.second = how;
    return;
  }
  staged_.emplace_back(table, how);
}

void StoreBatch::Abort() {
  if (!open_) return;
  open_ = false;
  g_batch = previous_;
  for (const auto& [t, how] : staged_) {
    CurrentFileSystem().Remove(TablePath(folder_, t) + (how == Staged::Added ? kAdditionSuffix : kStagedSuffix));
  }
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
  for (const auto& [t, how] : staged_) {
    std::string name = InfoOf(t).fileName;
    names.push_back(how == Staged::Added ? kJournalAdditionMark + name : name);
  }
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
  // Once the journal is in place the batch counts as committed: a crash
  // after this point is finished by the next access. It is written beside
  // and renamed into place, so that a crash never leaves it half written.
  std::string journalPath = FolderWithSep(folder_) + kCommitJournal;
  std::string writePath = journalPath + kJournalWriteSuffix;
  std::string journal = JournalText(names);
  std::string_view piece = journal;
  int32_t rc = fs.SyncFolder(folder_);
  if (rc == 0) rc = fs.WriteFile(writePath, {&piece, 1}, /*sync=*/true);
  if (rc == 0) rc = fs.Rename(writePath, journalPath);
  if (rc == 0) rc = fs.SyncFolder(folder_);
  if (rc) {
    fs.Remove(writePath);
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
