// Tamaki's files on Windows: UTF-8 paths reach the system as UTF-16, and
// every failure is the system's own error number, as callers of Tamaki.dll
// expect it in the error slot.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <random>

#include "archive/file_env.h"
#include "archive/system_error.h"
#include "archive/wide_text_win32.h"

namespace tamaki {
namespace {

// Every open shares all access, so these handles do not stop others from reading, writing,
// deleting or renaming the same file.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// 16 MiB is the most one ReadFile or WriteFile call is asked for. Both take a DWORD count, so a
// larger size_t would be cut off by the cast.
constexpr size_t kPiece = size_t{1} << 24;

// A failure whose last error is 0 still reports a failure, because 0 means success to every
// caller.
int32_t LastError() {
  const DWORD e = GetLastError();
  return e == 0 ? kErrorGeneralFailure : static_cast<int32_t>(e);
}

// Same scheme as on POSIX, seeded with the process id, giving ten base-32 digits.
std::string UniqueSuffix() {
  static std::atomic<uint64_t> counter{0};
  static const uint64_t seed =
      std::random_device{}() ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 32);
  uint64_t x = seed + 0x9E3779B97F4A7C15ull * ++counter;
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 29;
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
  std::string s;
  for (int i = 0; i < 10; ++i, x >>= 5) s += kDigits[x & 31];
  return s;
}

// Owns one handle. Close marks it invalid so the destructor does not close it again.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (valid()) CloseHandle(h_);
  }
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  int32_t Close() {
    const BOOL ok = CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok ? 0 : LastError();
  }

 private:
  HANDLE h_;
};

