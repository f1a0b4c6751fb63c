// System error codes as the library reports them: Windows system error
// numbers on every platform, so that a caller's table of codes holds
// everywhere and no errno value collides with the library's own results.
#pragma once

#include <cstdint>

namespace tamaki {

inline constexpr int32_t kErrorFileNotFound = 2;
inline constexpr int32_t kErrorPathNotFound = 3;
inline constexpr int32_t kErrorAccessDenied = 5;
inline constexpr int32_t kErrorNotEnoughMemory = 8;
inline constexpr int32_t kErrorGeneralFailure = 31;
inline constexpr int32_t kErrorHandleEof = 38;
inline constexpr int32_t kErrorInvalidParameter = 87;
inline constexpr int32_t kErrorDiskFull = 112;
inline constexpr int32_t kErrorFilenameTooLong = 206;
inline constexpr int32_t kErrorFileTooLarge = 223;
inline constexpr int32_t kErrorNoUnicodeTranslation = 1113;

// Translates an errno value; 0 stays 0.
int32_t SystemErrorFromErrno(int err);

}  // namespace tamaki
