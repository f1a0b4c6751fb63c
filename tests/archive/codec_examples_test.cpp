// Known encoded streams: an archive made by any Tamaki must unpack with any
// other, so these bytes are fixed.
#include <gtest/gtest.h>

#include <string>

#include "archive/codec.h"

namespace tamaki {
namespace {

// Writes each byte as two lowercase digits, high nibble first, so an encoded stream can be
// compared with the strings in kExamples; for example, byte 0x9c gives "9c".
std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  for (uint8_t b : bytes) {
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
  }
  return s;
}

// Reverses Hex, reading two characters at a time. A trailing odd character is dropped, because the
// loop needs both i and i + 1 inside the string.
std::vector<uint8_t> Bytes(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Views the string's characters as bytes, so a test string can be handed to EncodeBlock as its
// input block.
std::span<const uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

struct Example {
  const char* name;
  std::string input;
  const char* stream;
};

// Each example is checked both ways. EncodeBlock must produce exactly this stream, and DecodeBlock
// must turn the stream back into exactly the input.
const Example kExamples[] = {
    {"empty", "", "80"},
    {"three literals", "abc", "96ce9657"},
    {"two literals and a match", "aaaaaa", "96cdf51013"},
    {"matches of stored length", "babbabab", "9778252f93766ec7"},
    // A run of n: two literals, then one match of n - 2 from position 1.
    {"length 254, one length symbol", std::string(256, 'a'), "96cdf55a25"},
    {"length 255, two-byte escape", std::string(257, 'a'), "96cdf50f0acdfe"},
    {"three-byte escape", std::string(70000, 'a'), "96cdf50ebefa0372"},
    {"four-byte escape", std::string(16777218, 'a'), "96cdf50e731bd90071"},
};

TEST(CodecExamples, EncodeToKnownStreams) {
  for (const Example& e : kExamples) {
    EXPECT_EQ(Hex(EncodeBlock(AsBytes(e.input))), e.stream) << e.name;
  }
}

TEST(CodecExamples, DecodeKnownStreams) {
  for (const Example& e : kExamples) {
    // The buffer starts as 0x55 ('U'), which no example input contains. A byte the decoder never
    // writes therefore makes the comparison fail.
    std::string out(e.input.size(), '\x55');
    EXPECT_EQ(DecodeBlock(Bytes(e.stream), {reinterpret_cast<uint8_t*>(out.data()), out.size()}),
              DecodeStatus::kOk)
        << e.name;
    EXPECT_TRUE(out == e.input) << e.name;
  }
}

// Encoding the same block twice must give identical bytes, so the first call cannot leave anything
// behind that changes the second.
TEST(CodecExamples, SameBlockEncodesToSameStream) {
  const std::string block = "babbabab abc aaaaaa babbabab";
  EXPECT_EQ(EncodeBlock(AsBytes(block)), EncodeBlock(AsBytes(block)));
}

}  // namespace
}  // namespace tamaki
