// Error numbers: the classic runtime numbers users see in the error box,
// "File not found (53)", "Permission denied (70)", and their texts.
#pragma once

#include <cstdint>
#include <system_error>
#include <string>

namespace kobuto {

// A Boolean is -1 (true) or 0 (false) throughout the program, also in records and settings.
constexpr int32_t kTrue = -1;
constexpr int32_t kFalse = 0;
inline int32_t ToBool(bool b) { return b ? kTrue : kFalse; }

namespace err {
constexpr int32_t kOk = 0;
constexpr int32_t kInvalidCall = 5;         // Invalid procedure call or argument
constexpr int32_t kOverflow = 6;
constexpr int32_t kOutOfMemory = 7;
constexpr int32_t kSubscriptOutOfRange = 9;
constexpr int32_t kDivisionByZero = 11;
constexpr int32_t kTypeMismatch = 13;
constexpr int32_t kInternal = 51;
constexpr int32_t kBadFileName = 52;
constexpr int32_t kFileNotFound = 53;
constexpr int32_t kBadFileMode = 54;
constexpr int32_t kFileAlreadyOpen = 55;
constexpr int32_t kDeviceIo = 57;
constexpr int32_t kFileAlreadyExists = 58;
constexpr int32_t kBadRecordLength = 59;
constexpr int32_t kDiskFull = 61;
constexpr int32_t kInputPastEnd = 62;
constexpr int32_t kTooManyFiles = 67;
constexpr int32_t kDeviceUnavailable = 68;
constexpr int32_t kPermissionDenied = 70;
constexpr int32_t kDiskNotReady = 71;
constexpr int32_t kRenameAcrossDrives = 74;
constexpr int32_t kPathFileAccess = 75;
constexpr int32_t kPathNotFound = 76;
// A database file that is damaged or is not a table of this program.
constexpr int32_t kDatabaseDamaged = 3049;
}  // namespace err

// The standard description of an error number; numbers without one get the
// runtime's generic "Application-defined or object-defined error".
std::string ErrorText(int32_t number);

// Maps an OS error (errno) onto the runtime's numbers.
int32_t ErrorFromErrno(int osError);

// The same for a Windows system error number (GetLastError), so that a
// failure reads the same on both systems.
int32_t ErrorFromSystemError(uint32_t windowsError);

// The number of a standard library error: errno values of the generic
// category, the system's own numbers of the system category.
int32_t ErrorFromErrorCode(const std::error_code& ec);
// The system's own error number (errno on POSIX systems, GetLastError on
// Windows): error_number_posix.cpp or error_number_win32.cpp.
int32_t ErrorFromNativeError(int nativeError);

}  // namespace kobuto
