/*
 * Splits a score log into lines on a thread of its own and passes on, decoded and in chunks, only
 * the lines that a game's shape has the parser read. Produce fills a chunk with up to 4096
 * accepted lines and queues it in ready_, keeping at most four chunks waiting. Next runs on the
 * parser's thread: it returns the finished chunk to spare_ for reuse and takes the next one. Both
 * threads touch the shared queues and flags only under mutex_, and wake each other through
 * changed_.
 */
#include "analysis/log_line_feed.h"

#include <algorithm>

#include "analysis/score_log_reader.h"
#include "common/cp932.h"

namespace kobuto {
namespace {

constexpr size_t kChunkLines = 4096;
constexpr size_t kChunksAhead = 4;

// Only a line whose first visible byte is not ASCII can start with a wind.
bool MayBeHandLine(std::string_view raw) {
  size_t i = 0;
  while (i < raw.size() && raw[i] == ' ') ++i;
  // A line whose first non-blank byte is ASCII, such as a digit or a letter, is refused here
  // without being decoded.
  return i < raw.size() && static_cast<unsigned char>(raw[i]) >= 0x80;
}

// A wind, any character, then "局", after leading blanks.
bool IsHandLine(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  std::string_view first = Utf8CharAt(text, 0);
  if (first != "東" && first != "南" && first != "西" && first != "北") return false;
  // Characters are counted in the decoded UTF-8 text, so index 1 is the hand's number and index 2
  // must be 局, as in 東1局.
  return Utf8CharAt(text, 2) == "局";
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
  // Chunks still queued are handed out before the end or a stored failure is reported.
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

void LogLineFeed::Decode(LogLine& line, LogLineChunk& chunk) {
  // Leaves room for three decoded bytes per raw byte plus one. For example, a 100-byte line needs
  // 301 free bytes.
  const size_t room = line.raw.size() * 3 + 1;
  if (chunk.texts.size() - chunk.textsUsed < room) {
    // Growing the buffer may move the earlier texts, so their views can dangle. Only their
    // textStart and size are relied on until Produce rebuilds the views.
    chunk.texts.resize(std::max(chunk.texts.size() * 2, chunk.textsUsed + room));
  }
  char* at = chunk.texts.data() + chunk.textsUsed;
  size_t size = reader_.DecodeTo(line.raw, at);
  line.textStart = chunk.textsUsed;
  // Only the size counts until the chunk is full: the memory may still move.
  line.text = std::string_view(at, size);
}

bool LogLineFeed::Wanted(LogLine& line, LogLineChunk& chunk) {
  static const std::string resultHeading = toAnsi("試合結果");
  const std::string_view raw = line.raw;
  // Every line is checked for a header, so a header always ends skipping and restarts the shape at
  // 0.
  line.header = raw.substr(0, 5) == "=====";
  line.end = false;
  line.resultHeading = false;
  line.hand = false;
  if (line.header) {
    shape_ = 0;
  } else if (shape_ < 0) {
    // Outside a game, every line except a header is dropped.
    return false;
  } else if ((line.end = raw.substr(0, 5) == "-----")) {
    shape_ = -1;
  } else if ((line.resultHeading = reader_.Contains(raw, "試合結果", resultHeading))) {
    shape_ = 3;
    // The heading is handed on only as a marker, and its empty text takes no room in the chunk.
    line.text = {};  // its text is not read
    line.textStart = chunk.textsUsed;
    return true;
  } else if (shape_ == 0 || shape_ == 2) {
    shape_ = 1;
  } else if (shape_ == 1) {
    // This is a cheap byte test before decoding. The tile-detail lines among the hands end here.
    if (!MayBeHandLine(raw)) return false;
    Decode(line, chunk);
    // A refused line's bytes are not added to textsUsed, so the next decode overwrites them.
    if (!IsHandLine(line.text)) return false;
    line.hand = true;
    chunk.textsUsed += line.text.size();
    shape_ = 2;
    return true;
  } else if (shape_ >= 3 && shape_ <= 6) {
    ++shape_;
  } else {
    // Shape 7 drops every line after the four result lines until the end line.
    return false;
  }
  Decode(line, chunk);
  chunk.textsUsed += line.text.size();
  return true;
}

void LogLineFeed::Produce() {
  try {
    std::string_view raw;
    bool more = true;
    while (more) {
      LogLineChunk chunk;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        // Backpressure: the producer waits while four chunks are queued.
        changed_.wait(lock, [this] { return ready_.size() < kChunksAhead || stop_; });
        if (stop_) break;
        // A reused chunk keeps the capacity of its vectors.
        if (!spare_.empty()) {
          chunk = std::move(spare_.back());
          spare_.pop_back();
        }
      }
      if (chunk.lines.size() < kChunkLines) chunk.lines.resize(kChunkLines);
      chunk.count = 0;
      chunk.textsUsed = 0;
      // The count is tested first, so a full chunk never reads a line that would then be lost.
      while (chunk.count < kChunkLines && (more = reader_.NextLine(raw))) {
        LogLine& line = chunk.lines[chunk.count];
        line.raw = raw;
        line.number = reader_.lineNumber();
        if (Wanted(line, chunk)) ++chunk.count;
      }
      // The texts stay where they are from here on.
      for (size_t i = 0; i < chunk.count; ++i) {
        LogLine& line = chunk.lines[i];
        line.text = std::string_view(chunk.texts.data() + line.textStart, line.text.size());
      }
      // A chunk whose lines were all skipped is not queued.
      if (chunk.count > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        ready_.push_back(std::move(chunk));
      }
      changed_.notify_all();
    }
  } catch (...) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Next rethrows this only after every queued chunk has been handed out.
    error_ = std::current_exception();
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // done_ is set on every path, so Next never waits forever.
    done_ = true;
  }
  changed_.notify_all();
}

}  // namespace kobuto
