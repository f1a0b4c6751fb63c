/*
 * Wraps the archive library's C API for sharing: it packs one file, and it unpacks an archive only
 * when the archive's listing shows exactly the expected entry. UnpackExpectedEntry first lists the
 * archive, then unpacks into a StagingFolder beside the destination under limits. It then checks
 * the written file's size against the listing and renames the file into place. The staging
 * folder's destructor removes whatever is left behind.
 */
#include "sharing/archive_files.h"

#include <tamaki.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/error_number.h"
#include "common/file_system.h"
#include "common/paths.h"

namespace kobuto {
namespace fs = std::filesystem;

StagingFolder::StagingFolder(const std::string& parent) {
  error_ = MakeUniqueFolder(AddPathSep(parent) + ".share-", &path_);
  // A failed folder leaves path_ empty, so ok() is false and the destructor removes nothing.
  if (error_ != 0) path_.clear();
}

StagingFolder::~StagingFolder() {
  if (path_.empty()) return;
  // Removal errors are swallowed, so the destructor never throws.
  std::error_code ec;
  fs::remove_all(PathOf(path_), ec);
}

int32_t PackSingleFile(const std::string& source, const std::string& archive) {
  int32_t error = 0;
  // The UTF-8 call: the plain export takes paths in the system's code page
  // on Windows.
  return tamaki_pack_at(source.c_str(), archive.c_str(), 0, nullptr, &error);
}

namespace {

struct Entry {
  std::string name;
  uint64_t size;
};

int32_t CollectEntry(const tamaki_entry* e, void* user) {
  // An entry without a name is kept as an empty name, which only an empty expectedName matches.
  static_cast<std::vector<Entry>*>(user)->push_back({e->relative_name ? e->relative_name : "", e->size});
  return 0;
}

}  // namespace

int32_t UnpackExpectedEntry(const std::string& archive, const std::string& expectedName,
                            uint64_t maxBytes, const std::string& destination,
                            std::string& message) {
  message.clear();
  std::vector<Entry> entries;
  int32_t error = 0;
  if (int32_t rc = tamaki_list(archive.c_str(), &CollectEntry, &entries, &error)) return rc;
  const bool expected = entries.size() == 1 && entries[0].name == expectedName;
  if (!expected) {
    message = "アーカイブに想定外のファイルが含まれているため受け取りません。（" + expectedName +
              " だけを含むはずです）";
    return kArchiveRefused;
  }
  if (entries[0].size > maxBytes) {
    message = "展開後のサイズが上限(" + std::to_string(maxBytes) + " バイト)を超えるため受け取りません。";
    return kArchiveRefused;
  }

  // The staging folder sits in the destination's folder, or in "." for a bare file name, so the
  // final rename stays within that folder.
  std::string folder = Utf8Of(PathOf(destination).parent_path());
  StagingFolder staging(folder.empty() ? "." : folder);
  if (!staging.ok()) return staging.error();
  // The listing above reads only the directory's claims: Tamaki itself
  // refuses, before writing anything, an archive that would write more than
  // the one expected entry of at most maxBytes.
  const tamaki_limits limits{maxBytes, maxBytes, 1};
  if (int32_t rc = tamaki_unpack_ex(archive.c_str(), staging.path().c_str(), &limits, &error))
    return rc;

  const std::string written = AddPathSep(staging.path()) + expectedName;
  std::error_code ec;
  // The unpacked file must have the size the listing gave; a missing file sets ec.
  if (fs::file_size(PathOf(written), ec) != entries[0].size || ec) {
    message = "アーカイブを正しく展開できませんでした。";
    return kArchiveRefused;
  }
  return CurrentFileSystem().Rename(written, destination);
}

}  // namespace kobuto
