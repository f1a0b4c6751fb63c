// Layout of a table file.
//
// Format 3 (written now): a 4096-byte first page holding the 64-byte header
// and the directory of the table's segments, then the records back to back.
// A run that adds records after the stored ones writes them as one more
// segment at the end and rewrites the first page; the records already stored
// are never written again. Each segment has its own check value, so that an
// addition checks only what it adds.
//
// Format 2 (read, and rewritten as format 3 when the table is next written):
// the 64-byte header, then the records; the header's recordsCrc checks them all.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kobuto {

constexpr char kStoreMagic[8] = {'K', 'O', 'B', 'U', 'T', 'O', 'W', 'K'};
// 2: XXH3 check values (1 used CRC-32). 3: first page with segments.
constexpr uint32_t kStoreFormatVersion = 3;
constexpr uint32_t kStoreFormatVersionSingle = 2;

#pragma pack(push, 1)
struct StoreHeader {
  char magic[8];          // kStoreMagic
  uint32_t version;       // kStoreFormatVersion
  uint32_t recordSize;    // bytes per record
  uint32_t recordCount;
  uint32_t recordsCrc;    // format 2: check value of all record bytes; format 3: of the
                          // segment directory (both the low half of XXH3-64)
  char tableName[32];     // "MJ_GameList", zero padded
  uint32_t flags;         // format 3: kTableInKeyOrder; format 2: 0
  uint32_t headerCrc;     // check value of the 60 bytes before it
};

// One segment: records added by one write, and their XXH3-64.
struct StoreSegment {
  uint32_t recordCount;
  uint32_t reserved;
  uint64_t check;
};
#pragma pack(pop)

static_assert(sizeof(StoreHeader) == 64);
static_assert(offsetof(StoreHeader, headerCrc) == 60);

// The whole table, every segment after the one before, is in the order of
// the table's key (the game tables and the game index), equal keys in the
// order they were added: loading then needs no sorting.
constexpr uint32_t kTableInKeyOrder = 1;

constexpr size_t kTablePageSize = 4096;
// The directory after the header: a count, a reserved word, then the segments.
constexpr size_t kSegmentDirectoryOffset = sizeof(StoreHeader);
constexpr size_t kSegmentDirectorySize = kTablePageSize - sizeof(StoreHeader);
constexpr size_t kMaxSegments = (kSegmentDirectorySize - 8) / sizeof(StoreSegment);
// A write of many records makes a segment of each kSegmentBytes of them, so
// that a big table can be checked by several threads at once.
constexpr size_t kSegmentBytes = size_t{32} << 20;
// Where the records start in a format 3 file (page aligned, for mapping).
constexpr size_t kTableDataOffset = kTablePageSize;

// Records staged to be added to a table at a commit: this header, the
// table's new first page, then the records. The commit writes them into the
// table; after a crash the next access does it again from this file.
#pragma pack(push, 1)
struct StoreAdditionHeader {
  char magic[8];          // kAdditionMagic
  uint64_t offset;        // where the records go in the table file
  uint64_t tableSize;     // the table file's size afterwards
  uint64_t recordBytes;
  uint64_t check;         // XXH3-64 of everything after this header
  char reserved[20];
  uint32_t headerCrc;     // check value of the 60 bytes before it
};
#pragma pack(pop)
static_assert(sizeof(StoreAdditionHeader) == 64);
constexpr char kAdditionMagic[8] = {'K', 'O', 'B', 'U', 'T', 'O', 'A', 'D'};

// Files of a batch that is being written, and the journal that commits them.
constexpr const char* kStagedSuffix = ".new";
constexpr const char* kAdditionSuffix = ".add";
constexpr const char* kSingleWriteSuffix = ".tmp";
constexpr const char* kCommitJournal = "MJ_Commit.journal";
// The commit journal is text: kJournalFormatLine, one line for each table of
// the batch, then "end " and the check value (8 hex digits, the low half of
// XXH3-64) of every byte before it. It is written whole beside its name
// (kJournalWriteSuffix) and renamed into place, so a journal under its name
// was whole when it committed the batch: one that fails its check was
// damaged afterwards, not cut by a crash. Journals of earlier releases have
// no first line and were written in place; they are still read when whole.
// (An earlier release reads the first line as a table without staged file.)
constexpr const char* kJournalFormatLine = "KOBUTO-JOURNAL 2";
constexpr const char* kJournalWriteSuffix = ".tmp";
// A journal line naming a table whose staged records are added to it (the
// other lines name tables replaced by their staged file).
constexpr char kJournalAdditionMark = '+';

// Lock files (flock): one writer per folder at a time; readers share the
// commit lock, which a commit takes alone while it moves its tables.
constexpr const char* kWriterLockFile = "MJ_Writer.lock";
constexpr const char* kCommitLockFile = "MJ_Commit.lock";

}  // namespace kobuto
