// Layout of a table file: a 64-byte header, then the records back to back.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kobuto {

constexpr char kStoreMagic[8] = {'K', 'O', 'B', 'U', 'T', 'O', 'W', 'K'};
// 2: XXH3 check values (1 used CRC-32).
constexpr uint32_t kStoreFormatVersion = 2;

#pragma pack(push, 1)
struct StoreHeader {
  char magic[8];          // kStoreMagic
  uint32_t version;       // kStoreFormatVersion
  uint32_t recordSize;    // bytes per record
  uint32_t recordCount;
  uint32_t recordsCrc;    // check value of all record bytes (low half of XXH3-64)
  char tableName[32];     // "MJ_GameList", zero padded
  uint32_t reserved;
  uint32_t headerCrc;     // check value of the 60 bytes before it
};
#pragma pack(pop)

static_assert(sizeof(StoreHeader) == 64);
static_assert(offsetof(StoreHeader, headerCrc) == 60);

// Files of a batch that is being written, and the journal that commits them.
constexpr const char* kStagedSuffix = ".new";
constexpr const char* kSingleWriteSuffix = ".tmp";
constexpr const char* kCommitJournal = "MJ_Commit.journal";

// Lock files (flock): one writer per folder at a time; readers share the
// commit lock, which a commit takes alone while it moves its tables.
constexpr const char* kWriterLockFile = "MJ_Writer.lock";
constexpr const char* kCommitLockFile = "MJ_Commit.lock";

}  // namespace kobuto
