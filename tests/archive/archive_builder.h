// Builds archives byte by byte for the tests, including ones no packing
// call would make (unsafe names, wrong check values).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_layout.h"

namespace tamaki::testing {

struct BuiltEntry {
  std::string relative_name;
  std::string contents;
  bool store = false;         // method 1 instead of compressing
  bool wrong_check = false;   // a check value that does not match
  // The uncompressed size the directory claims, when it is not the
  // contents' size.
  std::optional<uint32_t> declared_size = std::nullopt;
};

std::string BuildArchive(const std::vector<BuiltEntry>& entries);

// Reads back what a packing call wrote.
struct ParsedArchive {
  ArchiveHeader header;
  std::vector<DirectoryRecord> records;
  std::vector<std::string> stored;
  std::string magic;
  size_t directory_size = 0;
};
ParsedArchive ParseArchive(const std::string& bytes);

}  // namespace tamaki::testing
