// What kind of file a path names, and its first bytes, read without ever
// blocking on a special file (a FIFO, a device). file_probe_posix.cpp or
// file_probe_win32.cpp.
#pragma once

#include <cstdint>
#include <string>

namespace kobuto {

enum class FileKind { Regular, Folder, Special };

struct FileProbe {
  FileKind kind = FileKind::Regular;
  uint64_t size = 0;        // as the system tells it
  std::string head;         // the first bytes of a regular file
  int32_t readError = 0;    // an error number when reading the head failed
};

// 0 with *probe filled, or the error number when the path cannot be looked
// at or opened (53 for a missing file).
int32_t ProbeFile(const std::string& path, size_t headBytes, FileProbe* probe);

}  // namespace kobuto
