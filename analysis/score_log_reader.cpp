#include "analysis/score_log_reader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/cp932.h"
#include "common/error_number.h"

namespace kobuto {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Valid UTF-8 that holds at least one non-ASCII byte: a cp932 file with
// Japanese text practically never passes this test.
bool LooksLikeUtf8(std::string_view data) {
  bool nonAscii = false;
  size_t i = 0;
  const size_t n = data.size();
  while (i < n) {
    unsigned char b = static_cast<unsigned char>(data[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    nonAscii = true;
    size_t before = i;
    char32_t c = NextUtf8Char(data, i);
    if (c == 0xFFFD && i == before + 1) return false;
  }
  return nonAscii;
}

}  // namespace

ScoreLogReader::~ScoreLogReader() {
  if (map_) munmap(map_, mapSize_);
}

int32_t ScoreLogReader::Open(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ErrorFromErrno(errno);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    return ErrorFromErrno(e);
  }
  size_t size = static_cast<size_t>(st.st_size);
  if (size > 0) {
    void* m = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (m != MAP_FAILED) {
      madvise(m, size, MADV_SEQUENTIAL);
      map_ = m;
      mapSize_ = size;
      data_ = std::string_view(static_cast<const char*>(m), size);
    } else {
      // Not mappable (a pipe, a special file system): read it instead.
      owned_.resize(size);
      size_t got = 0;
      while (got < size) {
        ssize_t r = ::read(fd, owned_.data() + got, size - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
      }
      owned_.resize(got);
      data_ = owned_;
    }
  }
  ::close(fd);
  DetectEncoding();
  return 0;
}

void ScoreLogReader::OpenBytes(std::string_view bytes) {
  data_ = bytes;
  DetectEncoding();
}

void ScoreLogReader::DetectEncoding() {
  pos_ = 0;
  lineNumber_ = 0;
  if (data_.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    utf8_ = true;
    pos_ = kUtf8Bom.size();
  } else {
    utf8_ = LooksLikeUtf8(data_);
  }
}

// A log is read once from start to end: the pages behind the current line
// are handed back as the reading goes, so that a large log never sits in
// memory as a whole.
void ScoreLogReader::ReleaseReadPart() {
  constexpr size_t kStep = size_t{8} << 20;
  if (!map_ || pos_ < released_ + 2 * kStep) return;
  size_t upTo = (pos_ - kStep) & ~(size_t{4095});
  if (upTo <= released_) return;
  madvise(static_cast<char*>(map_) + released_, upTo - released_, MADV_DONTNEED);
  released_ = upTo;
}

bool ScoreLogReader::NextLine(std::string_view& raw) {
  const size_t n = data_.size();
  if (pos_ >= n) return false;
  const char* start = data_.data() + pos_;
  const size_t rest = n - pos_;
  const char* lf = static_cast<const char*>(std::memchr(start, '\n', rest));
  size_t len = lf ? static_cast<size_t>(lf - start) : rest;
  // A CR ends the line too, alone or before LF.
  const char* cr = static_cast<const char*>(std::memchr(start, '\r', len));
  size_t next;
  if (cr) {
    len = static_cast<size_t>(cr - start);
    next = pos_ + len + 1;
    if (next < n && data_[next] == '\n') ++next;
  } else {
    next = lf ? pos_ + len + 1 : n;
  }
  raw = std::string_view(start, len);
  pos_ = next;
  ++lineNumber_;
  ReleaseReadPart();
  return true;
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
