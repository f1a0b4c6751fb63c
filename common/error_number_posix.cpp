#include "common/error_number.h"

namespace kobuto {

int32_t ErrorFromNativeError(int nativeError) { return ErrorFromErrno(nativeError); }

}  // namespace kobuto
