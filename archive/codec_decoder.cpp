#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "archive/codec.h"
#include "archive/codec_model.h"
#include "archive/context_ring.h"
#include "archive/length_value.h"
#include "archive/range_coder.h"

namespace tamaki {
namespace {

// A sound stream is never read more than three bytes past its end (see
// RangeDecoder::Overrun); well past that, the rest would only be noise
// decoded from zeros.
constexpr size_t kMaxOverrun = 16;

class BlockDecoder {
 public:
  BlockDecoder(std::span<const uint8_t> stream, std::span<uint8_t> out)
      : coder_(stream.data(), stream.size()), out_(out.data()), size_(out.size()) {}

  DecodeStatus Run() {
    const DecodeStatus status = Tokens();
    // What was never decoded is zero, whatever the buffer held before (a
    // short match copy may also have run up to 15 bytes ahead).
    if (status != DecodeStatus::kOk) std::memset(out_ + len_, 0, size_ - len_);
    return status;
  }

 private:
  DecodeStatus Tokens() {
    size_t& len = len_;
    size_t last = 0;
    while (len < size_) {
      if (coder_.Overrun() > kMaxOverrun) return DecodeStatus::kDamagedStream;
      const int s = DecodeSymbol(main_);
      if (s < 0) return DecodeStatus::kDamagedStream;
      uint32_t length;
      if (s >= kLiteral) {
        out_[len] = static_cast<uint8_t>(s - kLiteral);
        length = 1;
      } else {
        const ContextRing& ring = rings_[out_[last]];
        const int slot = ring.SlotOf(s);
        if (!ring.Holds(slot)) return DecodeStatus::kSlotOutside;
        const uint32_t from = ring.position[slot];
        uint64_t n;
        if (s >= kMatchOfSlotLength) {
          n = ring.length[slot];
        } else if (!DecodeLength(&n)) {
          return DecodeStatus::kDamagedStream;
        }
        if (n > size_ - len) return DecodeStatus::kMatchPastEnd;
        if (n == 0) return DecodeStatus::kDamagedStream;
        Copy(from, len, static_cast<size_t>(n));
        length = static_cast<uint32_t>(n);
      }
      len += length;
      if (last < len - 1) {
        rings_[out_[last]].Register(static_cast<uint32_t>(last + 1), length);
        last = len - 1;
      }
    }
    return DecodeStatus::kOk;
  }

  template <typename Model>
  int DecodeSymbol(Model& model) {
    const int s = model.Find(coder_.Target());
    if (s < 0) return -1;
    coder_.Consume(model.Freq(s), model.Cum(s));
    model.Update(s);
    return s;
  }

  bool DecodeLength(uint64_t* length) {
    const int first = DecodeSymbol(length_model_);
    if (first < 0) return false;
    uint64_t v;
    if (first >= static_cast<int>(kSmallestDirectValue)) {
      v = static_cast<uint64_t>(first);
    } else {
      const int bytes = 4 - first;  // escapes 0, 1, 2 announce 4, 3, 2 bytes
      v = 0;
      for (int i = 0; i < bytes; ++i) {
        const int b = DecodeSymbol(length_model_);
        if (b < 0) return false;
        v = (v << 8) | static_cast<uint64_t>(b);
      }
    }
    // v is at least 1 in any stream that gets this far sound; 0 would be a
    // length of -1.
    if (v == 0) return false;
    *length = v - 1;
    return true;
  }

  // Byte by byte from the front: a source that overlaps the output repeats
  // the bytes just written.
  void Copy(size_t from, size_t to, size_t n) {
    uint8_t* dst = out_ + to;
    const uint8_t* src = out_ + from;
    const size_t distance = to - from;
    // Most matches are short and far enough back for one fixed 16-byte
    // move, which the compiler inlines; bytes past n are rewritten later.
    if (n <= 16 && distance >= 16 && size_ - to >= 16) {
      std::memcpy(dst, src, 16);
      return;
    }
    if (distance >= n) {
      std::memcpy(dst, src, n);
      return;
    }
    for (size_t i = 0; i < n; ++i) dst[i] = src[i];
  }

  RangeDecoder coder_;
  uint8_t* out_;
  size_t size_;
  size_t len_ = 0;  // bytes decoded
  MainModel main_;
  LengthModel length_model_;
  ContextRing rings_[kContexts];
};

}  // namespace

DecodeStatus DecodeBlock(std::span<const uint8_t> stream, std::span<uint8_t> out) {
  // The rings and models are too big for the stack of a small thread.
  auto decoder = std::make_unique<BlockDecoder>(stream, out);
  return decoder->Run();
}

}  // namespace tamaki
