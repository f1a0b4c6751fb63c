/*
 * Decodes and encodes single characters between cp932 bytes, UTF-8 and code points, using the
 * tables from cp932_table.inc. NextCp932Char and NextUtf8Char read, and each moves the caller's
 * position only when it succeeds. AppendCp932 writes by searching the encode table, then reads its
 * own output back with NextCp932Char. AppendUtf8 writes UTF-8.
 */
#include "archive/entry_name_code.h"

#include <algorithm>
#include <iterator>

namespace tamaki {
namespace {

#include "common/cp932_table.inc"

// The other high bytes stand for single-byte characters.
bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

char32_t DoubleChar(unsigned char lead, unsigned char trail) {
  // A trail byte outside the table's columns means no character, as does a table entry of 0.
  if (trail < KCP932_TRAIL_FIRST || trail >= KCP932_TRAIL_FIRST + KCP932_TRAIL_COUNT) return 0;
  // Rows run over the lead bytes without the gap between them: 0x81→0, 0x9F→30, 0xE0→31, 0xFC→59.
  const int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
  return kCp932Double[row][trail - KCP932_TRAIL_FIRST];
}

}  // namespace

bool NextCp932Char(std::string_view s, size_t& pos, char32_t* c) {
  const unsigned char b = static_cast<unsigned char>(s[pos]);
  if (b < 0x80) {
    *c = b;
    ++pos;
    return true;
  }
  if (IsLead(b)) {
    // A lead byte in the last position has no trail byte to pair with.
    if (pos + 1 >= s.size()) return false;
    const char32_t d = DoubleChar(b, static_cast<unsigned char>(s[pos + 1]));
    if (d == 0) return false;
    *c = d;
    pos += 2;
    return true;
  }
  // A 0 entry marks a high byte that has no single-byte character.
  if (kCp932Single[b - 0x80] == 0) return false;
  *c = kCp932Single[b - 0x80];
  ++pos;
  return true;
}

bool NextUtf8Char(std::string_view s, size_t& pos, char32_t* c) {
  const unsigned char b = static_cast<unsigned char>(s[pos]);
  size_t extra = 0;
  char32_t v = 0;
  char32_t least = 0;
  if (b < 0x80) {
    *c = b;
    ++pos;
    return true;
  } else if (b >= 0xC2 && b <= 0xDF) {
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
    extra = 1, v = b & 0x1F, least = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2, v = b & 0x0F, least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3, v = b & 0x07, least = 0x10000;
  } else {
    return false;
  }
  // There must be extra bytes after pos. For "\xC3" alone, size - pos is 1, which is not above 1,
  // so the read fails.
  if (s.size() - pos <= extra) return false;
  for (size_t i = 1; i <= extra; ++i) {
    const unsigned char t = static_cast<unsigned char>(s[pos + i]);
    if ((t & 0xC0) != 0x80) return false;
    v = v << 6 | (t & 0x3F);
  }
  // Refuses overlong forms (below least), values past U+10FFFF and surrogate halves. For example,
  // "C3 A9" gives (0x03 << 6) | 0x29 = 0xE9.
  if (v < least || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
  *c = v;
  pos += extra + 1;
  return true;
}

bool AppendCp932(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return true;
  }
  const auto* end = std::end(kCp932Encode);
  // lower_bound needs kCp932Encode sorted by the code point in its first column.
  const auto* it = std::lower_bound(std::begin(kCp932Encode), end, c,
                                    [](const unsigned short(&e)[2], char32_t v) { return e[0] < v; });
  if (it == end || (*it)[0] != c) return false;
  const unsigned short bytes = (*it)[1];
  std::string piece;
  // A value above 0xFF is a double-byte form, written lead byte first.
  if (bytes > 0xFF) piece += static_cast<char>(bytes >> 8);
  piece += static_cast<char>(bytes & 0xFF);
  // Only forms that read back as the same character.
  size_t pos = 0;
  char32_t back = 0;
  if (!NextCp932Char(piece, pos, &back) || back != c || pos != piece.size()) return false;
  out += piece;
  return true;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  char buf[4];
  int n;
  if (c < 0x800) {
    n = 2;
    buf[0] = static_cast<char>(0xC0 | (c >> 6));
  } else if (c < 0x10000) {
    n = 3;
    buf[0] = static_cast<char>(0xE0 | (c >> 12));
  } else {
    n = 4;
    buf[0] = static_cast<char>(0xF0 | (c >> 18));
  }
  // Each trailing byte carries six bits, highest first, so U+3042 gives E3 81 82.
  for (int i = 1; i < n; ++i) buf[i] = static_cast<char>(0x80 | ((c >> (6 * (n - 1 - i))) & 0x3F));
  out.append(buf, static_cast<size_t>(n));
}

}  // namespace tamaki
