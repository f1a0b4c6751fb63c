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
  kStopped = 4,           // a streamed input could not be read or its
                          // output took no more bytes
};

// Decodes stream into out, whose size is the block's uncompressed size.
// On a damaged stream decoding stops and the rest of out is set to zero.
// Never reads outside stream or writes outside out.
DecodeStatus DecodeBlock(std::span<const uint8_t> stream, std::span<uint8_t> out);

// The stream of a streamed decode, taken in pieces.
class DecodeInput {
 public:
  virtual ~DecodeInput() = default;
  // Up to n next bytes into buffer; *got is 0 only at the end. False when
  // reading failed.
  virtual bool Read(uint8_t* buffer, size_t n, size_t* got) = 0;
};

// Where a streamed decode hands its block, front to back.
class DecodeOutput {
 public:
  virtual ~DecodeOutput() = default;
  // Takes the next bytes of the block. False stops decoding.
  virtual bool Write(std::span<const uint8_t> bytes) = 0;
  // Fills out with the bytes at pos of what Write has taken: a match may
  // reach back further than the decoder keeps in memory.
  virtual bool ReadBack(uint64_t pos, std::span<uint8_t> out) = 0;
};

// The decoder keeps at least this much of the newest output in memory, and
// never more than twice as much; older bytes are read back from the output.
inline constexpr size_t kDecodeWindow = size_t(4) << 20;

struct StreamDecodeResult {
  DecodeStatus status = DecodeStatus::kOk;
  uint64_t written = 0;  // bytes handed to the output, every one decoded
  // Decoding failed after it had used up the stream: what it read last was
  // made up of zeros, not sent. A sound stream never fails so.
  bool ran_dry = false;
};

// Decodes a block of `size` bytes from input to output. Memory does not
// grow with the size: the window (at least 1 byte; tests and fuzzing take
// small ones) bounds it. Unlike DecodeBlock it does not zero-fill the rest
// of a damaged block: what becomes of an entry that did not decode is the
// caller's choice. Throws std::bad_alloc when memory runs out.
StreamDecodeResult DecodeStream(DecodeInput& input, uint64_t size, DecodeOutput& output,
                                size_t window = kDecodeWindow);

}  // namespace tamaki
