// Reads a score log line by line. The client writes cp932; a file that starts
// with a UTF-8 byte-order mark, or that is valid UTF-8 with non-ASCII bytes,
// is read as UTF-8. Lines end at CR LF, CR or LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kobuto {

class ScoreLogReader {
 public:
  ScoreLogReader() = default;
  ~ScoreLogReader();
  ScoreLogReader(const ScoreLogReader&) = delete;
  ScoreLogReader& operator=(const ScoreLogReader&) = delete;

  // Opens the file; 0 or an error number.
  int32_t Open(const std::string& path);
  // Reads from memory instead (tests, fuzzing); the bytes must outlive the reader.
  void OpenBytes(std::string_view bytes);

  // The next line's raw bytes (without its end), false at the end of the file.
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
  uint64_t size() const { return data_.size(); }
  uint64_t position() const { return pos_; }

 private:
  void DetectEncoding();
  void ReleaseReadPart();

  std::string_view data_;
  size_t pos_ = 0;
  int64_t lineNumber_ = 0;
  bool utf8_ = false;
  void* map_ = nullptr;
  size_t mapSize_ = 0;
  size_t released_ = 0;  // bytes at the start of the mapping already handed back
  std::string owned_;
};

}  // namespace kobuto
