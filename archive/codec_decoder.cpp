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
constexpr size_t kSoundOverrun = 3;

// Copies n bytes to dst from `distance` bytes before it, where the two
// overlap: the bytes repeat with that period. Whole periods already written
// can be copied at once, so the copies grow instead of going byte by byte.
void CopyRepeating(uint8_t* dst, size_t distance, size_t n) {
  size_t done = 0;
  while (done < n) {
    const size_t back = (done + distance) / distance * distance;
    const size_t k = std::min(n - done, back);
    std::memcpy(dst + done, dst + done - back, k);
    done += k;
  }
}

// The block in the caller's memory, whole.
class WholeOutput {
 public:
  explicit WholeOutput(std::span<uint8_t> out) : out_(out.data()), size_(out.size()) {}

  uint8_t At(uint64_t pos) const { return out_[pos]; }
  bool Put(uint64_t pos, uint8_t b) {
    out_[pos] = b;
    return true;
  }

  // As if byte by byte from the front: a source that overlaps the output
  // repeats the bytes just written.
  bool Copy(uint64_t from, uint64_t to, uint64_t n) {
    uint8_t* dst = out_ + to;
    const uint8_t* src = out_ + from;
    const size_t distance = to - from;
    // Most matches are short and far enough back for one fixed 16-byte
    // move, which the compiler inlines; bytes past n are rewritten later.
    if (n <= 16 && distance >= 16 && size_ - to >= 16) {
      std::memcpy(dst, src, 16);
      return true;
    }
    if (distance >= n) {
      std::memcpy(dst, src, n);
      return true;
    }
    CopyRepeating(dst, distance, n);
    return true;
  }

  // What was never decoded is zero, whatever the buffer held before (a
  // short match copy may also have run up to 15 bytes ahead).
  void ZeroFrom(uint64_t len) { std::memset(out_ + len, 0, size_ - len); }

 private:
  uint8_t* out_;
  size_t size_;
};

// The block handed on in pieces. The newest `window` bytes at least stay in
// memory; a match that reaches further back reads its source from what was
// handed on.
class WindowOutput {
 public:
  WindowOutput(DecodeOutput& out, uint64_t size, size_t window)
      : out_(out),
        window_(std::max<size_t>(window, 1)),
        capacity_(static_cast<size_t>(std::min<uint64_t>(size, 2 * uint64_t(window_)))) {}

  // pos is always the last byte decoded, which the window holds.
  uint8_t At(uint64_t pos) const { return buffer_[static_cast<size_t>(pos - base_)]; }

  bool Put(uint64_t, uint8_t b) {
    if (fill_ == buffer_.size() && !MakeRoom()) return false;
    buffer_[fill_++] = b;
    return true;
  }

  bool Copy(uint64_t from, uint64_t, uint64_t n) {
    while (n > 0) {
      if (fill_ == buffer_.size() && !MakeRoom()) return false;
      size_t chunk = static_cast<size_t>(std::min<uint64_t>(n, buffer_.size() - fill_));
      uint8_t* dst = buffer_.data() + fill_;
      if (from >= base_) {
        const uint8_t* src = buffer_.data() + (from - base_);
        const uint64_t distance = base_ + fill_ - from;
        if (distance >= chunk) {
          std::memcpy(dst, src, chunk);
        } else {
          CopyRepeating(dst, static_cast<size_t>(distance), chunk);
        }
      } else {
        // Everything below base_ has been handed on whole.
        chunk = static_cast<size_t>(std::min<uint64_t>(chunk, base_ - from));
        if (!out_.ReadBack(from, {dst, chunk})) return false;
      }
      from += chunk;
      fill_ += chunk;
      n -= chunk;
    }
    return true;
  }

  // Hands on what the window still holds.
  bool Flush() {
    if (fill_ > 0 && !out_.Write({buffer_.data(), fill_})) return false;
    base_ += fill_;
    fill_ = 0;
    return true;
  }

  uint64_t written() const { return base_; }

