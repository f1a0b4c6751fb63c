/*
 * Builds an archive in memory and writes it in one go: lists the source files, reads and stores
 * each one, encodes all the directory records as one block, then writes header, directory and
 * stored bytes to a temporary file that is renamed over the archive path. A file that cannot be
 * read is left out; a name that does not convert or does not fit its field stops the whole call
 * before anything is written.
 */
#include "archive/archive_writer.h"

#include <cstring>
#include <vector>

#include "archive/archive_layout.h"
#include "archive/codec.h"
#include "archive/crc16.h"
#include "archive/entry_name.h"
#include "archive/file_listing.h"
#include "archive/system_error.h"
#include "archive/time_stamp.h"

namespace tamaki {
namespace {

struct Entry {
  DirectoryRecord record;
  std::vector<uint8_t> stored;
};

bool StartsWithMagic(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

// Reads and stores one listed file; false when it cannot be read, in which
// case it is left out of the archive.
bool StoreFile(FileEnv& env, const std::string& path, Entry* entry) {
  std::vector<uint8_t> bytes;
  if (const int32_t err = env.ReadWholeFile(path, kMaxBlockSize, &bytes)) {
    entry->record.read_error = static_cast<uint32_t>(err);
    return false;
  }
  entry->record.size = static_cast<uint32_t>(bytes.size());
  // An archive inside an archive would hardly shrink: keep it as it is.
  if (StartsWithMagic(bytes)) {
    entry->record.method = kMethodStored;
    entry->stored = std::move(bytes);
  } else {
    entry->record.method = kMethodCompressed;
    EncodeBlock(bytes, &entry->stored);
  }
  entry->record.stored_size = static_cast<uint32_t>(entry->stored.size());
  // The check value covers the stored bytes, compressed or not, not the file's own bytes.
  entry->record.check_value = Crc16(entry->stored);
  return true;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // The folder keeps its slash so a name can be appended: "out/a.arc" gives "out/", a bare name
  // gives "".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Status Pack(FileEnv& env, const PackRequest& request) {
  std::string time_stamp = request.time_stamp.empty() ? LocalTimeStamp() : request.time_stamp;
  // A given stamp is checked as well; a bad one fails before any file is listed.
  if (!IsTimeStamp(time_stamp)) return Status::System(kErrorInvalidParameter);

  FileList list;
  if (const int32_t err = ListFiles(env, request.source, request.subfolders, &list))
    return Status::Of(TAMAKI_LIST_FAILED, err);
  if (list.paths.empty()) return Status::Of(TAMAKI_EMPTY_LIST);

  std::vector<Entry> entries;
  for (size_t i = 0; i < list.paths.size(); ++i) {
    const std::string& path = list.paths[i];
    Entry entry;
    // index is the position in the listing, so a file that StoreFile leaves out leaves a gap in
    // the indexes.
    entry.record.index = static_cast<int32_t>(i);
    entry.record.source_path = ToArchivePath(path);
    if (ToArchiveName(std::string_view(path).substr(list.base.size()), &entry.record.relative_name) !=
        NameCheck::kOk)
      return Status::Of(TAMAKI_NAME_NOT_CP932, kErrorNoUnicodeTranslation);
    entry.record.time_stamp = time_stamp;
    // A name cut to fit its field (in cp932 bytes) would unpack as another file.
    if (entry.record.source_path.size() > kMaxSourcePath ||
        entry.record.relative_name.size() > kMaxRelativeName)
      return Status::System(kErrorFilenameTooLong);
    if (StoreFile(env, path, &entry)) entries.push_back(std::move(entry));
  }

  // The directory must encode as one block: at 1072 bytes a record, at most kMaxBlockSize / 1072
  // entries.
  if (entries.size() > kMaxBlockSize / kRecordSize) return Status::Of(TAMAKI_DIRECTORY_ENCODE_FAILED);
  std::vector<uint8_t> directory(entries.size() * kRecordSize);
  for (size_t i = 0; i < entries.size(); ++i)
    WriteRecord(entries[i].record, directory.data() + i * kRecordSize);
  const std::vector<uint8_t> packed_directory = EncodeBlock(directory);

  ArchiveHeader header;
  header.entry_count = static_cast<uint32_t>(entries.size());
  header.directory_size = static_cast<uint32_t>(packed_directory.size());
  // 0 when no file could be read; the archive is then written with no entries.
  header.last_stored_size = entries.empty() ? 0 : entries.back().record.stored_size;
  uint8_t header_bytes[kHeaderSize];
  WriteHeader(header, header_bytes);

  // The spans point into header_bytes, packed_directory and each entry's stored bytes, all of
  // which live until WriteTempFile returns.
  std::vector<std::span<const uint8_t>> pieces;
  pieces.reserve(entries.size() + 2);
  pieces.emplace_back(header_bytes, kHeaderSize);
  pieces.emplace_back(packed_directory);
  for (const Entry& e : entries) pieces.emplace_back(e.stored);

  // Beside the destination, so that the rename cannot cross file systems.
  const std::string& archive = request.archive_path;
  std::string temp;
  if (const int32_t err =
          env.WriteTempFile(FolderOf(archive) + "." + NameOf(archive) + ".cmp", pieces, &temp))
    return Status::System(err);
  if (const int32_t err = env.Rename(temp, archive)) {
    // A failed rename removes the temporary file, so no partial archive is left beside the target.
    env.Remove(temp);
    return Status::System(err);
  }
  return Status::Of(TAMAKI_OK);
}

}  // namespace tamaki
