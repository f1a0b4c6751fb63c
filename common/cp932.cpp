#include "common/cp932.h"

#include <iconv.h>

#include <array>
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
};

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

namespace {

// Writes c as UTF-8 at o and returns the position after it.
char* PutUtf8(char* o, char32_t c) {
  if (c < 0x80) {
    *o++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *o++ = static_cast<char>(0xC0 | (c >> 6));
    *o++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *o++ = static_cast<char>(0xE0 | (c >> 12));
    *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *o++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *o++ = static_cast<char>(0xF0 | (c >> 18));
    *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *o++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return o;
}

}  // namespace

std::string fromAnsi(std::string_view ansi, bool dropCutLead) {
  std::string out;
  fromAnsiInto(ansi, out, dropCutLead);
  return out;
}

void fromAnsiInto(std::string_view ansi, std::string& out, bool dropCutLead) {
  const Cp932Tables& t = Tables();
  // Each cp932 byte becomes at most three UTF-8 bytes.
  out.resize(ansi.size() * 3);
  char* o = out.data();
  const size_t n = ansi.size();
  for (size_t i = 0; i < n;) {
    unsigned char b = static_cast<unsigned char>(ansi[i]);
    if (b < 0x80) {
      *o++ = static_cast<char>(b);
      ++i;
      continue;
    }
    if (IsAnsiLeadByte(b)) {
      if (i + 1 >= n) {
        if (!dropCutLead) o = PutUtf8(o, kReplacement);
        break;
      }
      unsigned char trail = static_cast<unsigned char>(ansi[i + 1]);
      char32_t c = t.pairs[b << 8 | trail];
      if (c) {
        o = PutUtf8(o, c);
        i += 2;
      } else {
        // An invalid pair: the lead byte is bad, the next byte is read on its own.
        o = PutUtf8(o, kReplacement);
        ++i;
      }
      continue;
    }
    o = PutUtf8(o, t.single[b] ? t.single[b] : kReplacement);
    ++i;
  }
  out.resize(static_cast<size_t>(o - out.data()));
}

}  // namespace kobuto
