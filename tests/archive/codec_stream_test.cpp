// The streamed decoder against the whole-block one: the same bytes and the
// same verdict, whatever the window and however the input arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "archive/codec.h"
#include "test_files.h"

namespace tamaki {
namespace {

using testing::RandomBytes;
using testing::Repetitive;
using testing::TextLike;

// Encodes the string's bytes as one block with EncodeBlock.
std::vector<uint8_t> Encoded(const std::string& s) {
  return EncodeBlock({reinterpret_cast<const uint8_t*>(s.data()), s.size()});
}

// Hands out the stream `piece` bytes at a time; fails after `fail_after`.
class PieceInput : public DecodeInput {
 public:
  // fail_after defaults to SIZE_MAX, so by default the input never fails.
  PieceInput(const std::vector<uint8_t>& stream, size_t piece, size_t fail_after = SIZE_MAX)
      : stream_(stream), piece_(piece), fail_after_(fail_after) {}
  // The check against fail_after_ comes before any copy. With piece 1000 and fail_after 5000, the
  // reads at positions 0 to 4000 succeed and the sixth read fails, after 5000 bytes. Past the end
  // of the stream, Read still returns true but reports 0 bytes; this is how a stream that runs dry
  // looks, as opposed to one that fails.
  bool Read(uint8_t* buffer, size_t n, size_t* got) override {
    if (pos_ >= fail_after_) return false;
    *got = std::min({n, piece_, stream_.size() - pos_});
    if (*got > 0) std::memcpy(buffer, stream_.data() + pos_, *got);
    pos_ += *got;
    return true;
  }

 private:
  // Only a reference is held, so the vector must outlive the PieceInput.
  const std::vector<uint8_t>& stream_;
  size_t piece_;
  size_t fail_after_;
  size_t pos_ = 0;
};

// Keeps what it is given; refuses more than `room` bytes.
class MemoryOutput : public DecodeOutput {
 public:
  explicit MemoryOutput(size_t room = SIZE_MAX) : room_(room) {}
  // Holds every byte the decoder has handed on; ReadBack serves only from this string.
  std::string bytes;
  // Counts bytes returned by ReadBack, so a test can see whether the decoder reached back into
  // output it had already handed on.
  size_t read_back = 0;
  // A piece that would pass room_ is refused whole and nothing of it is kept. For example, with
  // room 20000 and 19000 bytes held, a 1500-byte piece is rejected.
  bool Write(std::span<const uint8_t> piece) override {
    if (bytes.size() + piece.size() > room_) return false;
    bytes.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    return true;
  }
  // Only bytes already written can be read back; a request reaching past bytes.size() fails.
  bool ReadBack(uint64_t pos, std::span<uint8_t> out) override {
    if (pos + out.size() > bytes.size()) return false;
    std::memcpy(out.data(), bytes.data() + pos, out.size());
    read_back += out.size();
    return true;
  }

