// Writes one entry of an archive to its file, in pieces: memory does not
// grow with the entry's size, and the file appears under its name only
// when it is whole.
#pragma once

#include <cstdint>
#include <string>

#include "archive/archive_layout.h"
#include "archive/archive_status.h"
#include "archive/file_env.h"

namespace tamaki {

// Writes the entry whose stored bytes begin at `offset` of `archive` to
// `path`, whose folder must exist. The bytes go to a temporary file in that
// folder, renamed over `path` when complete; on any failure it is removed
// and `path` is left as it was. Results:
//  - OK;
//  - TAMAKI_READ_FAILED: the archive could not be read;
//  - TAMAKI_ENTRY_DAMAGED: the codec stream ran dry before the entry's size;
//  - a system error code: the file could not be created or written.
// A stream damaged before its end is written with the rest as zeros, as
// the format has always done: the check value is what tells that damage.
// Throws std::bad_alloc when memory runs out.
Status WriteEntry(FileEnv& env, ReadableFile& archive, uint64_t offset,
                  const DirectoryRecord& record, const std::string& path);

}  // namespace tamaki
