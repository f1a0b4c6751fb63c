/*
 * Assembles archive bytes for tests and reads them back. BuildArchive lays out a header, then the
 * whole directory of fixed-size records compressed as one block, then each entry's stored bytes in
 * entry order, raw or compressed per entry. ParseArchive walks the same layout the other way and
 * throws std::runtime_error when the input is shorter than a header, the directory does not
 * decode, or bytes remain after the last entry.
 */
#include "archive_builder.h"

#include <stdexcept>

#include "archive/codec.h"
#include "archive/crc16.h"

namespace tamaki::testing {
namespace {

std::span<const uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::string BuildArchive(const std::vector<BuiltEntry>& entries) {
  std::string directory(entries.size() * kRecordSize, '\0');
  std::string data;
  uint32_t last = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const BuiltEntry& e = entries[i];
    std::string stored = e.contents;
    if (!e.store) {
      const std::vector<uint8_t> packed = EncodeBlock(AsBytes(e.contents));
      stored.assign(packed.begin(), packed.end());
    }
    DirectoryRecord r;
    r.index = static_cast<int32_t>(i);
    r.source_path = "C:\\src\\" + e.relative_name;
    r.relative_name = e.relative_name;
    r.time_stamp = "20240102030405";
    // declared_size lets a test claim a size that differs from the contents; the check value is
    // computed over the stored bytes, compressed or not.
    r.size = e.declared_size.value_or(static_cast<uint32_t>(e.contents.size()));
    r.stored_size = static_cast<uint32_t>(stored.size());
    r.check_value = Crc16(AsBytes(stored));
    // Picks 1 or 2, whichever differs from the real value, so the check cannot match.
    if (e.wrong_check) r.check_value = static_cast<uint16_t>(r.check_value == 1 ? 2 : 1);
    r.method = e.store ? kMethodStored : kMethodCompressed;
    WriteRecord(r, reinterpret_cast<uint8_t*>(directory.data()) + i * kRecordSize);
    data += stored;
    // Only the last entry's stored size survives the loop; with no entries the header gets 0.
    last = r.stored_size;
  }
  const std::vector<uint8_t> packed = EncodeBlock(AsBytes(directory));
  ArchiveHeader h;
  h.entry_count = static_cast<uint32_t>(entries.size());
  h.directory_size = static_cast<uint32_t>(packed.size());
  h.last_stored_size = last;
  std::string out(kHeaderSize, '\0');
  WriteHeader(h, reinterpret_cast<uint8_t*>(out.data()));
  out.append(packed.begin(), packed.end());
  return out + data;
}

ParsedArchive ParseArchive(const std::string& bytes) {
  ParsedArchive p;
  if (bytes.size() < kHeaderSize) throw std::runtime_error("short archive");
  p.magic = bytes.substr(0, 4);
  ReadHeader(reinterpret_cast<const uint8_t*>(bytes.data()), &p.header);
  p.directory_size = p.header.directory_size;
  std::string directory(size_t(p.header.entry_count) * kRecordSize, '\0');
  // substr clips when the header claims more than remains, so a truncated block reaches
  // DecodeBlock.
  const std::string packed = bytes.substr(kHeaderSize, p.header.directory_size);
  if (DecodeBlock(AsBytes(packed), {reinterpret_cast<uint8_t*>(directory.data()), directory.size()}) !=
      DecodeStatus::kOk)
    throw std::runtime_error("directory does not decode");
  size_t offset = kHeaderSize + p.header.directory_size;
  for (size_t i = 0; i < p.header.entry_count; ++i) {
    p.records.push_back(ReadRecord(reinterpret_cast<const uint8_t*>(directory.data()) + i * kRecordSize));
    p.stored.push_back(bytes.substr(offset, p.records.back().stored_size));
    offset += p.records.back().stored_size;
  }
  // An entry running past the end also lands here, since substr clips while offset still advances
  // by the recorded size.
  if (offset != bytes.size()) throw std::runtime_error("bytes after the last entry");
  return p;
}

}  // namespace tamaki::testing
