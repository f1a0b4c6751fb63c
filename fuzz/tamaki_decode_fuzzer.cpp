// Two properties of the codec on arbitrary bytes: decoding any stream stays
// inside its buffers and ends, and encoding then decoding gives the input
// back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "archive/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // As a stream: the first three bytes give the block size (up to 1 MiB).
  if (size >= 3) {
    const size_t block = (size_t(data[0]) | size_t(data[1]) << 8 | size_t(data[2]) << 16) & 0xFFFFF;
    std::vector<uint8_t> stream(data + 3, data + size);  // exact size: overreads are caught
    std::vector<uint8_t> out(block);
    tamaki::DecodeBlock(stream, out);
  }
  // As a block.
  const std::vector<uint8_t> encoded = tamaki::EncodeBlock({data, size});
  std::vector<uint8_t> decoded(size);
  if (tamaki::DecodeBlock(encoded, decoded) != tamaki::DecodeStatus::kOk) std::abort();
  if (size > 0 && std::memcmp(decoded.data(), data, size) != 0) std::abort();
  return 0;
}
