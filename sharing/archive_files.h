// Packing a file for the log server and taking the one expected file out of
// a downloaded archive, through Tamaki's C API. Intermediate files live in a
// private temporary folder that goes away with its owner.
#pragma once

#include <cstdint>
#include <string>

namespace kobuto {

// Largest file taken out of a downloaded archive: a log, and an update
// file (one short line).
inline constexpr int64_t kMaxUnpackedBytes = int64_t{1} << 30;
inline constexpr uint64_t kMaxUpdateFileBytes = 4096;

// The refusal of an archive that holds something other than the expected file.
inline constexpr int32_t kArchiveRefused = -50;

// A new private folder inside parent (mode 0700), removed with everything in
// it when the object goes. ok() is false when it could not be made.
class StagingFolder {
 public:
  explicit StagingFolder(const std::string& parent);
  ~StagingFolder();
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  bool ok() const { return !path_.empty(); }
  int32_t error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int32_t error_ = 0;
};

// Packs the single file source into archive (FileListToCompress). Tamaki's
// result code.
int32_t PackSingleFile(const std::string& source, const std::string& archive);

// Unpacks archive into a private folder beside destination and moves its one
// file over destination only when it is whole. The archive must hold exactly
// one entry named expectedName of at most maxBytes; otherwise
// kArchiveRefused with message set, or Tamaki's TAMAKI_LIMIT_EXCEEDED, and
// nothing written. Other failures: Tamaki's result code, or a runtime error number.
// The file at destination stays as it was on every failure.
int32_t UnpackExpectedEntry(const std::string& archive, const std::string& expectedName,
                            uint64_t maxBytes, const std::string& destination,
                            std::string& message);

}  // namespace kobuto
