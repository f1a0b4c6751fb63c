#include "archive/archive_reader.h"

#include <cstring>
#include <memory>

#include "archive/codec.h"
#include "archive/crc16.h"
#include "archive/entry_name.h"
#include "archive/entry_writer.h"
#include "archive/folder_maker.h"
#include "archive/stored_bytes.h"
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

// Takes the directory block as it decodes and turns it into records, so
// that memory grows with what the block holds.
class DirectoryOutput : public DecodeOutput {
 public:
  explicit DirectoryOutput(std::vector<DirectoryRecord>* records) : records_(records) {}

  bool Write(std::span<const uint8_t> bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    for (; bytes_.size() - parsed_ >= kRecordSize; parsed_ += kRecordSize)
      records_->push_back(ReadRecord(bytes_.data() + parsed_));
    return true;
  }

  bool ReadBack(uint64_t pos, std::span<uint8_t> out) override {
    if (pos > bytes_.size() || out.size() > bytes_.size() - pos) return false;
    std::memcpy(out.data(), bytes_.data() + pos, out.size());
    return true;
  }

 private:
  std::vector<DirectoryRecord>* records_;
  std::vector<uint8_t> bytes_;
  size_t parsed_ = 0;
};

Status ReadDirectoryOf(ReadableFile& file, const UnpackLimits& limits,
                       std::vector<DirectoryRecord>* records, uint64_t* data_offset) {
  records->clear();
  uint8_t header_bytes[kHeaderSize];
  if (Status s = ReadExactly(file, 0, kHeaderSize, header_bytes); !s.ok()) return s;
  ArchiveHeader header;
  if (!ReadHeader(header_bytes, &header)) return Status::Of(TAMAKI_NOT_AN_ARCHIVE);
  *data_offset = kHeaderSize + uint64_t(header.directory_size);
  if (header.entry_count == 0) return Status::Of(TAMAKI_OK);

  // Every entry Tamaki writes has at least one stored byte, so a count the
  // data area cannot hold comes from a damaged header.
  const uint64_t size = file.Size();
  if (*data_offset > size || header.entry_count > size - *data_offset ||
      uint64_t(header.entry_count) * kRecordSize > kMaxBlockSize)
    return Status::Of(TAMAKI_READ_FAILED, kErrorHandleEof);
  if (header.entry_count > limits.max_entries) return Status::Of(TAMAKI_LIMIT_EXCEEDED);

  StoredBytes packed(file, kHeaderSize, header.directory_size);
  DirectoryOutput output(records);
  const StreamDecodeResult r = DecodeStream(packed, uint64_t(header.entry_count) * kRecordSize, output);
  if (packed.error() != 0) return Status::Of(TAMAKI_READ_FAILED, packed.error());
  // The directory has no check value of its own: a stream that does not
  // decode cleanly is not trusted for names and sizes.
  if (r.status != DecodeStatus::kOk) {
    records->clear();
    return Status::Of(TAMAKI_DIRECTORY_DECODE_FAILED);
  }
  return Status::Of(TAMAKI_OK);
}

// The bytes an entry becomes on disk.
uint64_t ExpandedSize(const DirectoryRecord& record) {
  return record.method == kMethodStored ? record.stored_size : record.size;
}

// Checked over the whole directory before the first entry is written, so
// that an archive beyond the limits writes nothing.
Status CheckSizes(const std::vector<DirectoryRecord>& records, const UnpackLimits& limits) {
  uint64_t total = 0;
  for (const DirectoryRecord& record : records) {
    if (record.stored_size == 0) continue;  // creates nothing
    const uint64_t size = ExpandedSize(record);
    if (size > limits.max_entry_size) return Status::Of(TAMAKI_LIMIT_EXCEEDED);
    total += size;
    if (total > limits.max_total_size) return Status::Of(TAMAKI_LIMIT_EXCEEDED);
  }
  return Status::Of(TAMAKI_OK);
}

// Compares the check value before anything of the entry is written.
Status CheckStored(ReadableFile& file, uint64_t offset, const DirectoryRecord& record) {
  if (record.check_value == 0) return Status::Of(TAMAKI_OK);
  StoredBytes in(file, offset, record.stored_size);
  std::vector<uint8_t> piece(kPieceSize);
  Crc16Stream crc;
  for (;;) {
    size_t got = 0;
    if (!in.Read(piece.data(), piece.size(), &got)) return Status::Of(TAMAKI_READ_FAILED, in.error());
    if (got == 0) break;
    crc.Add({piece.data(), got});
  }
  if (crc.value() != record.check_value) return Status::Of(TAMAKI_CRC_MISMATCH);
  return Status::Of(TAMAKI_OK);
}

}  // namespace

Status ReadDirectory(FileEnv& env, const std::string& archive_path,
                     std::vector<DirectoryRecord>* records, uint64_t* data_offset,
                     const UnpackLimits& limits) {
  std::unique_ptr<ReadableFile> file;
  if (Status s = OpenArchive(env, archive_path, &file); !s.ok()) return s;
  return ReadDirectoryOf(*file, limits, records, data_offset);
}

Status Unpack(FileEnv& env, const std::string& archive_path, const std::string& dest_folder,
              const UnpackLimits& limits) {
  std::unique_ptr<ReadableFile> file;
  if (Status s = OpenArchive(env, archive_path, &file); !s.ok()) return s;
  std::vector<DirectoryRecord> records;
  uint64_t offset = 0;
  if (Status s = ReadDirectoryOf(*file, limits, &records, &offset); !s.ok()) return s;
  if (Status s = CheckSizes(records, limits); !s.ok()) return s;

  std::string dest = dest_folder.empty() ? std::string("./") : dest_folder;
  if (dest.back() != '/') dest += '/';

  Status result;
  for (const DirectoryRecord& record : records) {
    if (record.stored_size == 0) continue;
    // Checked before anything of the entry is read: a crafted name must not
    // reach outside the destination.
    std::string name;
    switch (ToLocalName(record.relative_name, &name)) {
      case NameCheck::kOk: break;
      case NameCheck::kNotCp932: return Status::Of(TAMAKI_NAME_NOT_CP932, kErrorNoUnicodeTranslation);
      case NameCheck::kUnsafe: return Status::Of(TAMAKI_UNSAFE_NAME);
    }
    if (record.method != kMethodCompressed && record.method != kMethodStored)
      return Status::Of(TAMAKI_READ_FAILED);
    if (offset > file->Size() || record.stored_size > file->Size() - offset)
      return Status::Of(TAMAKI_READ_FAILED, kErrorHandleEof);
    const uint64_t entry_offset = offset;
    offset += record.stored_size;
    if (Status s = CheckStored(*file, entry_offset, record); !s.ok()) return s;

    const std::string path = dest + name;
    const size_t slash = path.rfind('/');
    if (const int32_t err = MakeFolders(env, path.substr(0, slash))) {
      if (result.ok()) result = Status::System(err);
      continue;
    }
    const Status s = WriteEntry(env, *file, entry_offset, record, path);
    if (s.result == TAMAKI_READ_FAILED || s.result == TAMAKI_ENTRY_DAMAGED) return s;
    if (!s.ok() && result.ok()) result = s;
  }
  return result;
}

}  // namespace tamaki
