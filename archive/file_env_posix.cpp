/*
 * Implements FileEnv on POSIX system calls, turning each errno into the codes of system_error.h.
 * Fd owns a descriptor and closes it on destruction unless Close has already closed it and
 * reported the result. PosixReadableFile and PosixWritableFile each wrap one descriptor and share
 * the WriteAll and PreadAll loops. Temporary files are created exclusively by OpenUnique under a
 * suffix from UniqueSuffix. Default hands out one static instance.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <cerrno>
#include <cstdlib>

#include "archive/file_env.h"
#include "archive/system_error.h"

namespace tamaki {
namespace {

// Reads errno at the moment of the call, so it must run before anything else that could change
// errno.
int32_t LastError() { return SystemErrorFromErrno(errno); }

// Creating a file can only miss its folder: Windows calls that "path not
// found", not "file not found".
int32_t CreateError() { return errno == ENOENT ? kErrorPathNotFound : LastError(); }

// A process-wide counter mixed with a seed from random_device and the process id gives a different
// value on each call. Processes writing to the same folder get different seeds, and OpenUnique
// retries if a name is still taken.
std::string UniqueSuffix() {
  static std::atomic<uint64_t> counter{0};
  static const uint64_t seed = std::random_device{}() ^ (uint64_t(::getpid()) << 32);
  uint64_t x = seed + 0x9E3779B97F4A7C15ull * ++counter;
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 29;
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
  std::string s;
  // Ten base-32 digits of five bits each, taken from the low 50 bits of x.
  for (int i = 0; i < 10; ++i, x >>= 5) s += kDigits[x & 31];
  return s;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  // A descriptor that Close has already given up is -1 and is skipped, so it is never closed
  // twice.
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closing can report a write that failed late (NFS, quota).
  int32_t Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : LastError();
  }

 private:
  int fd_;
};

// Loops because write may take only part of a buffer, and retries calls cut short by a signal.
// Returns 0 only once every byte of every piece is written.
int32_t WriteAll(int fd, std::span<const std::span<const uint8_t>> pieces) {
  for (std::span<const uint8_t> piece : pieces) {
    const uint8_t* p = piece.data();
    size_t left = piece.size();
    while (left > 0) {
      const ssize_t n = ::write(fd, p, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      p += n;
      left -= static_cast<size_t>(n);
    }
  }
  return 0;
}

int32_t PreadAll(int fd, uint64_t offset, size_t n, uint8_t* buffer, size_t* got) {
  *got = 0;
  // Stops early only when pread returns 0 at the end of the file, so *got < n means the file
  // ended.
  while (*got < n) {
    // pread leaves the descriptor's offset alone, so reads never move where the next write lands.
    const ssize_t r = ::pread(fd, buffer + *got, n - *got, static_cast<off_t>(offset + *got));
    if (r < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (r == 0) break;
    *got += static_cast<size_t>(r);
  }
  return 0;
}

class PosixReadableFile : public ReadableFile {
 public:
  PosixReadableFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
  uint64_t Size() const override { return size_; }
  int32_t ReadAt(uint64_t offset, size_t n, uint8_t* buffer, size_t* got) override {
    return PreadAll(fd_.get(), offset, n, buffer, got);
  }

 private:
  Fd fd_;
  uint64_t size_;
};

class PosixWritableFile : public WritableFile {
 public:
  explicit PosixWritableFile(int fd) : fd_(fd) {}
  // Without O_APPEND, appends still land at the end, because only write moves the offset and
  // ReadAt uses pread.
  int32_t Append(std::span<const uint8_t> bytes) override { return WriteAll(fd_.get(), {&bytes, 1}); }
  int32_t ReadAt(uint64_t offset, size_t n, uint8_t* buffer, size_t* got) override {
    return PreadAll(fd_.get(), offset, n, buffer, got);
  }
  int32_t Close() override { return fd_.Close(); }

 private:
  Fd fd_;
};

// Opens prefix + a unique suffix as a new file; -1 with errno set when that
// fails. O_EXCL rather than mkstemp: the new file gets the usual permissions
// under the user's umask, like any file the user creates.
int OpenUnique(const std::string& prefix, int mode, std::string* name) {
  // A taken name (EEXIST) is retried with a new suffix up to 100 times, and any other failure
  // returns at once. After 100 collisions, -1 comes back with errno still EEXIST.
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = prefix + UniqueSuffix();
    const int fd = ::open(name->c_str(), mode | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

class PosixFileEnv : public FileEnv {
 public:
  int32_t Open(const std::string& path, std::unique_ptr<ReadableFile>* file) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LastError();
    struct stat st;
    // A folder can be opened for reading on POSIX, so it is refused here as access denied.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
      const int32_t err = S_ISDIR(st.st_mode) ? kErrorAccessDenied : LastError();
      ::close(fd);
      return err;
    }
    *file = std::make_unique<PosixReadableFile>(fd, static_cast<uint64_t>(st.st_size));
    return 0;
  }

  int32_t ReadWholeFile(const std::string& path, uint64_t max_size,
                        std::vector<uint8_t>* contents) override {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return LastError();
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return LastError();
    if (S_ISDIR(st.st_mode)) return kErrorAccessDenied;
    // The size is checked before allocating, so an oversized file never gets a buffer.
    if (static_cast<uint64_t>(st.st_size) > max_size) return kErrorFileTooLarge;
    contents->resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // Bytes added to the file after fstat are not read.
    while (got < contents->size()) {
      const ssize_t r = ::read(fd.get(), contents->data() + got, contents->size() - got);
      if (r < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      if (r == 0) break;  // the file shrank while we read it
      got += static_cast<size_t>(r);
    }
    contents->resize(got);
    return 0;
  }

  int32_t WriteFile(const std::string& path,
                    std::span<const std::span<const uint8_t>> pieces) override {
    // O_TRUNC drops any old contents, and 0666 leaves the permissions to the umask.
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0) return CreateError();
    if (const int32_t err = WriteAll(fd.get(), pieces)) return err;
    return fd.Close();
  }

  int32_t WriteTempFile(const std::string& prefix, std::span<const std::span<const uint8_t>> pieces,
                        std::string* path) override {
    std::string name;
    const int raw = OpenUnique(prefix, O_WRONLY, &name);
    if (raw < 0) return CreateError();
    Fd fd(raw);
    int32_t err = WriteAll(fd.get(), pieces);
    // The bytes reach the disk before the caller renames the file into place.
    if (err == 0 && ::fsync(fd.get()) != 0) err = LastError();
    // Close runs on every path, but the first error is the one reported.
    if (const int32_t close_err = fd.Close(); err == 0) err = close_err;
    if (err != 0) {
      ::unlink(name.c_str());
      return err;
    }
    *path = name;
    return 0;
  }

  int32_t CreateTempFile(const std::string& prefix, std::unique_ptr<WritableFile>* file,
                         std::string* path) override {
    std::string name;
    // Opened for reading as well, so ReadAt can read back what was appended.
    const int fd = OpenUnique(prefix, O_RDWR, &name);
    if (fd < 0) return CreateError();
    *file = std::make_unique<PosixWritableFile>(fd);
    *path = name;
    return 0;
  }

  int32_t Rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : LastError();
  }

  int32_t Remove(const std::string& path) override {
    // A file that is already gone counts as removed, so removing twice is no error.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : LastError();
  }

  int32_t MakeFolder(const std::string& path) override {
    return ::mkdir(path.c_str(), 0777) == 0 ? 0 : CreateError();
  }

  bool IsFolder(const std::string& path) override {
    struct stat st;
    // stat follows links, so a link to a folder counts as a folder here, unlike in ListFolder.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  bool Exists(const std::string& path) override {
    struct stat st;
    // lstat, so a link whose target is missing still exists.
    return ::lstat(path.c_str(), &st) == 0;
  }

  int32_t ListFolder(const std::string& folder, std::vector<FolderEntry>* entries) override {
    entries->clear();
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return LastError();
    for (;;) {
      // readdir returns null both at the end and on failure. Clearing errno first is what tells
      // the two apart.
      errno = 0;
      const dirent* e = ::readdir(dir);
      if (e == nullptr) break;
      FolderEntry entry;
      // The name is joined to folder without adding a '/', so folder is expected to be empty or to
      // end with '/'.
      entry.name = e->d_name;
      struct stat st;
      // lstat: a link to a folder is not descended into, so a link to a
      // parent cannot make the walk endless.
      entry.is_folder = ::lstat((folder + entry.name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      entries->push_back(std::move(entry));
    }
    // Taken before closedir, which may itself change errno.
    const int32_t err = LastError();
    ::closedir(dir);
    if (err != 0) return err;
    // The directory order of the file system is arbitrary; sorted names make
    // an archive of the same files the same bytes.
    std::sort(entries->begin(), entries->end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return 0;
  }

  std::string CurrentFolder() override {
    // Starts at 4096 bytes and doubles while getcwd reports ERANGE. Any other failure gives ".".
    std::string path(4096, '\0');
    while (::getcwd(path.data(), path.size()) == nullptr) {
      if (errno != ERANGE) return ".";
      path.resize(path.size() * 2);
    }
    // The path ends at its first '\0', since the buffer is larger than the path.
    path.resize(path.find('\0'));
    return path;
  }
};

}  // namespace

FileEnv& FileEnv::Default() {
  // Built on first use and shared by every caller.
  static PosixFileEnv env;
  return env;
}

}  // namespace tamaki
