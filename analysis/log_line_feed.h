// Reads a score log on a second thread: splits it into lines, follows the
// shape of each game (header, player line, hands with their result lines,
// result block, end line) and hands on, decoded, only the lines the parser
// reads. The tile-detail lines that make up most of a log never reach the
// parser's thread, which only interprets.
//
// The feed follows the shape as a game without damage has it. When the parser
// drops a game it ignores everything up to the next header, which the feed
// always hands on, so the lines it skips are never lines the parser needs.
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
  std::string_view raw;   // the line's bytes, without its end; valid only while the feed reads it
  int64_t number = 0;     // 1-based
  bool header = false;    // starts with "====="
  bool end = false;       // starts with "-----"
  bool resultHeading = false;  // holds "試合結果"
  bool hand = false;      // a hand line: "東1局 ..." and the like
  std::string_view text;  // the line as UTF-8, held by the chunk
  size_t textStart = 0;   // where text starts in the chunk's memory
};

struct LogLineChunk {
  std::vector<LogLine> lines;  // lines[0 .. count - 1] are valid
  size_t count = 0;
  std::vector<char> texts;  // the decoded lines, one after the other
  size_t textsUsed = 0;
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
  // Whether the parser reads this line; the game's shape is followed in
  // shape_. A wanted line's text is decoded into the chunk.
  bool Wanted(LogLine& line, LogLineChunk& chunk);
  // Decodes the line into the chunk's memory after the texts before it.
  void Decode(LogLine& line, LogLineChunk& chunk);

  // -1 outside a game, 0 before the player line, 1 among the hands, 2 before
  // a hand's result line, 3 to 6 before the result block's lines, 7 after them.
  int shape_ = -1;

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
