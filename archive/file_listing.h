// Turns a packing source (one file, or a folder path whose last
// component is a wildcard pattern) into the list of paths to pack.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/file_env.h"

namespace tamaki {

struct FileList {
  std::string base;                // folder of the source, ending in '/'
  std::vector<std::string> paths;  // base + name, in listing order
};

// The source as an absolute path with "." and ".." resolved by name
// (links are not followed), like the Windows full-path expansion.
std::string FullPath(FileEnv& env, std::string_view source);

// '*' matches any run of bytes, '?' one byte; a trailing ".*" also matches a
// name without an extension, so "*.*" matches every name, as on Windows.
// Bytes compare exactly.
bool MatchWildcard(std::string_view pattern, std::string_view name);

// Returns 0 or the system error of the top-level search (kErrorFileNotFound
// when nothing matched there). With subfolders, every matching folder but
// "." and ".." is listed recursively with the same pattern, in place of the
// folder itself; subfolders that cannot be read or match nothing are
// passed over. Without subfolders, matching folders are listed like files
// (they fail to read later and are left out). Matches come in name order.
// An empty source lists nothing and succeeds.
int32_t ListFiles(FileEnv& env, std::string_view source, bool subfolders, FileList* list);

}  // namespace tamaki