// Passes the path to CreateFileW as UTF-16. On failure it returns INVALID_HANDLE_VALUE, with the
// reason in GetLastError.
HANDLE OpenPath(const std::string& path, DWORD access, DWORD disposition) {
  return CreateFileW(Wide(path).c_str(), access, kShareAll, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

int32_t WriteAll(HANDLE h, std::span<const std::span<const uint8_t>> pieces) {
  for (std::span<const uint8_t> piece : pieces) {
    const uint8_t* p = piece.data();
    size_t left = piece.size();
    while (left > 0) {
      DWORD put = 0;
      // Asks for at most kPiece per call and continues from however many bytes were put.
      if (!::WriteFile(h, p, static_cast<DWORD>(std::min(left, kPiece)), &put, nullptr)) {
        return LastError();
      }
      p += put;
      left -= put;
    }
  }
  return 0;
}

int32_t ReadAllAt(HANDLE h, uint64_t offset, size_t n, uint8_t* buffer, size_t* got) {
  *got = 0;
  while (*got < n) {
    // The position goes into OVERLAPPED in 32-bit halves: 0x100000010 gives Offset 0x10 and
    // OffsetHigh 1.
    OVERLAPPED at{};
    const uint64_t where = offset + *got;
    at.Offset = static_cast<DWORD>(where);
    at.OffsetHigh = static_cast<DWORD>(where >> 32);
    DWORD r = 0;
    if (!::ReadFile(h, buffer + *got, static_cast<DWORD>(std::min(n - *got, kPiece)), &r, &at)) {
      // A read starting at or past the end fails with ERROR_HANDLE_EOF, which here just ends the
      // read.
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      return LastError();
    }
    if (r == 0) break;
    *got += r;
  }
  return 0;
}

class WindowsReadableFile : public ReadableFile {
 public:
  WindowsReadableFile(HANDLE h, uint64_t size) : h_(h), size_(size) {}
  uint64_t Size() const override { return size_; }
  int32_t ReadAt(uint64_t offset, size_t n, uint8_t* buffer, size_t* got) override {
    return ReadAllAt(h_.get(), offset, n, buffer, got);
  }

 private:
  Handle h_;
  uint64_t size_;
};

class WindowsWritableFile : public WritableFile {
 public:
  explicit WindowsWritableFile(HANDLE h) : h_(h) {}
  int32_t Append(std::span<const uint8_t> bytes) override {
    // Reads move the file pointer; appends go to the end explicitly.
    LARGE_INTEGER end{};
    // A zero distance from FILE_END puts the pointer at the current end.
    if (!SetFilePointerEx(h_.get(), end, nullptr, FILE_END)) return LastError();
    return WriteAll(h_.get(), {&bytes, 1});
  }
  int32_t ReadAt(uint64_t offset, size_t n, uint8_t* buffer, size_t* got) override {
    return ReadAllAt(h_.get(), offset, n, buffer, got);
  }
  int32_t Close() override { return h_.Close(); }

 private:
  Handle h_;
};

// Opens prefix + a unique suffix as a new file.
HANDLE OpenUnique(const std::string& prefix, DWORD access, std::string* name) {
  // Retries with a new suffix only while the name is taken, at most 100 times. The caller reads
  // the reason for failure from GetLastError.
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = prefix + UniqueSuffix();
    HANDLE h = OpenPath(*name, access, CREATE_NEW);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

// INVALID_FILE_ATTRIBUTES when the path is missing or cannot be queried.
DWORD Attributes(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()); }

class WindowsFileEnv : public FileEnv {
 public:
  int32_t Open(const std::string& path, std::unique_ptr<ReadableFile>* file) override {
    const DWORD attributes = Attributes(path);
    // Folders are refused as access denied. When the attributes cannot be read, CreateFileW below
    // reports its own error.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return kErrorAccessDenied;
    }
    HANDLE h = OpenPath(path, GENERIC_READ, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) return LastError();
    LARGE_INTEGER size{};
    // Closed here because no Handle owns it yet.
    if (!GetFileSizeEx(h, &size)) {
      const int32_t err = LastError();
      CloseHandle(h);
      return err;
    }
    *file = std::make_unique<WindowsReadableFile>(h, static_cast<uint64_t>(size.QuadPart));
    return 0;
  }

  int32_t ReadWholeFile(const std::string& path, uint64_t max_size,
                        std::vector<uint8_t>* contents) override {
    std::unique_ptr<ReadableFile> file;
    if (const int32_t err = Open(path, &file)) return err;
    // Open has already refused folders, and the size is checked before allocating.
    if (file->Size() > max_size) return kErrorFileTooLarge;
    contents->resize(static_cast<size_t>(file->Size()));
    size_t got = 0;
    if (const int32_t err = file->ReadAt(0, contents->size(), contents->data(), &got)) return err;
    // ReadAt stops at the end of the file, so got is smaller only if the file shrank.
    contents->resize(got);  // the file shrank while we read it
    return 0;
  }

  int32_t WriteFile(const std::string& path,
                    std::span<const std::span<const uint8_t>> pieces) override {
    // CREATE_ALWAYS creates the file or truncates an existing one.
    Handle h(OpenPath(path, GENERIC_WRITE, CREATE_ALWAYS));
    if (!h.valid()) return LastError();
    if (const int32_t err = WriteAll(h.get(), pieces)) return err;
    return h.Close();
  }

  int32_t WriteTempFile(const std::string& prefix, std::span<const std::span<const uint8_t>> pieces,
                        std::string* path) override {
    std::string name;
    Handle h(OpenUnique(prefix, GENERIC_WRITE, &name));
    if (!h.valid()) return LastError();
    int32_t err = WriteAll(h.get(), pieces);
    // The bytes reach the disk before the caller renames the file into place.
    if (err == 0 && !FlushFileBuffers(h.get())) err = LastError();
    // Close runs on every path, but the first error is the one reported.
    if (const int32_t close_err = h.Close(); err == 0) err = close_err;
    if (err != 0) {
      // Removed on failure so no partial file remains. *path is set only on success.
      DeleteFileW(Wide(name).c_str());
      return err;
    }
    *path = name;
    return 0;
  }

  int32_t CreateTempFile(const std::string& prefix, std::unique_ptr<WritableFile>* file,
                         std::string* path) override {
    std::string name;
    // Opened for reading as well, so ReadAt can read back what was appended.
    HANDLE h = OpenUnique(prefix, GENERIC_READ | GENERIC_WRITE, &name);
    if (h == INVALID_HANDLE_VALUE) return LastError();
    *file = std::make_unique<WindowsWritableFile>(h);
    *path = name;
    return 0;
  }

  int32_t Rename(const std::string& from, const std::string& to) override {
    // MOVEFILE_REPLACE_EXISTING replaces `to`. MOVEFILE_WRITE_THROUGH returns only once the move
    // is done on disk.
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : LastError();
  }

  int32_t Remove(const std::string& path) override {
    if (DeleteFileW(Wide(path).c_str())) return 0;
    const DWORD e = GetLastError();
    // A missing file counts as removed, so removing twice is no error.
    return e == ERROR_FILE_NOT_FOUND ? 0 : static_cast<int32_t>(e);
  }

  int32_t MakeFolder(const std::string& path) override {
    return CreateDirectoryW(Wide(path).c_str(), nullptr) ? 0 : LastError();
  }

  bool IsFolder(const std::string& path) override {
    const DWORD attributes = Attributes(path);
    // Unlike in ListFolder, a link or junction to a folder counts as a folder here.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  bool Exists(const std::string& path) override { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

  int32_t ListFolder(const std::string& folder, std::vector<FolderEntry>* entries) override {
    entries->clear();
    // An empty folder means the current one. A separator is added only if missing, and "*" then
    // matches every entry.
    std::wstring pattern = Wide(folder.empty() ? "." : folder);
    if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                   nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return LastError();
    // The first entry comes from FindFirstFileExW, so the loop handles it before asking for the
    // next.
    do {
      FolderEntry entry;
      entry.name = Utf8(found.cFileName);
      // A junction or a link to a folder is not descended into, so a link
      // to a parent cannot make the walk endless.
      entry.is_folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                        !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
      entries->push_back(std::move(entry));
    } while (FindNextFileW(find, &found));
    // Read before FindClose, which may change the last error. ERROR_NO_MORE_FILES is the normal
    // end; anything else is a failure.
    const DWORD e = GetLastError();
    FindClose(find);
    if (e != ERROR_NO_MORE_FILES) return static_cast<int32_t>(e);
    // Sorted names make an archive of the same files the same bytes on
    // every system.
    std::sort(entries->begin(), entries->end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return 0;
  }

  std::string CurrentFolder() override {
    // Called without a buffer, it returns the size needed, terminator included.
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring path(n, L'\0');
    const DWORD got = GetCurrentDirectoryW(n, path.data());
    // The second call returns the length without the terminator. A result of 0 or of n or more
    // means it failed or the folder changed between the calls, and "." is returned instead.
    if (got == 0 || got >= n) return ".";
    path.resize(got);
    return Normalized(Utf8(path));
  }

  std::string Normalized(std::string_view path) override {
    std::string out(path);
    for (char& c : out) {
      // Replacing single bytes cannot break a character, since the byte 0x5C never occurs inside a
      // multibyte UTF-8 sequence.
      if (c == '\\') c = '/';
    }
    return out;
  }

  size_t RootLength(std::string_view path) override {
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
      // "C:/x" gives 3. "C:x" or "C:" gives 2: a drive with no root folder.
      return path.size() >= 3 && path[2] == '/' ? 3 : 2;  // "C:/" or the drive alone
    }
    if (path.starts_with("//")) {
      // "//server/share/": the server and its share are one root.
      size_t end = path.find('/', 2);
      if (end != std::string_view::npos) end = path.find('/', end + 1);
      // For "//srv/share/a", the first '/' from index 2 is at 5 and the next at 11, so the root is
      // 12 long. "//srv" or "//srv/share" without a closing '/' is all root.
      return end == std::string_view::npos ? path.size() : end + 1;
    }
    // A lone leading "/" is the root of the current drive.
    return path.starts_with('/') ? 1 : 0;
  }
};

}  // namespace

FileEnv& FileEnv::Default() {
  static WindowsFileEnv env;
  return env;
}

}  // namespace tamaki
