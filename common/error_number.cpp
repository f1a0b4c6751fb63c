#include "common/error_number.h"

#include <cerrno>
#include <map>

namespace kobuto {

std::string ErrorText(int32_t number) {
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
  return it != kTexts.end() ? it->second : "Application-defined or object-defined error";
}

int32_t ErrorFromErrno(int osError) {
  switch (osError) {
    case 0: return err::kOk;
    case ENOENT: return err::kFileNotFound;
    case ENOTDIR: return err::kPathNotFound;
    case EACCES:
    case EPERM: return err::kPermissionDenied;
    // Nothing can be written there: a failed write, not a missing right.
    case EROFS: return err::kDeviceIo;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return err::kDiskFull;
    case EEXIST: return err::kFileAlreadyExists;
    case EMFILE:
    case ENFILE: return err::kTooManyFiles;
    case EIO: return err::kDeviceIo;
    case ENAMETOOLONG: return err::kBadFileName;
    case ENOMEM: return err::kOutOfMemory;
    case EXDEV: return err::kRenameAcrossDrives;
    case ENXIO:
    case ENODEV: return err::kDeviceUnavailable;
    case EINVAL: return err::kInvalidCall;
    case EOVERFLOW:
    case ERANGE: return err::kOverflow;
    default: return err::kPathFileAccess;
  }
}

}  // namespace kobuto
