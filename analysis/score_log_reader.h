// Reads a score log line by line. The client writes cp932; a file that starts
// with a UTF-8 byte-order mark, or that is valid UTF-8 with non-ASCII bytes,
// is read as UTF-8. Lines end at CR LF, CR or LF.
//
// The client may rewrite its log at any moment, also while it is read: the
// file is read in pieces through the file system interface, never mapped, so
// that a log that shrinks or grows meanwhile cannot crash the run. What the
// file held at Open is read; a file found shorter stops the reading and is
// told by readError().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kobuto {

class FileSystem;

class ScoreLogReader {
 public:
  static constexpr size_t kChunkBytes = size_t{1} << 20;
  // A longer line is cut there and the rest of it skipped, so that a file
  // without line ends cannot take memory without bound. Log lines are short.
  static constexpr size_t kMaxLineBytes = size_t{1} << 20;

  explicit ScoreLogReader(size_t chunkBytes = kChunkBytes, size_t maxLineBytes = kMaxLineBytes);
  ScoreLogReader(const ScoreLogReader&) = delete;
  ScoreLogReader& operator=(const ScoreLogReader&) = delete;

  // Opens the file through the current file system; 0 or an error number.
  int32_t Open(const std::string& path);
  // Reads from memory instead (tests, fuzzing); the bytes must outlive the reader.
  void OpenBytes(std::string_view bytes);

  // The next line's raw bytes (without its end), valid until the next call;
  // false at the end of the file or when reading failed.
  bool NextLine(std::string_view& raw);
  // 1-based number of the line NextLine returned last.
  int64_t lineNumber() const { return lineNumber_; }

  // A raw line as UTF-8 text.
  std::string Decode(std::string_view raw) const;
  // The same into out, whose memory is reused line after line.
  void DecodeInto(std::string_view raw, std::string& out) const;
  // The same into memory the caller holds, with room for 3 * raw.size() + 1
  // bytes; returns the text's size.
  size_t DecodeTo(std::string_view raw, char* out) const;
  // True when the line holds `utf8` (a short text) as whole characters.
  bool Contains(std::string_view raw, std::string_view utf8Needle, std::string_view ansiNeedle) const;

  bool isUtf8() const { return utf8_; }
  // The log's size when it was opened.
  uint64_t size() const { return size_; }
  // Bytes of the log handed out as lines so far.
  uint64_t position() const { return consumed_ + begin_; }

  // 0, or the error that ended the reading early: 62 (input past end) when
  // the file became shorter than it was at Open.
  int32_t readError() const { return error_; }
  // True when the file is now shorter than at Open, or gone: what was read
  // may be a mix of two versions of the log.
  bool ShrankSinceOpen() const;
  // True once a line held anything but blanks.
  bool sawText() const { return sawText_; }

 private:
  int32_t DetectFileEncoding();
  void DetectEncoding(std::string_view data);
  // Reads the next piece of the file behind the bytes not yet handed out;
  // false at the end of the file or on a failure (then error_ is set).
  bool Refill();
  bool AtEnd() const { return !fs_ || next_ >= size_; }
  void Hand(std::string_view& raw, size_t length, size_t next);

  const size_t chunkBytes_;
  const size_t maxLineBytes_;
  FileSystem* fs_ = nullptr;  // null when reading from memory
  std::string path_;
  uint64_t size_ = 0;
  uint64_t next_ = 0;      // file offset of the next piece to read
  uint64_t consumed_ = 0;  // file offset of data_[0]
  const char* data_ = nullptr;  // the bytes held: data_[begin_ .. end_) not yet handed out
  size_t begin_ = 0;
  size_t end_ = 0;
  std::vector<char> buffer_;
  int64_t lineNumber_ = 0;
  bool utf8_ = false;
  bool skipping_ = false;  // the rest of a line that was too long
  bool sawText_ = false;
  int32_t error_ = 0;
};

}  // namespace kobuto
