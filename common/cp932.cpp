#include "common/cp932.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace kobuto {
namespace {

#include "common/cp932_table.inc"

constexpr char32_t kReplacement = 0xFFFD;

// Lookup tables laid out for the hot paths (parsing a log of a hundred
// megabytes), made once from the tables the program carries.
struct Cp932Tables {
  std::vector<uint16_t> bmp = std::vector<uint16_t>(0x10000, 0);  // U+0080..U+FFFF -> bytes
  // The decoded characters as UTF-8, ready to store: the bytes from the low
  // end, their count in the top byte; 0 where the pair or byte is invalid
  // (a single byte then decodes to U+FFFD). Pairs are indexed lead << 8 | trail.
  std::vector<uint32_t> pairsUtf8 = std::vector<uint32_t>(256 * 256, 0);
  std::array<uint32_t, 256> singleUtf8{};
};

uint32_t PackUtf8(char32_t c) {
  unsigned char b[4] = {};
  uint32_t n;
  if (c < 0x80) {
    b[0] = static_cast<unsigned char>(c);
    n = 1;
  } else if (c < 0x800) {
    b[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
    b[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    n = 2;
  } else {
    // cp932 decodes into the basic plane only.
    b[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
    b[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    b[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    n = 3;
  }
  return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | n << 24;
}

std::unique_ptr<Cp932Tables> BuildTables() {
  auto t = std::make_unique<Cp932Tables>();
  for (int b = 0; b < 256; ++b) {
    char32_t c = b < 0x80 ? static_cast<char32_t>(b) : kCp932Single[b - 0x80];
    t->singleUtf8[b] = PackUtf8(c ? c : kReplacement);
  }
  for (int i = 0; i < KCP932_LEAD_COUNT; ++i) {
    const int lead = i < 31 ? 0x81 + i : 0xE0 + (i - 31);
    for (int j = 0; j < KCP932_TRAIL_COUNT; ++j) {
      if (char32_t c = kCp932Double[i][j]) {
        t->pairsUtf8[lead << 8 | (KCP932_TRAIL_FIRST + j)] = PackUtf8(c);
      }
    }
  }
  for (const auto& entry : kCp932Encode) t->bmp[entry[0]] = entry[1];
  return t;
}

const Cp932Tables& Tables() {
  static const std::unique_ptr<Cp932Tables> tables = BuildTables();
  return *tables;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsValidUtf8(std::string_view s) {
  size_t pos = 0;
  while (pos < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[pos]);
    if (b < 0x80) {
      ++pos;
      continue;
    }
    size_t before = pos;
    char32_t c = NextUtf8Char(s, pos);
    if (c == kReplacement && pos == before + 1) return false;
  }
  return true;
}

size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  for (size_t pos = 0; pos < s.size(); ++n) NextUtf8Char(s, pos);
  return n;
}

std::string toAnsi(std::string_view utf8) {
  const Cp932Tables& t = Tables();
  // cp932 never needs more bytes than UTF-8 for the same text.
  std::string out(utf8.size(), '\0');
  char* o = out.data();
  size_t pos = 0;
  while (pos < utf8.size()) {
    unsigned char b = static_cast<unsigned char>(utf8[pos]);
    if (b < 0x80) {
      *o++ = static_cast<char>(b);
      ++pos;
      continue;
    }
    char32_t c = NextUtf8Char(utf8, pos);
    uint16_t bytes = c < 0x10000 ? t.bmp[c] : 0;
    if (bytes == 0) {
      *o++ = '?';
    } else if (bytes > 0xFF) {
      *o++ = static_cast<char>(bytes >> 8);
      *o++ = static_cast<char>(bytes & 0xFF);
    } else {
      *o++ = static_cast<char>(bytes);
    }
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}

std::string fromAnsi(std::string_view ansi, bool dropCutLead) {
  std::string out;
  fromAnsiInto(ansi, out, dropCutLead);
  return out;
}

void fromAnsiInto(std::string_view ansi, std::string& out, bool dropCutLead) {
  out.resize(ansi.size() * 3 + 1);
  out.resize(fromAnsiTo(ansi, out.data(), dropCutLead));
}

size_t fromAnsiTo(std::string_view ansi, char* out, bool dropCutLead) {
  const Cp932Tables& t = Tables();
  const uint32_t* pairs = t.pairsUtf8.data();
  const uint32_t* single = t.singleUtf8.data();
  static const uint32_t replacement = PackUtf8(kReplacement);
  const unsigned char* in = reinterpret_cast<const unsigned char*>(ansi.data());
  const size_t n = ansi.size();
  char* o = out;
  // Each character is stored as four bytes, of which its own count; the
  // caller's one byte of slack takes the excess of the last.
  auto put = [&o](uint32_t packed) {
    std::memcpy(o, &packed, sizeof(packed));
    o += packed >> 24;
  };
  for (size_t i = 0; i < n;) {
    unsigned char b = in[i];
    if (b < 0x80) {
      *o++ = static_cast<char>(b);
      ++i;
      continue;
    }
    if (IsAnsiLeadByte(b)) {
      if (i + 1 >= n) {
        if (!dropCutLead) put(replacement);
        break;
      }
      uint32_t packed = pairs[b << 8 | in[i + 1]];
      if (packed) {
        put(packed);
        i += 2;
      } else {
        // An invalid pair: the lead byte is bad, the next byte is read on its own.
        put(replacement);
        ++i;
      }
      continue;
    }
    put(single[b]);
    ++i;
  }
  return static_cast<size_t>(o - out);
}

}  // namespace kobuto
