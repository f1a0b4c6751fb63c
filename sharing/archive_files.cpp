#include "sharing/archive_files.h"

#include <tamaki.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "common/cp932.h"
#include "common/error_number.h"
#include "common/paths.h"

namespace kobuto {
namespace fs = std::filesystem;

StagingFolder::StagingFolder(const std::string& parent) {
  std::string tmpl = AddPathSep(parent) + ".share-XXXXXX";
  if (char* made = mkdtemp(tmpl.data())) {
    path_ = made;
  } else {
    error_ = ErrorFromErrno(errno);
  }
}

StagingFolder::~StagingFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

int32_t PackSingleFile(const std::string& source, const std::string& archive) {
  int32_t error = 0;
  return FileListToCompress(source.c_str(), archive.c_str(), &error);
}

namespace {

struct Entry {
  std::string name;
  uint64_t size;
};

int32_t CollectEntry(const tamaki_entry* e, void* user) {
  static_cast<std::vector<Entry>*>(user)->push_back({e->relative_name ? e->relative_name : "", e->size});
  return 0;
}

}  // namespace

int32_t UnpackExpectedEntry(const std::string& archive, const std::string& expectedName,
                            const std::string& destination, std::string& message) {
  message.clear();
  std::vector<Entry> entries;
  int32_t error = 0;
  if (int32_t rc = tamaki_list(archive.c_str(), &CollectEntry, &entries, &error)) return rc;
  const bool expected = entries.size() == 1 &&
                        (entries[0].name == toAnsi(expectedName) || entries[0].name == expectedName);
  if (!expected) {
    message = "アーカイブに想定外のファイルが含まれているため受け取りません。（" + expectedName +
              " だけを含むはずです）";
    return kArchiveRefused;
  }
  if (entries[0].size > static_cast<uint64_t>(kMaxUnpackedBytes)) {
    message = "展開後のサイズが上限(1GiB)を超えるため受け取りません。";
    return kArchiveRefused;
  }

  std::string folder = fs::path(destination).parent_path().string();
  StagingFolder staging(folder.empty() ? "." : folder);
  if (!staging.ok()) return staging.error();
  // UNPACK LIMITS: Tamaki's own unpacking limits (entry count, sizes) belong
  // here once its API offers them; until then the listing above checks them.
  if (int32_t rc = CompressToFileList(archive.c_str(), staging.path().c_str(), &error)) return rc;

  // The one file written, wherever the entry's name put it (a cp932 trail
  // byte 0x5C may have been taken for a folder separator).
  std::vector<fs::path> written;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(staging.path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) written.push_back(it->path());
  }
  if (ec) return ErrorFromErrno(ec.value());
  if (written.size() != 1 || fs::file_size(written[0], ec) != entries[0].size || ec) {
    message = "アーカイブを正しく展開できませんでした。";
    return kArchiveRefused;
  }
  if (std::rename(written[0].c_str(), destination.c_str()) != 0) return ErrorFromErrno(errno);
  return 0;
}

}  // namespace kobuto
