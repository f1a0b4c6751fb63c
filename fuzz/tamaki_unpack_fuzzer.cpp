// Unpacks arbitrary bytes as an archive into an in-memory folder, within
// tight limits such as the log service sets. Besides memory errors, it
// checks that nothing lands outside the destination, that the limits hold
// for what was written, and that no temporary file is left behind.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "archive/archive_reader.h"
#include "fuzz/memory_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tamaki::fuzzing::MemoryEnv env;
  env.files["/in.dat"].assign(data, data + size);
  tamaki::UnpackLimits limits;
  limits.max_entry_size = 4 << 20;
  limits.max_total_size = 8 << 20;
  limits.max_entries = 1000;
  try {
    tamaki::Unpack(env, "/in.dat", "/out", limits);
  } catch (const std::bad_alloc&) {
  }
  uint64_t total = 0;
  for (const auto& [path, bytes] : env.files) {
    if (path == "/in.dat") continue;
    if (path.rfind("/out/", 0) != 0 || path.find("/../") != std::string::npos ||
        path.ends_with("/.."))
      std::abort();
    if (bytes.size() > limits.max_entry_size) std::abort();
    total += bytes.size();
  }
  if (!env.temp_files.empty()) std::abort();
  // Entries of the same name replace each other, so what stays is at most
  // what the limit let through.
  if (total > limits.max_total_size) std::abort();
  for (const std::string& folder : env.folders) {
    if (folder.empty() || folder == "/" || folder == "/out") continue;
    if (folder.rfind("/out/", 0) != 0 || folder.find("/../") != std::string::npos ||
        folder.ends_with("/.."))
      std::abort();
  }
  return 0;
}
