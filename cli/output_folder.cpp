#include "cli/output_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>

#include "common/error_number.h"
#include "common/paths.h"

namespace kobuto::cli {
namespace {

// 0 when a new file can be created in the existing folder, else the error number.
int32_t ProbeWrite(const std::string& folder) {
  const std::string probe =
      (std::filesystem::path(folder) / (".kobuto-write-test-" + std::to_string(getpid()))).string();
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) {
    const int e = errno;
    return e == EACCES || e == EPERM || e == EROFS ? err::kPermissionDenied : err::kPathFileAccess;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return 0;
}

}  // namespace

bool PrepareOutputFolder(const std::string& folder) {
  if (int32_t rc = MakeFolders(folder)) {
    // A folder that takes no new entries (such as /proc) answers "not found".
    std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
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
