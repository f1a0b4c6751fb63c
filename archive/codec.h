// The block codec: a whole block of bytes in, a whole stream out, and back.
// Every block is coded with fresh models, rings and coder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tamaki {

// Blocks are whole files; their sizes are 32-bit in the archive.
inline constexpr uint64_t kMaxBlockSize = 0xFFFFFFFEu;

// Appends the encoded stream of block to *out (which should be empty: the
// carry of the range coder may reach back to its first byte). Throws
// std::bad_alloc when memory runs out.
void EncodeBlock(std::span<const uint8_t> block, std::vector<uint8_t>* out);
std::vector<uint8_t> EncodeBlock(std::span<const uint8_t> block);

enum class DecodeStatus {
  kOk = 0,
  kMatchPastEnd = 1,      // a match would run past the block size
  kSlotOutside = 2,       // a match names an empty slot
  kDamagedStream = 3,     // no symbol for the target, a zero length, or the
                          // input ran out long before the block was full
};

// Decodes stream into out, whose size is the block's uncompressed size.
// On a damaged stream decoding stops and the rest of out is set to zero.
// Never reads outside stream or writes outside out.
DecodeStatus DecodeBlock(std::span<const uint8_t> stream, std::span<uint8_t> out);

}  // namespace tamaki
