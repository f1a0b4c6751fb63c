#include "analysis/score_log_reader.h"

#include <algorithm>
#include <cstring>

#include "common/cp932.h"
#include "common/file_system.h"

namespace kobuto {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The bytes of the UTF-8 sequence a byte starts, 0 for a byte that starts none.
size_t Utf8SequenceLength(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

// Follows a log piece by piece to tell whether it is valid UTF-8 that holds at
// least one non-ASCII byte: a cp932 file with Japanese text practically never
// passes, and fails at its first Japanese character.
class Utf8Check {
 public:
  // Checks the piece; returns how many bytes at its end start a character
  // that goes on in the next piece (to be handed in again with it).
  size_t Feed(std::string_view data, bool last) {
    size_t i = 0;
    const size_t n = data.size();
    while (i < n && !invalid_) {
      unsigned char b = static_cast<unsigned char>(data[i]);
      if (b < 0x80) {
        ++i;
        continue;
      }
      size_t length = Utf8SequenceLength(b);
      if (!last && length > 0 && i + length > n) return n - i;
      nonAscii_ = true;
      size_t before = i;
      char32_t c = NextUtf8Char(data, i);
      if (c == 0xFFFD && i == before + 1) invalid_ = true;
    }
    return 0;
  }
  bool decided() const { return invalid_; }
  bool utf8() const { return !invalid_ && nonAscii_; }

 private:
  bool nonAscii_ = false;
  bool invalid_ = false;
};

bool IsBlankLine(std::string_view raw) {
  return raw.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

ScoreLogReader::ScoreLogReader(size_t chunkBytes, size_t maxLineBytes)
    : chunkBytes_(std::max<size_t>(chunkBytes, 1)), maxLineBytes_(std::max<size_t>(maxLineBytes, 1)) {}

int32_t ScoreLogReader::Open(const std::string& path) {
  fs_ = &CurrentFileSystem();
  path_ = path;
  if (int32_t rc = fs_->FileSize(path, &size_)) return rc;
  if (int32_t rc = DetectFileEncoding()) return rc;
  return 0;
}

void ScoreLogReader::OpenBytes(std::string_view bytes) {
  fs_ = nullptr;
  size_ = bytes.size();
  data_ = bytes.data();
  begin_ = 0;
  end_ = bytes.size();
  DetectEncoding(bytes);
}

void ScoreLogReader::DetectEncoding(std::string_view data) {
  lineNumber_ = 0;
  if (data.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    utf8_ = true;
    begin_ = kUtf8Bom.size();
  } else {
    Utf8Check check;
    check.Feed(data, true);
    utf8_ = check.utf8();
  }
}

// Reads from the start until the encoding is decided (for a cp932 log within
// the first piece), then starts the lines at the beginning again.
int32_t ScoreLogReader::DetectFileEncoding() {
  std::string piece(kUtf8Bom.size(), '\0');
  if (size_ >= piece.size()) {
    if (int32_t rc = fs_->ReadAt(path_, 0, piece.data(), piece.size())) return rc;
    if (piece == kUtf8Bom) {
      utf8_ = true;
      next_ = consumed_ = kUtf8Bom.size();
      return 0;
    }
  }
  Utf8Check check;
  size_t carried = 0;
  for (uint64_t offset = 0; offset < size_ && !check.decided();) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(chunkBytes_, size_ - offset));
    piece.erase(0, piece.size() - carried);
    piece.resize(carried + n);
    if (int32_t rc = fs_->ReadAt(path_, offset, piece.data() + carried, n)) return rc;
    offset += n;
    carried = check.Feed(piece, offset >= size_);
  }
  utf8_ = check.utf8();
  next_ = consumed_ = 0;
  return 0;
}

bool ScoreLogReader::ShrankSinceOpen() const {
  if (!fs_) return false;
  uint64_t now = 0;
  return fs_->FileSize(path_, &now) != 0 || now < size_;
}

bool ScoreLogReader::Refill() {
  if (!fs_ || error_ || next_ >= size_) return false;
  const size_t held = end_ - begin_;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(chunkBytes_, size_ - next_));
  // The bytes not yet handed out move to the front, then the buffer grows.
  if (held > 0) std::memmove(buffer_.data(), data_ + begin_, held);
  if (buffer_.size() < held + n) buffer_.resize(held + n);
  consumed_ += begin_;
  data_ = buffer_.data();
  begin_ = 0;
  end_ = held;
  // A file shorter than at Open reads short: error 62.
  if (int32_t rc = fs_->ReadAt(path_, next_, buffer_.data() + held, n)) {
    error_ = rc;
    return false;
  }
  next_ += n;
  end_ += n;
  return true;
}

