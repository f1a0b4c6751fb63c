// Unpacking and listing: reads the header and the directory, then each
// entry's stored bytes in directory order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archive/archive_layout.h"
#include "archive/archive_status.h"
#include "archive/file_env.h"

namespace tamaki {

struct UnpackLimits {
  // Entries that would expand beyond this are refused as if memory had run
  // out (21): lets a caller bound what one untrusted archive may allocate.
  uint64_t max_entry_size = 0xFFFFFFFFu;
};

// Reads the directory of an archive. An archive whose header says 0 entries
// gives an empty directory.
Status ReadDirectory(FileEnv& env, const std::string& archive_path,
                     std::vector<DirectoryRecord>* records, uint64_t* data_offset);

// Unpacks every entry into dest_folder. An entry with an unsafe name (24)
// or a wrong check value (101) stops the call; a folder or file that cannot
// be written is passed over and its error becomes the result, while the
// entries after it are still written. Throws std::bad_alloc when memory
// runs out.
Status Unpack(FileEnv& env, const std::string& archive_path, const std::string& dest_folder,
              const UnpackLimits& limits = {});

}  // namespace tamaki
