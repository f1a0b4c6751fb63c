#include "common/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "common/error_number.h"

namespace kobuto {
namespace {

FileSystem* g_current = nullptr;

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
  int Close() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

int32_t LastError() { return ErrorFromErrno(errno); }

}  // namespace

int32_t FileSystem::ReadFile(const std::string& path, std::string* contents) {
  uint64_t size = 0;
  if (int32_t rc = FileSize(path, &size)) return rc;
  contents->assign(size, '\0');
  return ReadAt(path, 0, contents->data(), size);
}

int32_t PosixFileSystem::FileSize(const std::string& path, uint64_t* size) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return LastError();
  if (S_ISDIR(st.st_mode)) return err::kPathFileAccess;
  *size = static_cast<uint64_t>(st.st_size);
  return 0;
}

int32_t PosixFileSystem::ReadAt(const std::string& path, uint64_t offset, void* buffer, size_t n) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return LastError();
  char* p = static_cast<char*>(buffer);
  while (n > 0) {
    ssize_t got = ::pread(fd.get(), p, n, static_cast<off_t>(offset));
    if (got < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (got == 0) return err::kInputPastEnd;
    p += got;
    n -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return 0;
}

int32_t PosixFileSystem::WriteFile(const std::string& path,
                                   std::span<const std::string_view> pieces, bool sync) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) return LastError();
  for (std::string_view piece : pieces) {
    const char* p = piece.data();
    size_t n = piece.size();
    while (n > 0) {
      // Moderate pieces: one huge write makes the kernel throttle it as a
      // whole, several megabytes at a time flow faster.
      ssize_t put = ::write(fd.get(), p, std::min<size_t>(n, size_t{4} << 20));
      if (put < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      p += put;
      n -= static_cast<size_t>(put);
    }
  }
  if (sync && ::fsync(fd.get()) != 0) return LastError();
  if (fd.Close() != 0) return LastError();
  return 0;
}

int32_t PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
  return 0;
}

int32_t PosixFileSystem::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return LastError();
  return 0;
}

int32_t PosixFileSystem::SyncFolder(const std::string& folder) {
  Fd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return LastError();
  // Some file systems cannot flush a folder; the data itself was already flushed.
  if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) return LastError();
  return 0;
}

int32_t PosixFileSystem::ListFolder(const std::string& folder, std::vector<std::string>* names) {
  names->clear();
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return LastError();
  while (struct dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names->push_back(std::move(name));
  }
  ::closedir(dir);
  return 0;
}

FileSystem& CurrentFileSystem() {
  static PosixFileSystem posix;
  return g_current ? *g_current : posix;
}

ScopedFileSystem::ScopedFileSystem(FileSystem* fs) : previous_(g_current) { g_current = fs; }
ScopedFileSystem::~ScopedFileSystem() { g_current = previous_; }

}  // namespace kobuto