void ScoreLogReader::Hand(std::string_view& raw, size_t length, size_t next) {
  raw = std::string_view(data_ + begin_, length);
  begin_ = next;
  ++lineNumber_;
  if (!sawText_ && !IsBlankLine(raw)) sawText_ = true;
}

bool ScoreLogReader::NextLine(std::string_view& raw) {
  while (!error_) {
    const char* start = data_ + begin_;
    const size_t held = end_ - begin_;
    const char* lf = held ? static_cast<const char*>(std::memchr(start, '\n', held)) : nullptr;
    size_t len = lf ? static_cast<size_t>(lf - start) : held;
    // A CR ends the line too, alone or before LF.
    const char* cr = len ? static_cast<const char*>(std::memchr(start, '\r', len)) : nullptr;
    size_t next = 0;
    bool found = true;
    if (cr) {
      len = static_cast<size_t>(cr - start);
      next = begin_ + len + 1;
      if (next == end_ && !AtEnd()) {
        found = false;  // whether an LF follows is in the next piece
      } else if (next < end_ && data_[next] == '\n') {
        ++next;
      }
    } else if (lf) {
      next = begin_ + len + 1;
    } else if (AtEnd()) {
      if (held == 0) return false;
      next = end_;
    } else {
      found = false;
    }
    if (found) {
      if (skipping_) {
        skipping_ = false;
        begin_ = next;
        continue;
      }
      Hand(raw, std::min(len, maxLineBytes_), next);
      return true;
    }
    // The line's bytes so far; a CR at the end stays for the next piece.
    const size_t content = cr ? len : held;
    if (skipping_) {
      begin_ += content;
    } else if (content >= maxLineBytes_) {
      skipping_ = true;
      Hand(raw, maxLineBytes_, begin_ + maxLineBytes_);
      return true;
    }
    if (!Refill() && !AtEnd()) return false;
  }
  return false;
}

std::string ScoreLogReader::Decode(std::string_view raw) const {
  std::string out;
  DecodeInto(raw, out);
  return out;
}

void ScoreLogReader::DecodeInto(std::string_view raw, std::string& out) const {
  out.resize(raw.size() * 3 + 1);
  out.resize(DecodeTo(raw, out.data()));
}

size_t ScoreLogReader::DecodeTo(std::string_view raw, char* out) const {
  if (!utf8_) return fromAnsiTo(raw, out);
  if (IsValidUtf8(raw)) {
    std::memcpy(out, raw.data(), raw.size());
    return raw.size();
  }
  // Keep the promise that text in memory is valid UTF-8.
  char* o = out;
  for (size_t i = 0; i < raw.size();) {
    size_t start = i;
    char32_t c = NextUtf8Char(raw, i);
    if (c == 0xFFFD && i == start + 1) {
      std::memcpy(o, "\xEF\xBF\xBD", 3);
      o += 3;
    } else {
      std::memcpy(o, raw.data() + start, i - start);
      o += i - start;
    }
  }
  return static_cast<size_t>(o - out);
}

bool ScoreLogReader::Contains(std::string_view raw, std::string_view utf8Needle,
                              std::string_view ansiNeedle) const {
  std::string_view needle = utf8_ ? utf8Needle : ansiNeedle;
  if (needle.empty()) return true;
  if (raw.size() < needle.size()) return false;
  // Lines are short: finding the needle's first byte and comparing beats memmem.
  const char* p = raw.data();
  const char* last = raw.data() + raw.size() - needle.size();
  bool found = false;
  while (p <= last) {
    p = static_cast<const char*>(std::memchr(p, needle[0], static_cast<size_t>(last - p) + 1));
    if (!p) break;
    if (std::memcmp(p + 1, needle.data() + 1, needle.size() - 1) == 0) {
      found = true;
      break;
    }
    ++p;
  }
  if (!found) return false;
  // A byte match may straddle two double-byte characters; only a match on
  // character boundaries counts.
  if (utf8_) return true;
  return Decode(raw).find(utf8Needle) != std::string::npos;
}

}  // namespace kobuto
