/*
 * Opens the stream with _wfopen, converting both path and mode from UTF-8 to UTF-16 first.
 */
#include <cwchar>

#include "common/stdio_file.h"
#include "common/wide_text.h"

namespace kobuto {

std::FILE* OpenStdioFile(const std::string& path, const char* mode) {
  return _wfopen(WideOf(path).c_str(), WideOf(mode).c_str());
}

}  // namespace kobuto
