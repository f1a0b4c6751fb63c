// Every table file of a folder with its bytes, to compare whole databases.
// Files an interrupted write left beside the tables are not tables.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "database/record_keys.h"
#include "database/record_store.h"
#include "database/store_format.h"
#include "tests/support/temp_folder.h"

namespace kobuto::testing {

// The writer and commit locks stay in a user folder, as LevelDB's LOCK does;
// they are not what an interrupted write leaves behind.
inline bool IsStoreLockFile(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  return name == kWriterLockFile || name == kCommitLockFile;
}

// Every file of folder but the lock files, with its bytes: what an access
// may have changed.
inline std::map<std::string, std::string> AllFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (IsStoreLockFile(e.path())) continue;
    files[e.path().filename().string()] = ReadBytes(e.path().string());
  }
  return files;
}

// The names whose bytes differ between two sets of files ("" when equal),
// so that a failure names the files instead of printing them.
inline std::string Differing(const std::map<std::string, std::string>& a,
                             const std::map<std::string, std::string>& b) {
  std::string names;
  auto add = [&](const std::string& name) { names += (names.empty() ? "" : ", ") + name; };
  for (const auto& [name, bytes] : a) {
    auto it = b.find(name);
    if (it == b.end()) {
      add(name + " (only left)");
    } else if (it->second != bytes) {
      add(name + (bytes.size() < 40 ? " (" + bytes + " / " + it->second.substr(0, 40) + ")" : ""));
    }
  }
  for (const auto& [name, bytes] : b) {
    if (!a.count(name)) add(name + " (only right)");
  }
  return names;
}

inline std::map<std::string, std::string> TableSnapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (e.path().extension() != ".wkd") continue;
    files[e.path().filename().string()] = ReadBytes(e.path().string());
  }
  return files;
}

// What every stored table holds, as the program reads it: the records of
// each of the nine tables in key order (equal keys in the order they were
// added; the master lists as stored), by file name, whatever the segments
// the store keeps them in. A table that cannot be read shows its error.
inline std::map<std::string, std::string> TableContents(const std::string& folder) {
  std::map<std::string, std::string> tables;
  for (int t = 0; t <= static_cast<int>(TableId::TakuNameList); ++t) {
    TableId table = static_cast<TableId>(t);
    int32_t count = 0;
    int32_t rc = StoreExist(table, folder, &count);
    std::string bytes(static_cast<size_t>(count) * InfoOf(table).recordSize, '\0');
    if (rc == 0) rc = StoreGet(table, folder, count, bytes.data());
    if (rc == 0) SortRecords(table, bytes.data(), static_cast<size_t>(count));
    tables[InfoOf(table).fileName] = rc == 0 ? bytes : "error " + std::to_string(rc);
  }
  return tables;
}

}  // namespace kobuto::testing
