/*
 * Reads an archive stretch in pieces, keeping the offset and the bytes left across calls; after
 * one failure, every later read fails.
 */
#include "archive/stored_bytes.h"

#include <algorithm>

#include "archive/system_error.h"

namespace tamaki {

bool StoredBytes::Read(uint8_t* buffer, size_t n, size_t* got) {
  *got = 0;
  if (error_ != 0) return false;
  // Past the end of the stretch, a read succeeds with zero bytes.
  n = static_cast<size_t>(std::min<uint64_t>(n, left_));
  if (n == 0) return true;
  if (const int32_t err = file_.ReadAt(offset_, n, buffer, got)) {
    error_ = err;
    return false;
  }
  if (*got != n) {
    error_ = kErrorHandleEof;
    return false;
  }
  offset_ += n;
  left_ -= n;
  return true;
}

}  // namespace tamaki
