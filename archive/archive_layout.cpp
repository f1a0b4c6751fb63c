/*
 * Turns an archive header and directory records into their fixed little-endian byte layout and
 * back. The writers zero the whole buffer first, so unset fields, spare bytes and text terminators
 * are all 0; the readers take each field at its offset and check nothing but the magic.
 */
#include "archive/archive_layout.h"

#include <algorithm>
#include <cstring>

namespace tamaki {
namespace {

// Lowest byte first: 0x12345678 is written as 78 56 34 12.
void Put32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void PutText(uint8_t* p, size_t field, const std::string& text) {
  // At most field - 1 bytes are copied, so the last byte keeps the 0 from the caller's memset; a
  // 600-byte path in the 520-byte field keeps only its first 519.
  std::memcpy(p, text.data(), std::min(text.size(), field - 1));
}

std::string GetText(const uint8_t* p, size_t field) {
  const auto* end = static_cast<const uint8_t*>(std::memchr(p, 0, field));
  return std::string(reinterpret_cast<const char*>(p), end ? size_t(end - p) : field);
}

}  // namespace

void WriteHeader(const ArchiveHeader& header, uint8_t* out) {
  std::memset(out, 0, kHeaderSize);
  std::memcpy(out, kMagic, sizeof kMagic);
  Put32(out + kHeaderEntryCount, header.entry_count);
  Put32(out + kHeaderDirectorySize, header.directory_size);
  Put32(out + kHeaderLastStored, header.last_stored_size);
}

bool ReadHeader(const uint8_t* in, ArchiveHeader* header) {
  // The fields are filled even when the magic does not match; callers go by the result.
  header->entry_count = Get32(in + kHeaderEntryCount);
  header->directory_size = Get32(in + kHeaderDirectorySize);
  header->last_stored_size = Get32(in + kHeaderLastStored);
  return std::memcmp(in, kMagic, sizeof kMagic) == 0;
}

void WriteRecord(const DirectoryRecord& record, uint8_t* out) {
  std::memset(out, 0, kRecordSize);
  Put32(out + kRecordIndex, static_cast<uint32_t>(record.index));
  PutText(out + kRecordSourcePath, kSourcePathField, record.source_path);
  PutText(out + kRecordRelativeName, kRelativeNameField, record.relative_name);
  // The byte after the NUL has no meaning; it stays 0 so that archives of
  // the same files and time are identical.
  PutText(out + kRecordTimeStamp, kTimeStampDigits + 1, record.time_stamp);
  Put32(out + kRecordSize32, record.size);
  Put32(out + kRecordStoredSize, record.stored_size);
  Put32(out + kRecordReadError, record.read_error);
  Put16(out + kRecordCheckValue, record.check_value);
  Put16(out + kRecordMethod, record.method);
}

DirectoryRecord ReadRecord(const uint8_t* in) {
  DirectoryRecord r;
  r.index = static_cast<int32_t>(Get32(in + kRecordIndex));
  r.source_path = GetText(in + kRecordSourcePath, kSourcePathField);
  r.relative_name = GetText(in + kRecordRelativeName, kRelativeNameField);
  // Read with a 14-byte field, the stamp ends at its first NUL or after 14 bytes, so the spare
  // byte is never read.
  r.time_stamp = GetText(in + kRecordTimeStamp, kTimeStampDigits);
  r.size = Get32(in + kRecordSize32);
  r.stored_size = Get32(in + kRecordStoredSize);
  r.read_error = Get32(in + kRecordReadError);
  r.check_value = Get16(in + kRecordCheckValue);
  r.method = Get16(in + kRecordMethod);
  return r;
}

}  // namespace tamaki
