/*
 * Encodes a block as a sequence of tokens, each a literal byte or a match that names a ring slot,
 * coded with adaptive frequency models through a range coder. The tokenizer finds matches among
 * earlier token starts filed under the preceding byte. Each token is coded first and registered
 * afterwards, in the same order the decoder follows, so both sides keep identical rings and
 * models.
 */
#include <cstdint>

#include "archive/codec.h"
#include "archive/codec_model.h"
#include "archive/length_value.h"
#include "archive/range_coder.h"
#include "archive/tokenizer.h"

namespace tamaki {
namespace {

class BlockEncoder {
 public:
  BlockEncoder(std::span<const uint8_t> block, std::vector<uint8_t>* out)
      : data_(block.data()), size_(block.size()), coder_(out), tokens_(data_, size_) {}

  void Run() {
    size_t pos = 0;
    size_t last = 0;
    while (pos < size_) {
      Match m;
      // Matches are sought only after the first byte, when at least two bytes are left and some
      // history is filed under the previous byte; a match shorter than 2 is coded as a literal.
      if (pos > 0 && size_ - pos > 1 && tokens_.HasHistory(data_[pos - 1])) m = tokens_.FindMatch(pos);
      uint32_t length;
      if (m.length >= 2) {
        CodeMain(m.symbol);
        // Symbols from kMatchOfSlotLength up reuse the slot's stored length, so no length value
        // follows them.
        if (m.symbol < kMatchOfSlotLength) CodeLength(m.length);
        length = m.length;
      } else {
        CodeMain(kLiteral + data_[pos]);
        length = 1;
      }
      pos += length;
      // Every token but the first is filed under the byte before it.
      if (last < pos - 1) {
        tokens_.Register(data_[last], static_cast<uint32_t>(last + 1), length);
        last = pos - 1;
      }
    }
    coder_.Finish();
  }

 private:
  void CodeMain(int s) {
    coder_.Encode(main_.Freq(s), main_.Cum(s));
    main_.Update(s);
  }

  void CodeLengthSymbol(uint32_t s) {
    coder_.Encode(length_model_.Freq(s), length_model_.Cum(s));
    length_model_.Update(s);
  }

  void CodeLength(uint32_t length) {
    // The length is coded plus one, so a decoded 0 marks a damaged stream. For example, length 300
    // gives v 301 (0x012D): the two-byte escape, then 0x01 and 0x2D, most significant first.
    const uint32_t v = length + 1;
    if (v < 256) {
      CodeLengthSymbol(v);
      return;
    }
    int bytes;
    if (v < 0x10000) {
      CodeLengthSymbol(kEscapeTwoBytes);
      bytes = 2;
    } else if (v < 0x1000000) {
      CodeLengthSymbol(kEscapeThreeBytes);
      bytes = 3;
    } else {
      CodeLengthSymbol(kEscapeFourBytes);
      bytes = 4;
    }
    for (int i = bytes - 1; i >= 0; --i) CodeLengthSymbol((v >> (8 * i)) & 0xFF);
  }

  const uint8_t* data_;
  size_t size_;
  RangeEncoder coder_;
  Tokenizer tokens_;
  MainModel main_;
  LengthModel length_model_;
};

}  // namespace

void EncodeBlock(std::span<const uint8_t> block, std::vector<uint8_t>* out) {
  // Most text codes to well under half its size; reserving avoids regrowth.
  out->reserve(out->size() + block.size() / 2 + 16);
  BlockEncoder(block, out).Run();
}

std::vector<uint8_t> EncodeBlock(std::span<const uint8_t> block) {
  std::vector<uint8_t> out;
  EncodeBlock(block, &out);
  return out;
}

}  // namespace tamaki