 private:
  size_t room_;
};

TEST(CodecStream, GivesTheBlockBackWhateverTheWindow) {
  struct Shape {
    const char* name;
    std::string block;
    bool reaches_back;  // has matches from beyond a window of 7 bytes
  } shapes[] = {
      {"text", TextLike(300000, 1), true},
      {"repetitive", Repetitive(300000, 2), true},
      {"random", RandomBytes(100000, 3), false},
      // Its one long match copies from just behind itself.
      {"one byte repeated", std::string(200000, 'r'), false},
      {"empty", "", false},
  };
  for (const Shape& shape : shapes) {
    const std::vector<uint8_t> stream = Encoded(shape.block);
    // Windows of 1 and 7 bytes are far shorter than most match distances, so matches must be
    // copied through ReadBack; kDecodeWindow is the library's own window size.
    for (size_t window : {size_t(1), size_t(7), size_t(1000), kDecodeWindow}) {
      // One-byte pieces make every input read cross a symbol boundary; 4096-byte pieces exercise
      // the usual path.
      for (size_t piece : {size_t(1), size_t(4096)}) {
        PieceInput in(stream, piece);
        MemoryOutput out;
        const StreamDecodeResult r = DecodeStream(in, shape.block.size(), out, window);
        const std::string tag = std::string(shape.name) + ", window " + std::to_string(window) +
                                ", piece " + std::to_string(piece);
        EXPECT_EQ(r.status, DecodeStatus::kOk) << tag;
        EXPECT_FALSE(r.ran_dry) << tag;
        EXPECT_EQ(r.written, shape.block.size()) << tag;
        EXPECT_TRUE(out.bytes == shape.block) << tag;
        // Small windows must reach back into what was handed on.
        if (window == 7 && shape.reaches_back) {
          EXPECT_GT(out.read_back, 0u) << tag;
        }
      }
    }
  }
}

// For each damaged or mismatched stream, DecodeBlock gives the expected status. DecodeStream, with
// window 64 and 100-byte pieces, must return the same status and write the same prefix.
TEST(CodecStream, DamagedStreamsEndAsTheWholeBlockDecoderEnds) {
  const std::string block = TextLike(20000, 5) + Repetitive(20000, 6);
  const std::vector<uint8_t> stream = Encoded(block);
  struct Case {
    std::string name;
    std::vector<uint8_t> stream;
    size_t size;
  };
  std::vector<Case> cases;
  for (size_t cut : {size_t(0), size_t(1), size_t(5), stream.size() / 2, stream.size() - 1})
    cases.push_back({"cut at " + std::to_string(cut),
                     std::vector<uint8_t>(stream.begin(), stream.begin() + cut), block.size()});
  for (size_t at : {size_t(3), stream.size() / 3, stream.size() - 1}) {
    std::vector<uint8_t> flipped = stream;
    flipped[at] ^= 0x5A;
    cases.push_back({"flipped at " + std::to_string(at), flipped, block.size()});
  }
  for (uint32_t seed = 0; seed < 10; ++seed) {
    const std::string junk = RandomBytes(1 + seed * 37, seed);
    cases.push_back({"random " + std::to_string(seed), std::vector<uint8_t>(junk.begin(), junk.end()),
                     1000 + seed * 5000});
  }
  // The stream is whole, but the declared block is 100 bytes longer than what was encoded.
  cases.push_back({"longer than encoded", stream, block.size() + 100});
  for (const Case& c : cases) {
    // Starts as 0x77 so that the check further down proves DecodeBlock zeroed every byte it did
    // not decode.
    std::vector<uint8_t> whole(c.size, 0x77);
    const DecodeStatus expected = DecodeBlock(c.stream, whole);
    PieceInput in(c.stream, 100);
    MemoryOutput out;
    const StreamDecodeResult r = DecodeStream(in, c.size, out, 64);
    EXPECT_EQ(r.status, expected) << c.name;
    // written must count exactly the bytes the output accepted.
    EXPECT_EQ(r.written, out.bytes.size()) << c.name;
    ASSERT_LE(out.bytes.size(), c.size) << c.name;
    // What the stream decoded is what the block decoder decoded; the block
    // decoder's rest is zeros.
    const std::string whole_text(whole.begin(), whole.end());
    EXPECT_TRUE(whole_text.compare(0, out.bytes.size(), out.bytes) == 0) << c.name;
    EXPECT_EQ(whole_text.find_first_not_of('\0', out.bytes.size()), std::string::npos) << c.name;
  }
}

// ran_dry must tell a stream that simply ended before the declared size from one that failed while
// it still had bytes.
TEST(CodecStream, TellsARunDryStreamFromOneDamagedBeforeItsEnd) {
  const std::string text = TextLike(5000, 7);
  const std::vector<uint8_t> text_stream = Encoded(text);
  const std::vector<uint8_t> run_stream = Encoded(std::string(1000, 'q'));
  const std::vector<uint8_t> empty_stream = Encoded("");
  std::vector<uint8_t> flipped = Encoded(TextLike(200000, 8));
  flipped[100] ^= 0xFF;
  struct Case {
    const char* name;
    const std::vector<uint8_t>& stream;
    uint64_t size;
    bool ran_dry;
  } cases[] = {
      {"empty stream, 2^30 declared", empty_stream, uint64_t(1) << 30, true},
      {"whole text, more declared", text_stream, text.size() + 1000, true},
      {"whole text, 0xFFFFFFFF declared", text_stream, 0xFFFFFFFFu, true},
      // The stream names a match past the declared end: sent, not made up.
      {"run of 1000, 999 declared", run_stream, 999, false},
      // Damage early in a long stream fails while it still has bytes.
      {"flipped early", flipped, 200000, false},
  };
  for (const Case& c : cases) {
    PieceInput in(c.stream, 4096);
    MemoryOutput out;
    const StreamDecodeResult r = DecodeStream(in, c.size, out);
    EXPECT_NE(r.status, DecodeStatus::kOk) << c.name;
    EXPECT_EQ(r.ran_dry, c.ran_dry) << c.name;
    // Even with 2^30 or 0xFFFFFFFF declared, less than 1 MiB may be written, so decoding must stop
    // soon after the input ends instead of filling the declared size.
    EXPECT_LT(r.written, uint64_t(1) << 20) << c.name;
  }
}

TEST(CodecStream, StopsWhenTheInputOrTheOutputFails) {
  const std::string block = TextLike(50000, 9);
  const std::vector<uint8_t> stream = Encoded(block);
  {
    // Decoding stops with kStopped after at most 5000 stream bytes, even though the stream and the
    // block are both whole.
    PieceInput in(stream, 1000, 5000);
    MemoryOutput out;
    EXPECT_EQ(DecodeStream(in, block.size(), out, 1000).status, DecodeStatus::kStopped);
  }
  {
    PieceInput in(stream, 1000);
    // The output takes 20000 of the 50000 bytes. The refusal must stop decoding, and whatever was
    // kept must still match the start of the block.
    MemoryOutput out(20000);
    const StreamDecodeResult r = DecodeStream(in, block.size(), out, 1000);
    EXPECT_EQ(r.status, DecodeStatus::kStopped);
    EXPECT_LE(r.written, 20000u);
    EXPECT_TRUE(block.compare(0, out.bytes.size(), out.bytes) == 0);
  }
}

}  // namespace
}  // namespace tamaki
