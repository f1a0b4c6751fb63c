// What a packing or unpacking call hands back through the C API.
#pragma once

#include <cstdint>

#include "archive/tamaki.h"

namespace tamaki {

struct Status {
  int32_t result = TAMAKI_OK;  // a tamaki_result or a system error code
  int32_t error = 0;           // the system error behind it, 0 when none

  bool ok() const { return result == TAMAKI_OK; }
  static Status Of(int32_t result, int32_t error = 0) { return Status{result, error}; }
  // A failure that is itself a system error code.
  static Status System(int32_t error) { return Status{error, error}; }
};

}  // namespace tamaki
