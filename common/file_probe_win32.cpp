/*
 * Sorts a path into folder, non-disk handle such as a device or pipe, or disk file, and for a disk
 * file also reads its size and up to headBytes from its start. The function fails only when the
 * attributes cannot be read or the file cannot be opened. A read that fails part-way is stored in
 * readError, and the bytes already read are still returned.
 */
#include <windows.h>

#include "common/error_number.h"
#include "common/file_probe.h"
#include "common/wide_text.h"

namespace kobuto {

int32_t ProbeFile(const std::string& path, size_t headBytes, FileProbe* probe) {
  *probe = FileProbe();
  const std::wstring wide = WideOf(path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return ErrorFromSystemError(GetLastError());
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    probe->kind = FileKind::Folder;
    return 0;
  }
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ErrorFromSystemError(GetLastError());
  // A device or a pipe (\\.\NUL, \\.\pipe\x) is no log.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    probe->kind = FileKind::Special;
    return 0;
  }
  LARGE_INTEGER size{};
  GetFileSizeEx(h, &size);
  std::string head(headBytes, '\0');
  size_t got = 0;
  // ReadFile may return less than asked, and 0 bytes means end of file. With headBytes 4096 and a
  // 100-byte file, the first read returns 100, the second returns 0, and head shrinks to 100.
  while (got < head.size()) {
    DWORD r = 0;
    if (!ReadFile(h, head.data() + got, static_cast<DWORD>(head.size() - got), &r, nullptr)) {
      probe->readError = ErrorFromSystemError(GetLastError());
      break;
    }
    if (r == 0) break;
    got += r;
  }
  CloseHandle(h);
  head.resize(got);
  probe->head = std::move(head);
  probe->size = static_cast<uint64_t>(size.QuadPart);
  return 0;
}

}  // namespace kobuto
