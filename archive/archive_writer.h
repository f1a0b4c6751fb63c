// Packing: lists the source, reads and compresses each file, and writes the
// archive.
#pragma once

#include <string>

#include "archive/archive_status.h"
#include "archive/file_env.h"

namespace tamaki {

struct PackRequest {
  std::string source;
  std::string archive_path;
  bool subfolders = false;
  std::string time_stamp;  // 14 digits; empty takes the local time
};

// The archive is built in memory, written to a temporary file beside the
// destination and renamed over it only when complete, so that a failure at
// any step leaves the destination as it was. Throws std::bad_alloc when
// memory runs out (before anything is written).
Status Pack(FileEnv& env, const PackRequest& request);

}  // namespace tamaki