 private:
  // Grows the buffer up to its capacity, then hands on all but the newest
  // window_ bytes.
  bool MakeRoom() {
    if (buffer_.size() < capacity_) {
      buffer_.resize(std::min(capacity_, std::max<size_t>(buffer_.size() * 2, 64 * 1024)));
      return true;
    }
    if (capacity_ < 2 * window_) return false;  // a block this small never fills it
    const size_t drop = fill_ - window_;
    if (!out_.Write({buffer_.data(), drop})) return false;
    std::memmove(buffer_.data(), buffer_.data() + drop, window_);
    base_ += drop;
    fill_ = window_;
    return true;
  }

  DecodeOutput& out_;
  size_t window_;
  size_t capacity_;
  std::vector<uint8_t> buffer_;
  uint64_t base_ = 0;  // block position of buffer_[0]
  size_t fill_ = 0;
};

template <typename Output>
class BlockDecoder {
 public:
  template <typename... Input>
  BlockDecoder(Output& out, uint64_t size, Input... input)
      : coder_(input...), out_(out), size_(size) {}

  DecodeStatus Run() {
    const DecodeStatus status = Tokens();
    // Failing once the stream is used up means the decoder was already
    // decoding made-up zeros: the stream ran dry before the block was full.
    // Only a match that runs past the block may still have been named by
    // the last bytes sent, since the decoder reads up to three bytes ahead
    // of what a sound stream holds.
    ran_dry_ = status != DecodeStatus::kOk &&
               (coder_.Overrun() > kSoundOverrun ||
                (coder_.Overrun() > 0 && status != DecodeStatus::kMatchPastEnd));
    return status;
  }

  uint64_t decoded() const { return len_; }
  bool ran_dry() const { return ran_dry_; }

 private:
  DecodeStatus Tokens() {
    uint64_t& len = len_;
    uint64_t last = 0;
    while (len < size_) {
      if (coder_.InputFailed()) return DecodeStatus::kStopped;
      if (coder_.Overrun() > kMaxOverrun) return DecodeStatus::kDamagedStream;
      const int s = DecodeSymbol(main_);
      if (s < 0) return DecodeStatus::kDamagedStream;
      // The byte before the token: a long match may push it out of a
      // window before the token is registered under it.
      const uint8_t context = len > 0 ? out_.At(last) : 0;
      uint32_t length;
      if (s >= kLiteral) {
        if (!out_.Put(len, static_cast<uint8_t>(s - kLiteral))) return DecodeStatus::kStopped;
        length = 1;
      } else {
        // Nothing is registered before the second token.
        if (len == 0) return DecodeStatus::kSlotOutside;
        const ContextRing& ring = rings_[context];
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
        if (!out_.Copy(from, len, n)) return DecodeStatus::kStopped;
        length = static_cast<uint32_t>(n);
      }
      len += length;
      if (last < len - 1) {
        rings_[context].Register(static_cast<uint32_t>(last + 1), length);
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

  RangeDecoder coder_;
  Output& out_;
  uint64_t size_;
  uint64_t len_ = 0;  // bytes decoded
  bool ran_dry_ = false;
  MainModel main_;
  LengthModel length_model_;
  ContextRing rings_[kContexts];
};

}  // namespace

DecodeStatus DecodeBlock(std::span<const uint8_t> stream, std::span<uint8_t> out) {
  WholeOutput output(out);
  // The rings and models are too big for the stack of a small thread.
  auto decoder = std::make_unique<BlockDecoder<WholeOutput>>(output, out.size(), stream.data(),
                                                             stream.size());
  const DecodeStatus status = decoder->Run();
  if (status != DecodeStatus::kOk) output.ZeroFrom(decoder->decoded());
  return status;
}

StreamDecodeResult DecodeStream(DecodeInput& input, uint64_t size, DecodeOutput& output,
                                size_t window_size) {
  WindowOutput window(output, size, window_size);
  auto decoder = std::make_unique<BlockDecoder<WindowOutput>>(window, size, &input);
  StreamDecodeResult result;
  result.status = decoder->Run();
  result.ran_dry = decoder->ran_dry();
  // What was decoded before a failure is handed on too: the caller may
  // keep it.
  if (result.status != DecodeStatus::kStopped && !window.Flush()) result.status = DecodeStatus::kStopped;
  result.written = window.written();
  return result;
}

}  // namespace tamaki
