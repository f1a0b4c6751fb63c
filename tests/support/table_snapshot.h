// Every table file of a folder with its bytes, to compare whole databases.
// Files an interrupted write left beside the tables are not tables.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "database/store_format.h"
#include "tests/support/temp_folder.h"

namespace kobuto::testing {

// The writer and commit locks stay in a user folder, as LevelDB's LOCK does;
// they are not what an interrupted write leaves behind.
inline bool IsStoreLockFile(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  return name == kWriterLockFile || name == kCommitLockFile;
}

inline std::map<std::string, std::string> TableSnapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (e.path().extension() != ".wkd") continue;
    files[e.path().filename().string()] = ReadBytes(e.path().string());
  }
  return files;
}

}  // namespace kobuto::testing
