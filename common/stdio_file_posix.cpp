/*
 * Opens the stream with fopen, passing the UTF-8 path unchanged.
 */
#include "common/stdio_file.h"

namespace kobuto {

std::FILE* OpenStdioFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

}  // namespace kobuto
