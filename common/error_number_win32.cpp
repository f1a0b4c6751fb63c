#include "common/error_number.h"

namespace kobuto {

int32_t ErrorFromNativeError(int nativeError) {
  return ErrorFromSystemError(static_cast<uint32_t>(nativeError));
}

}  // namespace kobuto
