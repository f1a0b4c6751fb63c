#include "cli/output_folder.h"

#include <filesystem>
#include <iostream>

#include "common/error_number.h"
#include "common/file_system.h"
#include "common/paths.h"

namespace kobuto::cli {
namespace {

// 0 when a new file can be created in the existing folder, else the error number.
int32_t ProbeWrite(const std::string& folder) {
  static int probes = 0;
  const std::string probe = AddPathSep(folder) + ".kobuto-write-test-" + std::to_string(++probes);
  FileSystem& fs = CurrentFileSystem();
  const int32_t rc = fs.WriteFile(probe, {}, false);
  if (rc != 0) {
    // A read-only file system reads as a missing right here, as it does to the user.
    return rc == err::kPermissionDenied || rc == err::kDeviceIo ? err::kPermissionDenied
                                                                 : err::kPathFileAccess;
  }
  fs.Remove(probe);
  return 0;
}

}  // namespace

bool PrepareOutputFolder(const std::string& folder) {
  if (int32_t rc = MakeFolders(folder)) {
    // A folder that takes no new entries (such as /proc) answers "not found".
    std::filesystem::path path = PathOf(folder).lexically_normal();
    if (!path.has_filename()) path = path.parent_path();  // "a/b/" names "a/b"
    std::filesystem::path parent = path.parent_path();
    std::error_code ec;
    if ((rc == err::kFileNotFound || rc == err::kPathNotFound) && std::filesystem::is_directory(parent, ec)) {
      rc = err::kPathFileAccess;
    }
    std::cerr << "kobuto-cli: cannot create the folder " << folder << ": " << ErrorText(rc) << " ("
              << rc << ")\n";
    return false;
  }
  const int32_t rc = ProbeWrite(folder);
  if (rc == 0) return true;
  std::cerr << "kobuto-cli: cannot write into the folder " << folder << ": " << ErrorText(rc) << " ("
            << rc << ")\n";
  return false;
}

}  // namespace kobuto::cli
