#include <gtest/gtest.h>

#include <string>

#include "archive/codec.h"
#include "archive/codec_model.h"
#include "archive/range_coder.h"
#include "test_files.h"

namespace tamaki {
namespace {

using testing::RandomBytes;
using testing::Repetitive;
using testing::TextLike;

std::span<const uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

std::string Decode(const std::vector<uint8_t>& stream, size_t size, DecodeStatus* status) {
  std::string out(size, '\0');
  *status = DecodeBlock(stream, {reinterpret_cast<uint8_t*>(out.data()), out.size()});
  return out;
}

// The tokeniser as plainly as it can be written: every live slot of the
// ring, most recent first, no hash chains. The fast search must make the
// same choices.
std::vector<uint8_t> ReferenceEncode(const std::string& text) {
  const auto* d = reinterpret_cast<const uint8_t*>(text.data());
  const size_t size = text.size();
  struct Ring {
    int next = 0, filled = 0;
    uint32_t pos[64], len[64];
  };
  std::vector<Ring> rings(256);
  std::vector<uint8_t> out;
  RangeEncoder coder(&out);
  MainModel main;
  LengthModel lengths;
  auto code_main = [&](int s) {
    coder.Encode(main.Freq(s), main.Cum(s));
    main.Update(s);
  };
  auto code_length = [&](int s) {
    coder.Encode(lengths.Freq(s), lengths.Cum(s));
    lengths.Update(s);
  };
  size_t pos = 0, last = 0;
  while (pos < size) {
    size_t best = 0;
    int chosen = -1;
    if (pos > 0 && size - pos > 1) {
      Ring& r = rings[d[pos - 1]];
      for (int k = 1; k <= r.filled; ++k) {
        const int slot = (r.next - k + 64) % 64;
        size_t m = 0;
        while (m < size - pos && d[r.pos[slot] + m] == d[pos + m]) ++m;
        if (m > best) {
          best = m;
          chosen = slot;
        }
      }
    }
    uint32_t length = 1;
    if (best >= 2) {
      Ring& r = rings[d[pos - 1]];
      int symbol = (chosen - r.next + 64) % 64;
      if (best == r.len[chosen]) symbol += 64;
      code_main(symbol);
      if (symbol < 64) {
        const uint64_t v = best + 1;
        if (v < 256) {
          code_length(int(v));
        } else {
          const int bytes = v < 0x10000 ? 2 : v < 0x1000000 ? 3 : 4;
          code_length(4 - bytes);
          for (int i = bytes - 1; i >= 0; --i) code_length(int((v >> (8 * i)) & 0xFF));
        }
      }
      length = static_cast<uint32_t>(best);
    } else {
      code_main(128 + d[pos]);
    }
    pos += length;
    if (last < pos - 1) {
      Ring& r = rings[d[last]];
      r.pos[r.next] = static_cast<uint32_t>(last + 1);
      r.len[r.next] = length;
      r.filled = std::max(r.filled, r.next + 1);
      r.next = (r.next + 1) % 64;
      last = pos - 1;
    }
  }
  coder.Finish();
  return out;
}

struct Shape {
  const char* name;
  std::string (*make)(size_t, uint32_t);
};

const Shape kShapes[] = {
    {"random", RandomBytes},
    {"text", TextLike},
    {"repetitive", Repetitive},
    {"one byte value", [](size_t n, uint32_t seed) { return std::string(n, char('A' + seed % 26)); }},
    {"two byte values", [](size_t n, uint32_t seed) {
       std::string s = RandomBytes(n, seed);
       for (char& c : s) c = (c & 1) ? 'x' : 'y';
       return s;
     }},
};

// 0 and 1 byte blocks, the ring size, the stage thresholds of the models,
// the 1024-byte blocks of the coder, and sizes that take the models through
// several halvings.
const size_t kSizes[] = {0,   1,    2,    3,    4,    63,   64,   65,    255,   256,   257,
                         511, 512,  513,  1023, 1024, 1025, 2047, 4097,  16384, 32767, 32768,
                         32769, 65536, 65537, 200000};

TEST(CodecRoundTrip, EveryShapeAndSizeDecodesToItself) {
  for (const Shape& shape : kShapes) {
    for (size_t size : kSizes) {
      const std::string block = shape.make(size, static_cast<uint32_t>(size * 31 + 7));
      const std::vector<uint8_t> stream = EncodeBlock(AsBytes(block));
      DecodeStatus status;
      const std::string back = Decode(stream, block.size(), &status);
      EXPECT_EQ(status, DecodeStatus::kOk) << shape.name << " " << size;
      EXPECT_TRUE(back == block) << shape.name << " " << size;
    }
  }
}

TEST(CodecRoundTrip, FastSearchMakesTheReferenceChoices) {
  for (const Shape& shape : kShapes) {
    for (size_t size : {0, 1, 2, 3, 17, 300, 1000, 5000, 70000}) {
      const std::string block = shape.make(size, static_cast<uint32_t>(size + 99));
      EXPECT_EQ(EncodeBlock(AsBytes(block)), ReferenceEncode(block)) << shape.name << " " << size;
    }
  }
}

TEST(CodecRoundTrip, CompressesWhatRepeats) {
  // Not a format rule, but a codec that stopped finding matches would still
  // round-trip: this catches it.
  const std::string text = TextLike(100000, 1);
  EXPECT_LT(EncodeBlock(AsBytes(text)).size(), text.size() / 2);
  const std::string random = RandomBytes(100000, 2);
  EXPECT_LT(EncodeBlock(AsBytes(random)).size(), random.size() + random.size() / 50);
}

TEST(CodecDamage, DamagedStreamsStayInsideTheirBuffers) {
  // Truncated, bit-flipped and random streams: decoding may fail but only
  // ever writes the block it was given and always ends.
  const std::string block = TextLike(20000, 5) + Repetitive(20000, 6);
  const std::vector<uint8_t> stream = EncodeBlock(AsBytes(block));
  struct Case {
    const char* name;
    std::vector<uint8_t> stream;
    size_t size;
  };
  std::vector<Case> cases;
  for (size_t cut : {size_t(0), size_t(1), size_t(5), stream.size() / 2, stream.size() - 1})
    cases.push_back({"truncated", std::vector<uint8_t>(stream.begin(), stream.begin() + cut), block.size()});
  for (size_t at : {size_t(0), size_t(3), stream.size() / 3, stream.size() - 1}) {
    std::vector<uint8_t> flipped = stream;
    flipped[at] ^= 0x5A;
    cases.push_back({"flipped", flipped, block.size()});
  }
  for (uint32_t seed = 0; seed < 20; ++seed) {
    const std::string junk = RandomBytes(1 + seed * 37, seed);
    cases.push_back({"random", std::vector<uint8_t>(junk.begin(), junk.end()), 1000 + seed * 5000});
  }
  cases.push_back({"all 0xFF", std::vector<uint8_t>(64, 0xFF), 100000});
  cases.push_back({"all zero", std::vector<uint8_t>(64, 0x00), 100000});
  for (const Case& c : cases) {
    // Guard bytes on both sides catch a write outside the block.
    std::string out(c.size + 2, '\x5A');
    const DecodeStatus status =
        DecodeBlock(c.stream, {reinterpret_cast<uint8_t*>(out.data()) + 1, c.size});
    EXPECT_EQ(out.front(), '\x5A') << c.name;
    EXPECT_EQ(out.back(), '\x5A') << c.name;
    (void)status;
  }
}

TEST(CodecDamage, ReportsWhatEndedDecoding) {
  // A stream that runs dry long before the block is full stops instead of
  // decoding noise from zeros; a block longer than encoded stops at the
  // match that would run past it.
  const std::string block(1000, 'q');
  const std::vector<uint8_t> stream = EncodeBlock(AsBytes(block));
  DecodeStatus status;
  Decode(stream, 999, &status);
  EXPECT_EQ(status, DecodeStatus::kMatchPastEnd);
  const std::string text = TextLike(5000, 3);
  const std::vector<uint8_t> text_stream = EncodeBlock(AsBytes(text));
  std::string longer(100000, '\x77');
  status = DecodeBlock(text_stream, {reinterpret_cast<uint8_t*>(longer.data()), longer.size()});
  EXPECT_NE(status, DecodeStatus::kOk);
  EXPECT_EQ(longer.substr(0, text.size()), text);
  // Whatever the buffer held, the part never decoded is zero.
  const size_t end = longer.find_last_not_of('\0') + 1;
  EXPECT_LT(end, text.size() + 64);
}

}  // namespace
}  // namespace tamaki
