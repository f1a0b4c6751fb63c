// The operating system's files on POSIX systems.
#include "common/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "common/error_number.h"

namespace kobuto {
namespace {

// Closes a descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Returns close's own result and marks the descriptor gone, so the destructor does not close it
  // a second time. Write errors can surface only at close, so callers check this result.
  int Close() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// errno must be read right after the failing call, before anything else can change it.
int32_t LastError() { return ErrorFromErrno(errno); }

int32_t WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    // Moderate pieces: one huge write makes the kernel throttle it as a
    // whole, several megabytes at a time flow faster.
    ssize_t put = ::write(fd, p, std::min<size_t>(n, size_t{4} << 20));
    if (put < 0) {
      // An interrupted write wrote nothing, so the same piece is tried again. A 10 MiB buffer goes
      // out as 4, 4 and 2 MiB.
      if (errno == EINTR) continue;
      return LastError();
    }
    p += put;
    n -= static_cast<size_t>(put);
  }
  return 0;
}

// Writes all of bytes at offset, in moderate pieces like WriteAll.
int32_t PWriteAll(int fd, std::string_view bytes, uint64_t offset) {
  const char* p = bytes.data();
  size_t n = bytes.size();
  while (n > 0) {
    ssize_t put = ::pwrite(fd, p, std::min<size_t>(n, size_t{4} << 20), static_cast<off_t>(offset));
    if (put < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    p += put;
    n -= static_cast<size_t>(put);
    // The offset advances by what was actually written, so a short write resumes exactly where it
    // stopped.
    offset += static_cast<uint64_t>(put);
  }
  return 0;
}

class PosixFileWriter : public FileWriter {
 public:
  explicit PosixFileWriter(int fd) : fd_(fd) {}
  ~PosixFileWriter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  int32_t Append(std::string_view bytes) override {
    if (int32_t rc = WriteAll(fd_, bytes.data(), bytes.size())) return rc;
    written_ += bytes.size();
    // The disk starts on every few megabytes at once, so that the flush at
    // the end has little left to wait for.
    constexpr uint64_t kStep = uint64_t{8} << 20;
    // With kStep at 8 MiB, appends totalling 9 MiB hand bytes 0 to 9 MiB to the disk and set
    // started_ to 9 MiB. WriteAt does not count here.
    if (written_ - started_ >= kStep) {
      ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                        SYNC_FILE_RANGE_WRITE);
      started_ = written_;
    }
    return 0;
  }
  int32_t WriteAt(uint64_t offset, std::string_view bytes) override {
    return PWriteAll(fd_, bytes, offset);
  }
  int32_t Finish(bool sync) override {
    // When fsync fails, the descriptor stays open and the destructor closes it.
    if (sync && ::fsync(fd_) != 0) return LastError();
    int rc = ::close(fd_);
    fd_ = -1;
    return rc != 0 ? LastError() : 0;
  }

 private:
  int fd_;
  uint64_t written_ = 0;
  uint64_t started_ = 0;
};

}  // namespace

int32_t SystemFileSystem::OpenWriter(const std::string& path, std::unique_ptr<FileWriter>* writer) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return LastError();
  *writer = std::make_unique<PosixFileWriter>(fd);
  return 0;
}

namespace {

class PosixFileLock : public FileLock {
 public:
  explicit PosixFileLock(int fd) : fd_(fd) {}
  ~PosixFileLock() override {
    // Closing the descriptor releases the flock.
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  int fd_;
};

}  // namespace

int32_t SystemFileSystem::TryLockFile(const std::string& path, bool exclusive,
                                     std::unique_ptr<FileLock>* lock) {
  // Cleared first, so every failure leaves no lock behind.
  lock->reset();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // Only a shared lock falls back to a read-only open. An exclusive lock on an unwritable path
  // fails with the open's error.
  if (fd < 0 && !exclusive && (errno == EROFS || errno == EACCES || errno == EPERM)) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // The file neither exists nor can be created, so a bare FileLock that holds nothing is
    // granted.
    if (fd < 0 && errno == ENOENT) {
      *lock = std::make_unique<FileLock>();
      return 0;
    }
  }
  if (fd < 0) return LastError();
  int rc;
  do {
    rc = ::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // errno is read before close can change it. EWOULDBLOCK means another holder, which becomes
    // kPermissionDenied without waiting.
    int32_t number = errno == EWOULDBLOCK ? err::kPermissionDenied : LastError();
    ::close(fd);
    return number;
  }
  *lock = std::make_unique<PosixFileLock>(fd);
  return 0;
}

