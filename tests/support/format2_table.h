// Table files as the previous release wrote them (format 2): the 64-byte
// header, then the records; recordsCrc checks all the records, headerCrc the
// 60 header bytes before it (both the low half of XXH3-64), flags 0.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "database/record_keys.h"
#include "database/store_format.h"
#include "tests/support/temp_folder.h"

namespace kobuto::testing {

// The same table, the same records in the same stored order (or, with
// keyOrder, sorted by the table's key), in format 2. `file` is a format 3
// table file; anything else comes back as it is.
inline std::string AsFormat2(const std::string& file, bool keyOrder = false) {
  if (file.size() < kTableDataOffset) return file;
  StoreHeader h;
  std::memcpy(&h, file.data(), sizeof(h));
  if (h.version != kStoreFormatVersion) return file;
  std::string records = file.substr(kTableDataOffset);
  if (keyOrder) {
    for (int t = 0; t <= static_cast<int>(TableId::TakuNameList); ++t) {
      TableId table = static_cast<TableId>(t);
      if (std::strncmp(h.tableName, InfoOf(table).name, sizeof(h.tableName)) == 0) {
        SortRecords(table, records.data(), h.recordCount);
      }
    }
  }
  h.version = kStoreFormatVersionSingle;
  h.recordsCrc = static_cast<uint32_t>(XXH3_64bits(records.data(), records.size()));
  h.flags = 0;
  h.headerCrc = static_cast<uint32_t>(XXH3_64bits(&h, offsetof(StoreHeader, headerCrc)));
  return std::string(reinterpret_cast<const char*>(&h), sizeof(h)) + records;
}

// The format version a table file's header names (0 for a file too short).
inline uint32_t FormatVersionOf(const std::string& file) {
  if (file.size() < sizeof(StoreHeader)) return 0;
  uint32_t version = 0;
  std::memcpy(&version, file.data() + offsetof(StoreHeader, version), sizeof(version));
  return version;
}

// Rewrites every table file of folder in format 2.
inline void ConvertFolderToFormat2(const std::string& folder, bool keyOrder = false) {
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (e.path().extension() != ".wkd") continue;
    WriteBytes(e.path().string(), AsFormat2(ReadBytes(e.path().string()), keyOrder));
  }
}

}  // namespace kobuto::testing
