// libFuzzer target: the log read in pieces gives the lines of the log read
// from memory at once, wherever the pieces end. The first two bytes choose
// the piece size and the longest line; the rest is the log.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/score_log_reader.h"

namespace {

std::string g_path;

// The input as a file of its own, written again for every input and removed
// when the fuzzer ends.
const std::string& WriteLog(std::string_view bytes) {
  if (g_path.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "score-log-fuzz-XXXXXX").string();
    int fd = mkstemp(tmpl.data());
    if (fd < 0) std::abort();
    ::close(fd);
    g_path = tmpl;
    std::atexit([] { ::unlink(g_path.c_str()); });
  }
  std::ofstream out(g_path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) std::abort();
  return g_path;
}

std::vector<std::string> Lines(kobuto::ScoreLogReader& reader) {
  std::vector<std::string> out;
  std::string_view raw;
  while (reader.NextLine(raw)) out.push_back(reader.Decode(raw));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t chunk = 1 + data[0] % 64;
  const size_t maxLine = 1 + data[1] * 4;
  std::string_view log(reinterpret_cast<const char*>(data) + 2, size - 2);

  kobuto::ScoreLogReader whole(chunk, maxLine);
  whole.OpenBytes(log);
  std::vector<std::string> expected = Lines(whole);

  kobuto::ScoreLogReader pieces(chunk, maxLine);
  if (pieces.Open(WriteLog(log)) != 0) std::abort();
  if (Lines(pieces) != expected || pieces.isUtf8() != whole.isUtf8() ||
      pieces.sawText() != whole.sawText() || pieces.readError() != 0 ||
      pieces.position() != log.size()) {
    std::abort();
  }
  return 0;
}
