#include "analysis/log_line_feed.h"

#include "analysis/score_log_reader.h"
#include "common/cp932.h"

namespace kobuto {
namespace {

constexpr size_t kChunkLines = 4096;
constexpr size_t kChunksAhead = 4;

// Tile-detail lines ("[1東]...", "* 1G1m ...") and blank lines carry nothing
// the parser reads as text unless they stand where another line belongs;
// then the parser decodes them itself.
bool MayCarryText(std::string_view raw) {
  size_t i = 0;
  while (i < raw.size() && raw[i] == ' ') ++i;
  return i < raw.size() && raw[i] != '[' && raw[i] != '*';
}

}  // namespace

LogLineFeed::LogLineFeed(ScoreLogReader& reader) : reader_(reader) {
  toAnsi("");  // the conversion tables are built before the thread starts
  thread_ = std::thread([this] { Produce(); });
}

LogLineFeed::~LogLineFeed() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool LogLineFeed::Next(LogLineChunk& chunk) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!chunk.lines.empty()) {
    spare_.push_back(std::move(chunk));
    chunk = LogLineChunk();
    changed_.notify_all();
  }
  changed_.wait(lock, [this] { return !ready_.empty() || done_; });
  if (!ready_.empty()) {
    chunk = std::move(ready_.front());
    ready_.pop_front();
    changed_.notify_all();
    return true;
  }
  if (error_) std::rethrow_exception(error_);
  return false;
}

void LogLineFeed::Produce() {
  static const std::string resultHeading = toAnsi("試合結果");
  try {
    std::string_view raw;
    bool more = true;
    while (more) {
      LogLineChunk chunk;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return ready_.size() < kChunksAhead || stop_; });
        if (stop_) break;
        if (!spare_.empty()) {
          chunk = std::move(spare_.back());
          spare_.pop_back();
        }
      }
      if (chunk.lines.size() < kChunkLines) chunk.lines.resize(kChunkLines);
      chunk.count = 0;
      while (chunk.count < kChunkLines && (more = reader_.NextLine(raw))) {
        LogLine& line = chunk.lines[chunk.count++];
        line.raw = raw;
        line.number = reader_.lineNumber();
        line.header = raw.substr(0, 5) == "=====";
        line.end = raw.substr(0, 5) == "-----";
        line.resultHeading = reader_.Contains(raw, "試合結果", resultHeading);
        line.decoded = line.header || line.end || MayCarryText(raw);
        if (line.decoded) reader_.DecodeInto(raw, line.text);
      }
      if (chunk.count > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        ready_.push_back(std::move(chunk));
      }
      changed_.notify_all();
    }
  } catch (...) {
    std::lock_guard<std::mutex> lock(mutex_);
    error_ = std::current_exception();
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
  }
  changed_.notify_all();
}

}  // namespace kobuto
