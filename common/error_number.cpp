/*
 * Maps error numbers to their standard texts and translates OS failures onto the same runtime
 * numbers, whether they come as errno values, Windows system codes or std::error_code.
 * ErrorFromErrorCode takes the errno mapping for the generic category and otherwise passes the
 * value to ErrorFromNativeError, which each system defines. Codes without a case of their own
 * become 75, Path/File access error.
 */
#include "common/error_number.h"

#include <cerrno>
#include <map>

namespace kobuto {

std::string ErrorText(int32_t number) {
  // Built once, on the first call.
  static const std::map<int32_t, const char*> kTexts = {
      {3, "Return without GoSub"},
      {5, "Invalid procedure call or argument"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {9, "Subscript out of range"},
      {10, "This array is fixed or temporarily locked"},
      {11, "Division by zero"},
      {13, "Type mismatch"},
      {14, "Out of string space"},
      {16, "Expression too complex"},
      {17, "Can't perform requested operation"},
      {18, "User interrupt occurred"},
      {20, "Resume without error"},
      {28, "Out of stack space"},
      {35, "Sub or Function not defined"},
      {47, "Too many DLL application clients"},
      {48, "Error in loading DLL"},
      {49, "Bad DLL calling convention"},
      {51, "Internal error"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {54, "Bad file mode"},
      {55, "File already open"},
      {57, "Device I/O error"},
      {58, "File already exists"},
      {59, "Bad record length"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {63, "Bad record number"},
      {67, "Too many files"},
      {68, "Device unavailable"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {74, "Can't rename with different drive"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      {91, "Object variable or With block variable not set"},
      {92, "For loop not initialized"},
      {93, "Invalid pattern string"},
      {94, "Invalid use of Null"},
      {3049, "The database file is damaged or is not a file of this program"},
  };
  auto it = kTexts.find(number);
  // A number that is not listed, such as 1 or 1000, gets the generic text rather than an empty
  // one.
  return it != kTexts.end() ? it->second : "Application-defined or object-defined error";
}

int32_t ErrorFromErrno(int osError) {
  switch (osError) {
    // 0 stays 0, so a call that did not fail maps to success.
    case 0: return err::kOk;
    case ENOENT: return err::kFileNotFound;
    case ENOTDIR: return err::kPathNotFound;
    // Both a missing right and an operation not permitted read as 70, Permission denied.
    case EACCES:
    case EPERM: return err::kPermissionDenied;
    // Nothing can be written there: a failed write, not a missing right.
    case EROFS: return err::kDeviceIo;
    case ENOSPC:
#ifdef EDQUOT
    // Some systems lack EDQUOT; where it exists, a full quota reads like a full disk, 61.
    case EDQUOT:
#endif
      return err::kDiskFull;
    case EEXIST: return err::kFileAlreadyExists;
    case EMFILE:
    case ENFILE: return err::kTooManyFiles;
    case EIO: return err::kDeviceIo;
    // A name that is too long is a bad name (52), not a missing path.
    case ENAMETOOLONG: return err::kBadFileName;
    case ENOMEM: return err::kOutOfMemory;
    case EXDEV: return err::kRenameAcrossDrives;
    case ENXIO:
    case ENODEV: return err::kDeviceUnavailable;
    case EINVAL: return err::kInvalidCall;
    case EOVERFLOW:
    case ERANGE: return err::kOverflow;
    // Every other errno, ELOOP for example, reads as 75.
    default: return err::kPathFileAccess;
  }
}

int32_t ErrorFromSystemError(uint32_t windowsError) {
  switch (windowsError) {
    case 0: return err::kOk;
    case 2: return err::kFileNotFound;         // ERROR_FILE_NOT_FOUND
    case 3: return err::kPathNotFound;         // ERROR_PATH_NOT_FOUND
    case 4: return err::kTooManyFiles;         // ERROR_TOO_MANY_OPEN_FILES
    case 5:                                    // ERROR_ACCESS_DENIED
    // A sharing or lock violation reads as 70, like a denied access.
    case 32:                                   // ERROR_SHARING_VIOLATION
    case 33: return err::kPermissionDenied;    // ERROR_LOCK_VIOLATION
    case 8:                                    // ERROR_NOT_ENOUGH_MEMORY
    case 14: return err::kOutOfMemory;         // ERROR_OUTOFMEMORY
    case 15:                                   // ERROR_INVALID_DRIVE
    case 21: return err::kDiskNotReady;        // ERROR_NOT_READY
    case 17: return err::kRenameAcrossDrives;  // ERROR_NOT_SAME_DEVICE
    // Nothing can be written there: a failed write, not a missing right.
    case 19:                                   // ERROR_WRITE_PROTECT
    case 23:                                   // ERROR_CRC
    case 1117: return err::kDeviceIo;          // ERROR_IO_DEVICE
    // End of file reported by the system reads as 62, Input past end of file.
    case 38: return err::kInputPastEnd;        // ERROR_HANDLE_EOF
    case 39:                                   // ERROR_HANDLE_DISK_FULL
    case 112: return err::kDiskFull;           // ERROR_DISK_FULL
    case 80:                                   // ERROR_FILE_EXISTS
    case 183: return err::kFileAlreadyExists;  // ERROR_ALREADY_EXISTS
    case 87: return err::kInvalidCall;         // ERROR_INVALID_PARAMETER
    case 123:                                  // ERROR_INVALID_NAME
    case 206: return err::kBadFileName;        // ERROR_FILENAME_EXCED_RANGE
    // A name that cannot be translated to Unicode is also a bad file name.
    case 1113: return err::kBadFileName;       // ERROR_NO_UNICODE_TRANSLATION
    // Any code not listed reads as 75, as on POSIX.
    default: return err::kPathFileAccess;
  }
}

int32_t ErrorFromErrorCode(const std::error_code& ec) {
  // An empty error_code means success, whatever its category.
  if (!ec) return err::kOk;
  if (ec.category() == std::generic_category()) return ErrorFromErrno(ec.value());
  // Any other category, the system category included, is taken as the system's own number.
  return ErrorFromNativeError(ec.value());
}

}  // namespace kobuto
