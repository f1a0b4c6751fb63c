#include "common/cp932.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kobuto {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Lookup tables built once from the platform's CP932 converter, so that the
// hot paths (parsing a log of a hundred megabytes) never call iconv.
struct Cp932Tables {
  std::array<char32_t, 256> single{};                 // 0 = not a single-byte character
  std::vector<char32_t> pairs = std::vector<char32_t>(256 * 256, 0);  // lead << 8 | trail
  std::unordered_map<char32_t, uint16_t> reverse;     // code point -> one or two bytes
  std::vector<uint16_t> bmp = std::vector<uint16_t>(0x10000, 0);  // the same for U+0080..U+FFFF
  // The decoded characters as UTF-8, ready to store: the bytes from the low
  // end, their count in the top byte; 0 where the pair or byte is invalid
  // (a single byte then decodes to U+FFFD).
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

char32_t DecodeWithIconv(iconv_t cd, const char* bytes, size_t n) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[2] = {bytes[0], n > 1 ? bytes[1] : '\0'};
  char* inp = in;
  size_t inLeft = n;
  char32_t out[4] = {};
  char* outp = reinterpret_cast<char*>(out);
  size_t outLeft = sizeof(out);
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return 0;
  if (sizeof(out) - outLeft != sizeof(char32_t)) return 0;  // expands to several characters
  return out[0];
}

uint16_t EncodeWithIconv(iconv_t cd, char32_t c) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char32_t in[1] = {c};
  char* inp = reinterpret_cast<char*>(in);
  size_t inLeft = sizeof(in);
  unsigned char out[8] = {};
  char* outp = reinterpret_cast<char*>(out);
  size_t outLeft = sizeof(out);
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return 0;
  size_t n = sizeof(out) - outLeft;
  if (n == 1) return out[0];
  if (n == 2) return static_cast<uint16_t>(out[0] << 8 | out[1]);
  return 0;
}

std::unique_ptr<Cp932Tables> BuildTables() {
  auto t = std::make_unique<Cp932Tables>();
  iconv_t dec = iconv_open("UTF-32LE", "CP932");
  iconv_t enc = iconv_open("CP932", "UTF-32LE");
  for (int b = 0; b < 0x80; ++b) t->single[b] = static_cast<char32_t>(b);
  for (int b = 0xA1; b <= 0xDF; ++b) t->single[b] = 0xFF61 + (b - 0xA1);  // half-width katakana
  if (dec != reinterpret_cast<iconv_t>(-1)) {
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsAnsiLeadByte(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (trail == 0x7F) continue;
        char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        t->pairs[lead << 8 | trail] = DecodeWithIconv(dec, bytes, 2);
      }
    }
  }
  for (int b = 0; b < 256; ++b) {
    if (t->single[b]) t->reverse.emplace(t->single[b], static_cast<uint16_t>(b));
  }
  // Several byte pairs can stand for one character (the NEC and IBM extensions);
  // the converter's own choice decides which one we write.
  for (int code = 0; code < 0x10000; ++code) {
    char32_t c = t->pairs[code];
    if (!c || t->reverse.count(c)) continue;
    uint16_t bytes = enc != reinterpret_cast<iconv_t>(-1) ? EncodeWithIconv(enc, c) : 0;
    t->reverse.emplace(c, bytes ? bytes : static_cast<uint16_t>(code));
  }
  for (const auto& [c, bytes] : t->reverse) {
    if (c >= 0x80 && c < 0x10000) t->bmp[c] = bytes;
  }
  for (int code = 0; code < 0x10000; ++code) {
    if (t->pairs[code] && t->pairs[code] < 0x10000) t->pairsUtf8[code] = PackUtf8(t->pairs[code]);
  }
  for (int b = 0; b < 256; ++b) t->singleUtf8[b] = PackUtf8(t->single[b] ? t->single[b] : kReplacement);
  if (dec != reinterpret_cast<iconv_t>(-1)) iconv_close(dec);
  if (enc != reinterpret_cast<iconv_t>(-1)) iconv_close(enc);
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
