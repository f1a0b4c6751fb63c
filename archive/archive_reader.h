// Unpacking and listing: reads the header and the directory, then each
// entry's stored bytes in directory order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_layout.h"
#include "archive/archive_status.h"
#include "archive/file_env.h"

namespace tamaki {

// What one untrusted archive may make an unpacking call write; a directory
// beyond them is refused with TAMAKI_LIMIT_EXCEEDED before anything is
// written. Each limit is inclusive.
struct UnpackLimits {
  uint64_t max_entry_size = TAMAKI_DEFAULT_MAX_ENTRY_SIZE;
  uint64_t max_total_size = TAMAKI_DEFAULT_MAX_TOTAL_SIZE;
  uint64_t max_entries = TAMAKI_DEFAULT_MAX_ENTRIES;
};

// Reads the directory of an archive. An archive whose header says 0 entries
// gives an empty directory; one that says more than limits.max_entries is
// refused. Memory follows the records the directory block really holds,
// not the count its header claims.
Status ReadDirectory(FileEnv& env, const std::string& archive_path,
                     std::vector<DirectoryRecord>* records, uint64_t* data_offset,
                     const UnpackLimits& limits = {});

// Unpacks every entry into dest_folder. An entry with an unsafe name (24),
// a wrong check value (101) or a stream that runs dry (26) stops the call;
// a folder or file that cannot be written is passed over and its error
// becomes the result, while the entries after it are still written. An
// entry's file appears only when it is whole. Throws std::bad_alloc when
// memory runs out.
Status Unpack(FileEnv& env, const std::string& archive_path, const std::string& dest_folder,
              const UnpackLimits& limits = {});

}  // namespace tamaki
