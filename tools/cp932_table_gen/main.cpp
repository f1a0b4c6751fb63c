// cp932-table-gen: writes common/cp932_table.inc, the cp932 <-> Unicode tables
// the program carries, from the system's CP932 converter (iconv). Run once
// when the tables are to be made again; the program itself never needs iconv.
//
//   cp932-table-gen > common/cp932_table.inc
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kLeadCount = 60;      // 0x81..0x9F and 0xE0..0xFC
constexpr int kTrailFirst = 0x40;
constexpr int kTrailCount = 0xFC - 0x40 + 1;

int LeadByte(int index) { return index < 31 ? 0x81 + index : 0xE0 + (index - 31); }

// One character from bytes, or 0 when the converter refuses them or makes
// anything but exactly one character of them.
uint32_t Decode(iconv_t cd, const std::string& bytes) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string in = bytes;
  char* inp = in.data();
  size_t inLeft = in.size();
  uint32_t out[4] = {};
  char* outp = reinterpret_cast<char*>(out);
  size_t outLeft = sizeof(out);
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return 0;
  return sizeof(out) - outLeft == sizeof(uint32_t) ? out[0] : 0;
}

// The one or two bytes the converter writes for c, 0 when it writes none.
uint32_t Encode(iconv_t cd, uint32_t c) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  uint32_t in[1] = {c};
  char* inp = reinterpret_cast<char*>(in);
  size_t inLeft = sizeof(in);
  unsigned char out[8] = {};
  char* outp = reinterpret_cast<char*>(out);
  size_t outLeft = sizeof(out);
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return 0;
  size_t n = sizeof(out) - outLeft;
  if (n == 1) return out[0];
  if (n == 2) return uint32_t{out[0]} << 8 | out[1];
  return 0;
}

}  // namespace

int main() {
  iconv_t dec = iconv_open("UTF-32LE", "CP932");
  iconv_t enc = iconv_open("CP932", "UTF-32LE");
  if (dec == reinterpret_cast<iconv_t>(-1) || enc == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "cp932-table-gen: the system has no CP932 converter\n");
    return 1;
  }
  for (int b = 0; b < 0x80; ++b) {
    if (Decode(dec, std::string(1, static_cast<char>(b))) != static_cast<uint32_t>(b)) {
      std::fprintf(stderr, "cp932-table-gen: byte %02X is not ASCII in this converter\n", b);
      return 1;
    }
  }
  std::vector<uint32_t> single(128, 0);
  for (int b = 0x80; b <= 0xFF; ++b) {
    if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) continue;
    single[b - 0x80] = Decode(dec, std::string(1, static_cast<char>(b)));
  }
  std::vector<uint32_t> pairs(kLeadCount * kTrailCount, 0);
  std::map<uint32_t, bool> decoded;  // every character some bytes stand for
  for (uint32_t c : single) {
    if (c) decoded[c] = true;
  }
  for (int i = 0; i < kLeadCount; ++i) {
    for (int t = 0; t < kTrailCount; ++t) {
      std::string bytes{static_cast<char>(LeadByte(i)), static_cast<char>(kTrailFirst + t)};
      uint32_t c = Decode(dec, bytes);
      if (c > 0xFFFF) {
        std::fprintf(stderr, "cp932-table-gen: a pair decodes beyond the basic plane\n");
        return 1;
      }
      pairs[i * kTrailCount + t] = c;
      if (c) decoded[c] = true;
    }
  }
  // Writing follows the converter for every character it writes as one or
  // two bytes: of several pairs that stand for one character (the NEC and IBM
  // extensions) it picks the one Windows writes, and it also writes the few
  // characters that the JIS mapping has in place of Microsoft's (U+301C for
  // U+FF5E and the like).
  std::map<uint32_t, uint32_t> encode;
  for (uint32_t c = 0x80; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (uint32_t bytes = Encode(enc, c)) encode[c] = bytes;
  }
  for (const auto& [c, unused] : decoded) {
    if (!encode.count(c)) {
      std::fprintf(stderr, "cp932-table-gen: U+%04X decodes but does not encode\n", c);
      return 1;
    }
  }
  iconv_close(dec);
  iconv_close(enc);

  std::printf(
      "/* cp932 <-> Unicode, made by tools/cp932_table_gen from the system's CP932\n"
      "   converter. Plain C data without includes, shared by every part that reads or\n"
      "   writes cp932. Do not edit: run the generator again.\n"
      "\n"
      "   Bytes 0x00..0x7F are ASCII both ways. */\n"
      "#ifndef KCP932_TABLE_INC\n"
      "#define KCP932_TABLE_INC\n\n");
  std::printf(
      "/* Single bytes 0x80..0xFF (index byte - 0x80): the character, 0 where the byte\n"
      "   is not a character of its own (the lead bytes and the unused bytes). */\n"
      "static const unsigned short kCp932Single[128] = {\n");
  for (int i = 0; i < 128; ++i) {
    std::printf("%s0x%04X,%s", i % 8 == 0 ? "  " : " ", single[i], i % 8 == 7 ? "\n" : "");
  }
  std::printf("};\n\n");
  std::printf(
      "/* Double bytes: lead 0x81..0x9F and 0xE0..0xFC (index lead - 0x81, or lead - 0xE0\n"
      "   + 31), trail 0x40..0xFC (index trail - 0x40): the character, 0 where the pair\n"
      "   stands for none. */\n"
      "#define KCP932_LEAD_COUNT %d\n"
      "#define KCP932_TRAIL_FIRST 0x%02X\n"
      "#define KCP932_TRAIL_COUNT %d\n"
      "static const unsigned short kCp932Double[KCP932_LEAD_COUNT][KCP932_TRAIL_COUNT] = {\n",
      kLeadCount, kTrailFirst, kTrailCount);
  for (int i = 0; i < kLeadCount; ++i) {
    std::printf("  /* %02X */ {\n", LeadByte(i));
    for (int t = 0; t < kTrailCount; ++t) {
      std::printf("%s0x%04X,%s", t % 10 == 0 ? "    " : " ", pairs[i * kTrailCount + t],
                  t % 10 == 9 || t == kTrailCount - 1 ? "\n" : "");
    }
    std::printf("  },\n");
  }
  std::printf("};\n\n");
  std::printf(
      "/* Unicode U+0080 and above to cp932, sorted by character: {character, bytes},\n"
      "   bytes below 0x100 being one byte. Characters not listed have no cp932 form. */\n"
      "#define KCP932_ENCODE_COUNT %zu\n"
      "static const unsigned short kCp932Encode[KCP932_ENCODE_COUNT][2] = {\n",
      encode.size());
  int column = 0;
  for (const auto& [c, bytes] : encode) {
    std::printf("%s{0x%04X, 0x%04X},%s", column == 0 ? "  " : " ", c, bytes,
                column == 4 ? "\n" : "");
    column = (column + 1) % 5;
  }
  if (column != 0) std::printf("\n");
  std::printf("};\n\n#endif\n");
  return 0;
}
