// Reads a score log on a second thread: splits it into lines, marks the lines
// the parser recognises by their bytes alone and decodes every line that may
// carry text the parser reads (headers, player, hand, result lines; not the
// tile-detail lines), so that the parser's thread only interprets.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kobuto {

class ScoreLogReader;

struct LogLine {
  std::string_view raw;   // the line's bytes, without its end
  int64_t number = 0;     // 1-based
  bool header = false;    // starts with "====="
  bool end = false;       // starts with "-----"
  bool resultHeading = false;  // holds "試合結果"
  bool decoded = false;   // text holds the line as UTF-8
  std::string text;
};

struct LogLineChunk {
  std::vector<LogLine> lines;  // lines[0 .. count - 1] are valid
  size_t count = 0;
};

class LogLineFeed {
 public:
  explicit LogLineFeed(ScoreLogReader& reader);
  ~LogLineFeed();
  LogLineFeed(const LogLineFeed&) = delete;
  LogLineFeed& operator=(const LogLineFeed&) = delete;

  // Hands back the chunk the caller finished and gives the next one; false at
  // the end of the log. A failure of the reading thread is rethrown here.
  bool Next(LogLineChunk& chunk);

 private:
  void Produce();

  ScoreLogReader& reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<LogLineChunk> ready_;
  std::vector<LogLineChunk> spare_;
  bool done_ = false;
  bool stop_ = false;
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace kobuto
