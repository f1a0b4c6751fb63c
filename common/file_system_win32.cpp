// The operating system's files on Windows. Paths arrive as UTF-8 and reach
// the system as UTF-16. Every handle lets others read, write and delete, so
// that a reader holding a table never stops a writer from replacing it, as
// on POSIX systems.
#include <windows.h>

#include <algorithm>
#include <atomic>

#include "common/error_number.h"
#include "common/file_system.h"
#include "common/wide_text.h"

namespace kobuto {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Moderate pieces, as on POSIX: one huge write is throttled as a whole.
constexpr size_t kPiece = size_t{4} << 20;

// A missing folder on the way reads as a missing file, as it does on POSIX
// systems: the store tells a table that is not there by 53 alone.
int32_t SystemError(DWORD e) {
  return ErrorFromSystemError(e == ERROR_PATH_NOT_FOUND ? ERROR_FILE_NOT_FOUND : e);
}

int32_t LastError() { return SystemError(GetLastError()); }

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (valid()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE release() {
    HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return h;
  }
  int32_t Close() {
    BOOL ok = CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok ? 0 : LastError();
  }

 private:
  HANDLE h_;
};

HANDLE OpenPath(const std::string& path, DWORD access, DWORD disposition) {
  return CreateFileW(WideOf(path).c_str(), access, kShareAll, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesW(WideOf(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Writes all of bytes at offset in moderate pieces.
int32_t WriteAllAt(HANDLE h, std::string_view bytes, uint64_t offset) {
  const char* p = bytes.data();
  size_t n = bytes.size();
  while (n > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD put = 0;
    if (!::WriteFile(h, p, static_cast<DWORD>(std::min(n, kPiece)), &put, &at)) return LastError();
    if (put == 0) return err::kDeviceIo;
    p += put;
    n -= put;
    offset += put;
  }
  return 0;
}

class WindowsFileWriter : public FileWriter {
 public:
  explicit WindowsFileWriter(HANDLE h) : h_(h) {}
  int32_t Append(std::string_view bytes) override {
    if (int32_t rc = WriteAllAt(h_.get(), bytes, written_)) return rc;
    written_ += bytes.size();
    return 0;
  }
  int32_t WriteAt(uint64_t offset, std::string_view bytes) override {
    return WriteAllAt(h_.get(), bytes, offset);
  }
  int32_t Finish(bool sync) override {
    if (sync && !FlushFileBuffers(h_.get())) return LastError();
    return h_.Close();
  }

 private:
  Handle h_;
  uint64_t written_ = 0;
};

class WindowsFileLock : public FileLock {
 public:
  explicit WindowsFileLock(HANDLE h) : h_(h) {}
  // Closing the handle releases the lock.

 private:
  Handle h_;
};

class MappedFileView : public FileView {
 public:
  MappedFileView(const void* address, size_t size) : address_(address), size_(size) {}
  ~MappedFileView() override { UnmapViewOfFile(address_); }
  const char* data() const override { return static_cast<const char*>(address_); }
  size_t size() const override { return size_; }

 private:
  const void* address_;
  size_t size_;
};

// A table a reader has mapped cannot be deleted or replaced on Windows (the
// system refuses while a view of it exists), but it can be renamed. Such a
// file is moved aside under a name of its own, which frees its name at once;
// the aside file goes when the next folder flush finds nobody mapping it.
constexpr std::wstring_view kAsideMark = L".kobuto-deleted-";

bool Refused(DWORD e) {
  return e == ERROR_ACCESS_DENIED || e == ERROR_SHARING_VIOLATION || e == ERROR_USER_MAPPED_FILE;
}

bool MoveAside(const std::wstring& path) {
  static std::atomic<uint32_t> counter{0};
  const std::wstring aside = path + std::wstring(kAsideMark) + std::to_wstring(GetCurrentProcessId()) +
                             L"-" + std::to_wstring(++counter);
  if (!MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) return false;
  DeleteFileW(aside.c_str());  // gone at once when nobody maps it any more
  return true;
}

std::wstring FolderPattern(const std::string& folder, std::wstring_view name) {
  std::wstring pattern = WideOf(folder.empty() ? "." : folder);
  if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  return pattern + std::wstring(name);
}

}  // namespace

int32_t SystemFileSystem::OpenWriter(const std::string& path, std::unique_ptr<FileWriter>* writer) {
  HANDLE h = OpenPath(path, GENERIC_WRITE, CREATE_ALWAYS);
  if (h == INVALID_HANDLE_VALUE) return LastError();
  *writer = std::make_unique<WindowsFileWriter>(h);
  return 0;
}

int32_t SystemFileSystem::TryLockFile(const std::string& path, bool exclusive,
                                      std::unique_ptr<FileLock>* lock) {
  lock->reset();
  Handle h(OpenPath(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS));
  if (!h.valid() && !exclusive && GetLastError() == ERROR_ACCESS_DENIED) {
    // A folder nobody may write to: a shared lock needs no file there.
    Handle readOnly(OpenPath(path, GENERIC_READ, OPEN_EXISTING));
    if (!readOnly.valid()) {
      DWORD e = GetLastError();
      if (e == ERROR_FILE_NOT_FOUND || e == ERROR_ACCESS_DENIED) {
        *lock = std::make_unique<FileLock>();
        return 0;
      }
      return SystemError(e);
    }
    *lock = std::make_unique<WindowsFileLock>(readOnly.release());
    return 0;
  }
  if (!h.valid()) return LastError();
  // The whole range, so that shared holders share it and an exclusive holder
  // keeps everybody out; locks are per handle, so they also exclude each
  // other within one process.
  OVERLAPPED whole{};
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (!LockFileEx(h.get(), flags, 0, MAXDWORD, MAXDWORD, &whole)) {
    DWORD e = GetLastError();
    return e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING ? err::kPermissionDenied
                                                              : SystemError(e);
  }
  *lock = std::make_unique<WindowsFileLock>(h.release());
  return 0;
}

int32_t SystemFileSystem::ViewFile(const std::string& path, std::shared_ptr<const FileView>* view) {
  if (IsFolder(path)) return err::kPathFileAccess;
  Handle file(OpenPath(path, GENERIC_READ, OPEN_EXISTING));
  if (!file.valid()) return LastError();
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return FileSystem::ViewFile(path, view);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return LastError();
  if (size.QuadPart == 0) {
    *view = std::make_shared<MemoryFileView>(std::string());
    return 0;
  }
  // The view keeps the mapping and the file alive after both handles close.
  Handle mapping(CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (!mapping.valid()) return FileSystem::ViewFile(path, view);
  const void* address = MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
  if (address == nullptr) return FileSystem::ViewFile(path, view);
  *view = std::make_shared<MappedFileView>(address, static_cast<size_t>(size.QuadPart));
  return 0;
}

int32_t SystemFileSystem::PatchFile(const std::string& path, uint64_t offset,
                                    std::span<const std::string_view> pieces, uint64_t size,
                                    bool sync) {
  Handle h(OpenPath(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING));
  if (!h.valid()) return LastError();
  for (std::string_view piece : pieces) {
    if (int32_t rc = WriteAllAt(h.get(), piece, offset)) return rc;
    offset += piece.size();
  }
  LARGE_INTEGER now{};
  if (!GetFileSizeEx(h.get(), &now)) return LastError();
  // Only when the size differs: a file mapped by a reader cannot have its
  // end set, and an addition normally ends exactly where it wrote.
  if (static_cast<uint64_t>(now.QuadPart) != size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFileInformationByHandle(h.get(), FileEndOfFileInfo, &end, sizeof end)) return LastError();
  }
  if (sync && !FlushFileBuffers(h.get())) return LastError();
  return h.Close();
}

int32_t SystemFileSystem::FileSize(const std::string& path, uint64_t* size) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(WideOf(path).c_str(), GetFileExInfoStandard, &data)) return LastError();
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return err::kPathFileAccess;
  *size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return 0;
}

int32_t SystemFileSystem::ReadAt(const std::string& path, uint64_t offset, void* buffer, size_t n) {
  if (IsFolder(path)) return err::kPathFileAccess;
  Handle h(OpenPath(path, GENERIC_READ, OPEN_EXISTING));
  if (!h.valid()) return LastError();
  char* p = static_cast<char*>(buffer);
  while (n > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (!::ReadFile(h.get(), p, static_cast<DWORD>(std::min(n, kPiece)), &got, &at)) {
      if (GetLastError() == ERROR_HANDLE_EOF) return err::kInputPastEnd;
      return LastError();
    }
    if (got == 0) return err::kInputPastEnd;
    p += got;
    n -= got;
    offset += got;
  }
  return 0;
}

int32_t SystemFileSystem::WriteFile(const std::string& path,
                                    std::span<const std::string_view> pieces, bool sync) {
  Handle h(OpenPath(path, GENERIC_WRITE, CREATE_ALWAYS));
  if (!h.valid()) return LastError();
  uint64_t offset = 0;
  for (std::string_view piece : pieces) {
    if (int32_t rc = WriteAllAt(h.get(), piece, offset)) return rc;
    offset += piece.size();
  }
  if (sync && !FlushFileBuffers(h.get())) return LastError();
  return h.Close();
}

int32_t SystemFileSystem::Rename(const std::string& from, const std::string& to) {
  // Write-through: the call returns once the new name is on the disk, which
  // is what flushing the folder does on POSIX systems.
  const std::wstring source = WideOf(from), target = WideOf(to);
  constexpr DWORD kFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  if (MoveFileExW(source.c_str(), target.c_str(), kFlags)) return 0;
  const DWORD e = GetLastError();
  // The old file is mapped by a reader: its name is freed first. A crash in
  // between leaves the new file under its staged name, which the commit's
  // journal puts in place again.
  if (Refused(e) && MoveAside(target) && MoveFileExW(source.c_str(), target.c_str(), kFlags)) return 0;
  return SystemError(Refused(e) ? e : GetLastError());
}

int32_t SystemFileSystem::Remove(const std::string& path) {
  const std::wstring wide = WideOf(path);
  if (!DeleteFileW(wide.c_str())) {
    DWORD e = GetLastError();
    if (Refused(e) && MoveAside(wide)) return 0;
    if (e != ERROR_FILE_NOT_FOUND && e != ERROR_PATH_NOT_FOUND) return SystemError(e);
  }
  return 0;
}

int32_t SystemFileSystem::SyncFolder(const std::string& folder) {
  if (!folder.empty() && !IsFolder(folder)) return err::kFileNotFound;
  // Renames are written through (see Rename); a folder cannot be flushed.
  // Files moved aside earlier go now if nobody maps them any more.
  WIN32_FIND_DATAW found;
  const std::wstring pattern = FolderPattern(folder, L"*" + std::wstring(kAsideMark) + L"*");
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                 nullptr, 0);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      DeleteFileW(FolderPattern(folder, found.cFileName).c_str());
    } while (FindNextFileW(find, &found));
    FindClose(find);
  }
  return 0;
}

int32_t SystemFileSystem::ListFolder(const std::string& folder, std::vector<std::string>* names) {
  names->clear();
  const std::wstring pattern = FolderPattern(folder, L"*");
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                 nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) {
    DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND ? 0 : SystemError(e);
  }
  do {
    std::wstring_view name = found.cFileName;
    // Files moved aside are gone as far as the program is concerned.
    if (name != L"." && name != L".." && name.find(kAsideMark) == std::wstring_view::npos) {
      names->push_back(Utf8OfWide(name));
    }
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return 0;
}

}  // namespace kobuto
