// One stretch of an archive file (the directory block or an entry's stored
// bytes), read in pieces rather than whole: its size comes from the
// archive and is not trusted to fit in memory.
#pragma once

#include <cstdint>

#include "archive/codec.h"
#include "archive/file_env.h"

namespace tamaki {

class StoredBytes : public DecodeInput {
 public:
  StoredBytes(ReadableFile& file, uint64_t offset, uint64_t size)
      : file_(file), offset_(offset), left_(size) {}

  // Fewer bytes than the stretch holds (the file ended early) is a failure.
  bool Read(uint8_t* buffer, size_t n, size_t* got) override;

  // The system error of a failed read, 0 when none.
  int32_t error() const { return error_; }

 private:
  ReadableFile& file_;
  uint64_t offset_;
  uint64_t left_;
  int32_t error_ = 0;
};

// Block size for reading and writing an entry in pieces.
inline constexpr size_t kPieceSize = 64 * 1024;

}  // namespace tamaki
