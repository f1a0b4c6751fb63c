// Conversion between UTF-8 (every text in memory) and the Japanese Windows code
// page 932 (every text on disk and inside records).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kobuto {

// UTF-8 to cp932. A character that cp932 cannot hold (and invalid UTF-8)
// becomes "?".
std::string toAnsi(std::string_view utf8);

// cp932 to UTF-8. A byte that is not valid cp932 becomes U+FFFD. A lead byte
// at the very end of the input (a double-byte character cut off) also becomes
// U+FFFD, unless dropCutLead is set, which drops it.
std::string fromAnsi(std::string_view ansi, bool dropCutLead = false);
// The same into out, whose memory is reused (for decoding line after line).
void fromAnsiInto(std::string_view ansi, std::string& out, bool dropCutLead = false);
// The same into memory the caller holds: out must have room for
// 3 * ansi.size() + 1 bytes. Returns the number of bytes of the text.
size_t fromAnsiTo(std::string_view ansi, char* out, bool dropCutLead = false);

// True for the first byte of a cp932 double-byte character.
inline bool IsAnsiLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Number of Unicode characters of a UTF-8 text (invalid bytes count one each).
size_t Utf8Length(std::string_view utf8);

// Decodes the UTF-8 character at utf8[pos], advances pos past it. Invalid
// bytes give U+FFFD and advance by one.
inline char32_t NextUtf8Char(std::string_view s, size_t& pos) {
  unsigned char b = static_cast<unsigned char>(s[pos]);
  if (b < 0x80) {
    ++pos;
    return b;
  }
  int extra;
  char32_t c;
  char32_t min;
  if ((b & 0xE0) == 0xC0) {
    extra = 1, c = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2, c = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3, c = b & 0x07, min = 0x10000;
  } else {
    ++pos;
    return char32_t{0xFFFD};
  }
  if (pos + extra >= s.size()) {
    ++pos;
    return char32_t{0xFFFD};
  }
  for (int i = 1; i <= extra; ++i) {
    unsigned char t = static_cast<unsigned char>(s[pos + i]);
    if ((t & 0xC0) != 0x80) {
      ++pos;
      return char32_t{0xFFFD};
    }
    c = c << 6 | (t & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return char32_t{0xFFFD};
  }
  pos += extra + 1;
  return c;
}

// The index-th character (0-based) of a UTF-8 text, empty when there is none.
inline std::string_view Utf8CharAt(std::string_view s, size_t index) {
  size_t pos = 0;
  for (size_t i = 0; pos < s.size(); ++i) {
    size_t start = pos;
    NextUtf8Char(s, pos);
    if (i == index) return s.substr(start, pos - start);
  }
  return {};
}

// Appends the UTF-8 encoding of c.
void AppendUtf8(std::string& out, char32_t c);

// True when text is valid UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace kobuto
