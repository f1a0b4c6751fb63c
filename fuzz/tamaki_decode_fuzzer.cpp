// Properties of the codec on arbitrary bytes: decoding any stream stays
// inside its buffers and ends; the streamed decoder, with a small window
// that makes matches reach back into what it handed on, decodes exactly
// what the whole-block decoder does; and encoding then decoding gives the
// input back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive/codec.h"

namespace {

class SpanInput : public tamaki::DecodeInput {
 public:
  explicit SpanInput(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool Read(uint8_t* buffer, size_t n, size_t* got) override {
    *got = std::min(n, bytes_.size() - pos_);
    if (*got > 0) std::memcpy(buffer, bytes_.data() + pos_, *got);  // an empty stream has no data()
    pos_ += *got;
    return true;
  }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t pos_ = 0;
};

class VectorOutput : public tamaki::DecodeOutput {
 public:
  std::vector<uint8_t> bytes;
  bool Write(std::span<const uint8_t> piece) override {
    bytes.insert(bytes.end(), piece.begin(), piece.end());
    return true;
  }
  bool ReadBack(uint64_t pos, std::span<uint8_t> out) override {
    if (pos > bytes.size() || out.size() > bytes.size() - pos) std::abort();
    std::memcpy(out.data(), bytes.data() + pos, out.size());
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // As a stream: the first three bytes give the block size (up to 1 MiB),
  // the fourth the streamed decoder's window.
  if (size >= 4) {
    const size_t block = (size_t(data[0]) | size_t(data[1]) << 8 | size_t(data[2]) << 16) & 0xFFFFF;
    const size_t window = 1 + size_t(data[3]) * 64;
    std::vector<uint8_t> stream(data + 4, data + size);  // exact size: overreads are caught
    std::vector<uint8_t> out(block);
    const tamaki::DecodeStatus status = tamaki::DecodeBlock(stream, out);
    SpanInput in(stream);
    VectorOutput streamed;
    const tamaki::StreamDecodeResult r = tamaki::DecodeStream(in, block, streamed, window);
    if (r.status != status || r.written != streamed.bytes.size() || r.written > block) std::abort();
    if (r.written > 0 && std::memcmp(streamed.bytes.data(), out.data(), r.written) != 0) std::abort();
    for (size_t i = r.written; i < block; ++i)
      if (out[i] != 0) std::abort();
  }
  // As a block.
  const std::vector<uint8_t> encoded = tamaki::EncodeBlock({data, size});
  std::vector<uint8_t> decoded(size);
  if (tamaki::DecodeBlock(encoded, decoded) != tamaki::DecodeStatus::kOk) std::abort();
  if (size > 0 && std::memcmp(decoded.data(), data, size) != 0) std::abort();
  return 0;
}
