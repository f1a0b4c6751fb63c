// Byte layout of a Tamaki archive: a 260-byte header, the directory block
// (N records of 1072 bytes, compressed as one block), then the stored bytes
// of every entry back to back in directory order. Little-endian throughout;
// no padding, no trailer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tamaki {

inline constexpr char kMagic[3] = {'Q', 'x', '4'};

inline constexpr size_t kHeaderSize = 260;
inline constexpr size_t kHeaderEntryCount = 4;     // u32
inline constexpr size_t kHeaderDirectorySize = 8;  // u32, compressed
inline constexpr size_t kHeaderLastStored = 12;    // u32, written, never read back

inline constexpr size_t kRecordSize = 1072;
inline constexpr size_t kRecordIndex = 0;                // i32
inline constexpr size_t kRecordSourcePath = 4;           // 520 bytes, NUL-terminated
inline constexpr size_t kSourcePathField = 520;
inline constexpr size_t kRecordRelativeName = 524;       // 260 bytes, NUL-terminated
inline constexpr size_t kRelativeNameField = 260;
inline constexpr size_t kRecordTimeStamp = 784;          // 14 digits, NUL, one spare byte
inline constexpr size_t kTimeStampField = 16;
inline constexpr size_t kTimeStampDigits = 14;
inline constexpr size_t kRecordSize32 = 800;             // u32, uncompressed size
inline constexpr size_t kRecordStoredSize = 804;         // u32
inline constexpr size_t kRecordReadError = 808;          // u32
inline constexpr size_t kRecordCheckValue = 812;         // u16, CRC-16 of the stored bytes
inline constexpr size_t kRecordMethod = 814;             // u16
inline constexpr size_t kRecordReserved = 816;           // 256 zero bytes
static_assert(kRecordSourcePath + kSourcePathField == kRecordRelativeName);
static_assert(kRecordRelativeName + kRelativeNameField == kRecordTimeStamp);
static_assert(kRecordTimeStamp + kTimeStampField == kRecordSize32);
static_assert(kRecordReserved + 256 == kRecordSize);

inline constexpr uint16_t kMethodCompressed = 0;
inline constexpr uint16_t kMethodStored = 1;

// One directory record, with its texts as the byte strings they hold.
struct DirectoryRecord {
  int32_t index = 0;
  std::string source_path;
  std::string relative_name;
  std::string time_stamp;  // 14 digits
  uint32_t size = 0;
  uint32_t stored_size = 0;
  uint32_t read_error = 0;
  uint16_t check_value = 0;
  uint16_t method = kMethodCompressed;
};

struct ArchiveHeader {
  uint32_t entry_count = 0;
  uint32_t directory_size = 0;
  uint32_t last_stored_size = 0;
};

// Texts longer than their field less the closing NUL do not fit.
inline constexpr size_t kMaxSourcePath = kSourcePathField - 1;
inline constexpr size_t kMaxRelativeName = kRelativeNameField - 1;

void WriteHeader(const ArchiveHeader& header, uint8_t* out);  // kHeaderSize bytes
// False when the bytes do not begin with the magic.
bool ReadHeader(const uint8_t* in, ArchiveHeader* header);

// The texts must fit their fields; the caller checks.
void WriteRecord(const DirectoryRecord& record, uint8_t* out);  // kRecordSize bytes
// A text without a NUL in its field takes the whole field.
DirectoryRecord ReadRecord(const uint8_t* in);

}  // namespace tamaki
