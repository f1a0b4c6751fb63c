// Holds a folder's writer lock until told to stop, as another run of the
// program would: a child process on POSIX systems; on Windows the system's
// lock on a handle of its own, which keeps out every other handle of this
// process as it keeps out other processes.
#pragma once

#include <string>

#include "database/record_store_lock.h"

#ifdef _WIN32
#include <memory>

#include "common/file_system.h"
#include "database/store_format.h"

namespace kobuto::testing {

class LockHolder {
 public:
  explicit LockHolder(const std::string& folder) {
    held_ = system_.TryLockFile(folder + "/" + kWriterLockFile, /*exclusive=*/true, &lock_) == 0;
  }
  bool held() const { return held_; }
  void Stop() { lock_.reset(); }

 private:
  SystemFileSystem system_;
  std::unique_ptr<FileLock> lock_;
  bool held_ = false;
};

}  // namespace kobuto::testing
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kobuto::testing {

class LockHolder {
 public:
  explicit LockHolder(const std::string& folder) {
    if (pipe(ready_) != 0 || pipe(stop_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      StoreWriterLock lock(folder);
      char c = lock.Acquire() == 0 ? 'y' : 'n';
      if (write(ready_[1], &c, 1) != 1) _exit(2);
      if (read(stop_[0], &c, 1) < 0) _exit(2);
      _exit(0);
    }
    char c = 0;
    held_ = read(ready_[0], &c, 1) == 1 && c == 'y';
  }
  ~LockHolder() { Stop(); }
  bool held() const { return held_; }
  void Stop() {
    if (pid_ <= 0) return;
    char c = 's';
    if (write(stop_[1], &c, 1) != 1) kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    for (int fd : {ready_[0], ready_[1], stop_[0], stop_[1]}) close(fd);
  }

 private:
  int ready_[2] = {-1, -1};
  int stop_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool held_ = false;
};

}  // namespace kobuto::testing
#endif
