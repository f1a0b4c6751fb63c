// Unpacks arbitrary bytes as an archive into an in-memory folder. Besides
// memory errors, it checks that nothing lands outside the destination.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "archive/archive_reader.h"
#include "fuzz/memory_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tamaki::fuzzing::MemoryEnv env;
  env.files["/in.dat"].assign(data, data + size);
  tamaki::UnpackLimits limits;
  limits.max_entry_size = 1 << 22;  // keeps valid but huge entries from timing out
  try {
    tamaki::Unpack(env, "/in.dat", "/out", limits);
  } catch (const std::bad_alloc&) {
  }
  for (const auto& [path, bytes] : env.files) {
    if (path == "/in.dat") continue;
    if (path.rfind("/out/", 0) != 0 || path.find("/../") != std::string::npos ||
        path.ends_with("/.."))
      std::abort();
  }
  for (const std::string& folder : env.folders) {
    if (folder.empty() || folder == "/" || folder == "/out") continue;
    if (folder.rfind("/out/", 0) != 0 || folder.find("/../") != std::string::npos ||
        folder.ends_with("/.."))
      std::abort();
  }
  return 0;
}
