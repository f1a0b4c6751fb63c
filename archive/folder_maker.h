// Creates the folders an unpacked file needs.
#pragma once

#include <cstdint>
#include <string>

#include "archive/file_env.h"

namespace tamaki {

// Creates folder and every missing folder above it, from the top down.
// Returns 0 or the system error of the first creation that failed.
int32_t MakeFolders(FileEnv& env, const std::string& folder);

}  // namespace tamaki
