#include "archive/archive_reader.h"

#include <memory>

#include "archive/codec.h"
#include "archive/crc16.h"
#include "archive/entry_name.h"
#include "archive/folder_maker.h"
#include "archive/system_error.h"

namespace tamaki {
namespace {

// Reads exactly n bytes at offset; a short read is a read failure.
Status ReadExactly(ReadableFile& file, uint64_t offset, size_t n, uint8_t* buffer) {
  size_t got = 0;
  if (const int32_t err = file.ReadAt(offset, n, buffer, &got)) return Status::Of(TAMAKI_READ_FAILED, err);
  if (got != n) return Status::Of(TAMAKI_READ_FAILED, kErrorHandleEof);
  return Status::Of(TAMAKI_OK);
}

Status OpenArchive(FileEnv& env, const std::string& path, std::unique_ptr<ReadableFile>* file) {
  const int32_t err = env.Open(path, file);
  if (err == 0) return Status::Of(TAMAKI_OK);
  if (err == kErrorFileNotFound || err == kErrorPathNotFound) return Status::Of(TAMAKI_ARCHIVE_MISSING, err);
  return Status::Of(TAMAKI_READ_FAILED, err);
}

Status ReadDirectoryOf(ReadableFile& file, std::vector<DirectoryRecord>* records,
                       uint64_t* data_offset) {
  records->clear();
  uint8_t header_bytes[kHeaderSize];
  if (Status s = ReadExactly(file, 0, kHeaderSize, header_bytes); !s.ok()) return s;
  ArchiveHeader header;
  if (!ReadHeader(header_bytes, &header)) return Status::Of(TAMAKI_NOT_AN_ARCHIVE);
  *data_offset = kHeaderSize + uint64_t(header.directory_size);
  if (header.entry_count == 0) return Status::Of(TAMAKI_OK);

  // Every entry Tamaki writes has at least one stored byte, so a count the
  // data area cannot hold comes from a damaged header; refusing it also
  // keeps a few damaged bytes from asking for gigabytes of directory.
  const uint64_t size = file.Size();
  if (*data_offset > size || header.entry_count > size - *data_offset ||
      uint64_t(header.entry_count) * kRecordSize > kMaxBlockSize)
    return Status::Of(TAMAKI_READ_FAILED, kErrorHandleEof);

  std::vector<uint8_t> packed(header.directory_size);
  if (Status s = ReadExactly(file, kHeaderSize, packed.size(), packed.data()); !s.ok()) return s;
  std::vector<uint8_t> directory(size_t(header.entry_count) * kRecordSize);
  // The directory has no check value of its own: a stream that does not
  // decode cleanly is not trusted for names and sizes.
  if (DecodeBlock(packed, directory) != DecodeStatus::kOk)
    return Status::Of(TAMAKI_DIRECTORY_DECODE_FAILED);
  records->reserve(header.entry_count);
  for (size_t i = 0; i < header.entry_count; ++i)
    records->push_back(ReadRecord(directory.data() + i * kRecordSize));
  return Status::Of(TAMAKI_OK);
}

// The entry's file bytes from its stored bytes.
std::vector<uint8_t> Expand(const DirectoryRecord& record, std::vector<uint8_t>&& stored) {
  if (record.method == kMethodStored) return std::move(stored);
  // A damaged stream leaves the undecodable tail as zeros; the check value
  // is what tells damage.
  std::vector<uint8_t> file(record.size);  // zero-filled, also when there is nothing to decode
  DecodeBlock(stored, file);
  return file;
}

}  // namespace

Status ReadDirectory(FileEnv& env, const std::string& archive_path,
                     std::vector<DirectoryRecord>* records, uint64_t* data_offset) {
  std::unique_ptr<ReadableFile> file;
  if (Status s = OpenArchive(env, archive_path, &file); !s.ok()) return s;
  return ReadDirectoryOf(*file, records, data_offset);
}

Status Unpack(FileEnv& env, const std::string& archive_path, const std::string& dest_folder,
              const UnpackLimits& limits) {
  std::unique_ptr<ReadableFile> file;
  if (Status s = OpenArchive(env, archive_path, &file); !s.ok()) return s;
  std::vector<DirectoryRecord> records;
  uint64_t offset = 0;
  if (Status s = ReadDirectoryOf(*file, &records, &offset); !s.ok()) return s;

  std::string dest = dest_folder.empty() ? std::string("./") : dest_folder;
  if (dest.back() != '/') dest += '/';

  Status result;
  for (const DirectoryRecord& record : records) {
    if (record.stored_size == 0) continue;
    // Checked before anything of the entry is read: a crafted name must not
    // reach outside the destination.
    if (!IsContainedName(record.relative_name)) return Status::Of(TAMAKI_UNSAFE_NAME);
    if (record.method != kMethodCompressed && record.method != kMethodStored)
      return Status::Of(TAMAKI_READ_FAILED);
    if (offset > file->Size() || record.stored_size > file->Size() - offset)
      return Status::Of(TAMAKI_READ_FAILED, kErrorHandleEof);
    const uint64_t expanded = record.method == kMethodStored ? record.stored_size : record.size;
    if (expanded > limits.max_entry_size) return Status::Of(TAMAKI_ENTRY_NO_MEMORY, kErrorNotEnoughMemory);

    std::vector<uint8_t> stored(record.stored_size);
    if (Status s = ReadExactly(*file, offset, stored.size(), stored.data()); !s.ok()) return s;
    offset += record.stored_size;
    if (record.check_value != 0 && record.check_value != Crc16(stored))
      return Status::Of(TAMAKI_CRC_MISMATCH);
    const std::vector<uint8_t> bytes = Expand(record, std::move(stored));

    const std::string path = dest + ToLocalPath(record.relative_name);
    const size_t slash = path.rfind('/');
    if (const int32_t err = MakeFolders(env, path.substr(0, slash))) {
      if (result.ok()) result = Status::System(err);
      continue;
    }
    const std::span<const uint8_t> piece(bytes);
    if (const int32_t err = env.WriteFile(path, {&piece, 1})) {
      if (result.ok()) result = Status::System(err);
    }
  }
  return result;
}

}  // namespace tamaki
