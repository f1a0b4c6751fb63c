#include "common/error_number.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kobuto {
namespace {

// A failed write says what kind of failure it was; a read-only file system
// is a write failure, not a missing right.
TEST(ErrorFromErrno, MapsOsErrorsOntoTheRuntimeNumbers) {
  struct Case {
    int osError;
    int32_t number;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, nullptr},
      {ENOENT, err::kFileNotFound, "File not found"},
      {ENOTDIR, err::kPathNotFound, "Path not found"},
      {EACCES, err::kPermissionDenied, "Permission denied"},
      {EPERM, err::kPermissionDenied, "Permission denied"},
      {EROFS, err::kDeviceIo, "Device I/O error"},
      {ENOSPC, err::kDiskFull, "Disk full"},
      {EIO, err::kDeviceIo, "Device I/O error"},
      {EMFILE, err::kTooManyFiles, "Too many files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.osError);
    EXPECT_EQ(ErrorFromErrno(c.osError), c.number);
    if (c.text) {
      EXPECT_EQ(ErrorText(c.number), c.text);
    }
  }
}

}  // namespace
}  // namespace kobuto
