#include "app/log_tail.h"

#include <algorithm>
#include <vector>

#include "common/file_system.h"

namespace kobuto {
namespace {

bool StartsWith(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// A game's header and end line start in the line's first column; the result
// heading inside a game ("  ---- 試合結果 ----") is indented.
constexpr std::string_view kHeader = "=====";
constexpr std::string_view kEndLine = "-----";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// More than a game of the client's log, with its tile details.
constexpr uint64_t kFirstLook = 64 * 1024;

}  // namespace

LogTail ClassifyLogTail(std::string_view bytes, bool atFileStart, bool* decided) {
  *decided = true;
  if (atFileStart && StartsWith(bytes, kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  // The writer is in the middle of a line: whatever it is, more follows.
  const size_t lastBreak = bytes.find_last_of("\r\n");
  const size_t lastLine = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  if (!IsBlank(bytes.substr(lastLine))) return LogTail::GameInProgress;
  // Lines from the end; each ends at CR LF, CR or LF.
  size_t end = bytes.size();
  while (end > 0) {
    size_t start = bytes.find_last_of("\r\n", end - 1);
    const bool first = start == std::string_view::npos;
    start = first ? 0 : start + 1;
    if (first && !atFileStart) break;
    std::string_view line = bytes.substr(start, end - start);
    if (!IsBlank(line)) {
      if (StartsWith(line, kEndLine)) return LogTail::WholeGame;
      if (StartsWith(line, kHeader)) return LogTail::GameInProgress;
    }
    if (first) break;
    end = start - 1;
  }
  *decided = atFileStart;
  return LogTail::NoGame;
}

LogTail ReadLogTail(const std::string& path) {
  FileSystem& fs = CurrentFileSystem();
  uint64_t size = 0;
  if (fs.FileSize(path, &size) != 0) return LogTail::NoGame;
  std::vector<char> buffer;
  for (uint64_t look = kFirstLook;; look *= 4) {
    const uint64_t n = std::min(look, size);
    buffer.resize(static_cast<size_t>(n));
    // A log that shrank meanwhile is looked at again once it settles.
    if (fs.ReadAt(path, size - n, buffer.data(), buffer.size()) != 0) return LogTail::GameInProgress;
    bool decided = false;
    LogTail tail = ClassifyLogTail(std::string_view(buffer.data(), buffer.size()), n == size, &decided);
    if (decided) return tail;
  }
}

}  // namespace kobuto
