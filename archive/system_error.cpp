#include "archive/system_error.h"

#include <cerrno>

namespace tamaki {

int32_t SystemErrorFromErrno(int err) {
  switch (err) {
    case 0: return 0;
    case ENOENT: return kErrorFileNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR: return kErrorAccessDenied;  // what Windows says when a folder is opened as a file
    case EMFILE:
    case ENFILE: return 4;                   // ERROR_TOO_MANY_OPEN_FILES
    case ENOMEM: return kErrorNotEnoughMemory;
    case EROFS: return 19;                   // ERROR_WRITE_PROTECT
    case EXDEV: return 17;                   // ERROR_NOT_SAME_DEVICE
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
      return 32;                             // ERROR_SHARING_VIOLATION
    case EEXIST: return 183;                 // ERROR_ALREADY_EXISTS, as folder creation says
    case EINVAL: return kErrorInvalidParameter;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return kErrorDiskFull;
    case ENOTEMPTY: return 145;              // ERROR_DIR_NOT_EMPTY
    case ENAMETOOLONG: return kErrorFilenameTooLong;
    case EFBIG:
    case EOVERFLOW: return kErrorFileTooLarge;
    case EIO: return 1117;                   // ERROR_IO_DEVICE
#ifdef ELOOP
    case ELOOP: return 1921;                 // ERROR_CANT_RESOLVE_FILENAME
#endif
    default: return kErrorGeneralFailure;
  }
}

}  // namespace tamaki
