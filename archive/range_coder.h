// Byte-oriented range coder with carry propagation and 15-bit
// probabilities. `half` is half the width of the current interval.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "archive/codec.h"

namespace tamaki {

// The interval is widened by a byte whenever half drops to this.
inline constexpr uint32_t kRangeBottom = 0x800000;

class RangeEncoder {
 public:
  explicit RangeEncoder(std::vector<uint8_t>* out) : out_(out) {}

  void Encode(uint32_t freq, uint32_t cum) {
    Normalize();
    const uint32_t r = half_ >> 14;
    const uint32_t low = low_ + cum * r;
    half_ = (freq * r) >> 1;
    if (low < low_) PropagateCarry();
    low_ = low;
  }

  // Emits what is needed to tell the final interval apart: the finish always
  // ends with exactly one byte after the last normalisation.
  void Finish() {
    Normalize();
    const uint32_t low = low_ + half_;
    if (low < low_) PropagateCarry();
    low_ = low;
    half_ >>= 1;
    Normalize();
    out_->push_back(static_cast<uint8_t>(low_ >> 24));
  }

 private:
  void Normalize() {
    while (half_ <= kRangeBottom) {
      out_->push_back(static_cast<uint8_t>(low_ >> 24));
      half_ <<= 8;
      low_ <<= 8;
    }
  }

  // The intervals nest, so a carry never runs past the first byte; the guard
  // only keeps a broken caller from touching memory before the output.
  void PropagateCarry() {
    for (size_t i = out_->size(); i-- > 0;) {
      if (++(*out_)[i] != 0) break;
    }
  }

  std::vector<uint8_t>* out_;
  uint32_t low_ = 0;
  uint32_t half_ = 0x80000000u;
};

class RangeDecoder {
 public:
  RangeDecoder(const uint8_t* data, size_t size) : p_(data), end_(data + size) {
    code_ = NextByte();
  }
  // Reads the stream from input in blocks.
  explicit RangeDecoder(DecodeInput* input) : input_(input), block_(kInputBlock) {
    code_ = NextByte();
  }

  // Normalises and returns the scaled target of the next symbol (below
  // 65536; below 32768 in a sound stream). Must be followed by Consume().
  uint32_t Target() {
    while (half_ <= kRangeBottom) {
      code_ = (code_ << 8) | NextByte();
      half_ <<= 8;
    }
    r_ = half_ >> 14;
    return (code_ / r_) & 0xFFFF;
  }

  void Consume(uint32_t freq, uint32_t cum) {
    code_ -= cum * r_;
    half_ = (freq * r_) >> 1;
  }

  // Bytes read beyond the end of the input. A sound stream never needs more
  // than three: the decoder runs four bytes ahead of the encoder and the
  // encoder's finish emits at least one.
  size_t Overrun() const { return overrun_; }
  // The input could not be read; everything after is taken as zeros.
  bool InputFailed() const { return failed_; }

 private:
  static constexpr size_t kInputBlock = 64 * 1024;

  uint32_t NextByte() {
    if (p_ < end_) return *p_++;
    return Refill();
  }

  uint32_t Refill() {
    if (input_ != nullptr && !failed_ && overrun_ == 0) {
      size_t got = 0;
      if (!input_->Read(block_.data(), block_.size(), &got)) {
        failed_ = true;
      } else if (got > 0) {
        p_ = block_.data();
        end_ = p_ + got;
        return *p_++;
      }
    }
    ++overrun_;
    return 0;
  }

  const uint8_t* p_ = nullptr;
  const uint8_t* end_ = nullptr;
  DecodeInput* input_ = nullptr;
  std::vector<uint8_t> block_;
  size_t overrun_ = 0;
  bool failed_ = false;
  uint32_t code_ = 0;
  uint32_t half_ = 0x80;
  uint32_t r_ = 0;
};

}  // namespace tamaki