namespace {

class MappedFileView : public FileView {
 public:
  MappedFileView(void* address, size_t size) : address_(address), size_(size) {}
  ~MappedFileView() override {
    if (address_) ::munmap(address_, size_);
  }
  const char* data() const override { return static_cast<const char*>(address_); }
  size_t size() const override { return size_; }

 private:
  void* address_;
  size_t size_;
};

}  // namespace

int32_t SystemFileSystem::ViewFile(const std::string& path, std::shared_ptr<const FileView>* view) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return LastError();
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return LastError();
  if (S_ISDIR(st.st_mode)) return err::kPathFileAccess;
  // Pipes and devices cannot be mapped and are copied into memory through the default ReadAt path.
  if (!S_ISREG(st.st_mode)) return FileSystem::ViewFile(path, view);
  size_t size = static_cast<size_t>(st.st_size);
  // mmap refuses a zero length, so an empty file gets an empty in-memory view.
  if (size == 0) {
    *view = std::make_shared<MemoryFileView>(std::string());
    return 0;
  }
  // The pages come in as they are first read: the caller checks a big file
  // with several threads, each bringing in its part.
  void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
  // When mapping fails, the file is read into memory instead. A mapping that succeeds stays valid
  // after fd closes at return.
  if (address == MAP_FAILED) return FileSystem::ViewFile(path, view);
  ::madvise(address, size, MADV_SEQUENTIAL);
  *view = std::make_shared<MappedFileView>(address, size);
  return 0;
}

int32_t SystemFileSystem::PatchFile(const std::string& path, uint64_t offset,
                                   std::span<const std::string_view> pieces, uint64_t size,
                                   bool sync) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (fd.get() < 0) return LastError();
  for (std::string_view piece : pieces) {
    // Pieces are written back to back from offset, so the second piece starts at offset plus the
    // first piece's size.
    if (int32_t rc = PWriteAll(fd.get(), piece, offset)) return rc;
    offset += piece.size();
  }
  // Sets the file's length to size, cutting off what lies beyond or filling the gap with zeros.
  if (::ftruncate(fd.get(), static_cast<off_t>(size)) != 0) return LastError();
  // fdatasync flushes the data and the new length without waiting on other metadata such as times.
  if (sync && ::fdatasync(fd.get()) != 0) return LastError();
  if (fd.Close() != 0) return LastError();
  return 0;
}

int32_t SystemFileSystem::FileSize(const std::string& path, uint64_t* size) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return LastError();
  // A folder is refused with kPathFileAccess instead of reporting its directory size.
  if (S_ISDIR(st.st_mode)) return err::kPathFileAccess;
  *size = static_cast<uint64_t>(st.st_size);
  return 0;
}

int32_t SystemFileSystem::ReadAt(const std::string& path, uint64_t offset, void* buffer, size_t n) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return LastError();
  char* p = static_cast<char*>(buffer);
  while (n > 0) {
    ssize_t got = ::pread(fd.get(), p, n, static_cast<off_t>(offset));
    if (got < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    // pread returning 0 means the file ended before n bytes arrived.
    if (got == 0) return err::kInputPastEnd;
    p += got;
    n -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return 0;
}

int32_t SystemFileSystem::WriteFile(const std::string& path,
                                   std::span<const std::string_view> pieces, bool sync) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) return LastError();
  for (std::string_view piece : pieces) {
    if (int32_t rc = WriteAll(fd.get(), piece.data(), piece.size())) return rc;
  }
  // The flush comes before close. A failed write returns at once and leaves the truncated, partial
  // file on disk.
  if (sync && ::fsync(fd.get()) != 0) return LastError();
  if (fd.Close() != 0) return LastError();
  return 0;
}

int32_t SystemFileSystem::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
  return 0;
}

int32_t SystemFileSystem::Remove(const std::string& path) {
  // A file that is already gone counts as removed.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return LastError();
  return 0;
}

int32_t SystemFileSystem::SyncFolder(const std::string& folder) {
  // An empty folder name means the current directory. O_DIRECTORY fails on anything that is not a
  // directory.
  Fd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return LastError();
  // Some file systems cannot flush a folder; the data itself was already flushed.
  if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) return LastError();
  return 0;
}

int32_t SystemFileSystem::ListFolder(const std::string& folder, std::vector<std::string>* names) {
  names->clear();
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return LastError();
  // readdir returns names in no set order, and the list is not sorted.
  while (struct dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names->push_back(std::move(name));
  }
  ::closedir(dir);
  return 0;
}

}  // namespace kobuto
