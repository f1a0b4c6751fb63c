// Who may change a user folder, and when a reader may look at it.
//
// Writers take turns: a run holds the folder's writer lock from loading what
// it builds on to its last write, so that two runs never combine their tables.
// A second writer waits, telling the user why, and gives up after a time-out.
// Readers never take the writer lock: they hold the commit lock shared while
// they read, and a writer holds that one exclusively only while it writes a
// commit's journal and moves its tables into place. A reader thus sees the
// folder wholly before or wholly after every commit and never waits long.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/file_system.h"

namespace kobuto {

// What a waiting writer shows, and the description of its failure after the time-out.
inline constexpr const char* kWriterWaitMessage = "another analysis of this user is running…";

// How long a writer waits for another one, and a reader for a commit, in
// milliseconds. Two minutes by default (a large log takes seconds); the
// environment variable KOBUTO_LOCK_TIMEOUT_MS sets it for a whole process.
int64_t StoreLockTimeout();
void SetStoreLockTimeout(int64_t milliseconds);

// The writer lock of one folder for the extent of this object. The locks of
// one folder nest within a process: an inner writer (a batch inside a run
// that already holds the lock) takes it at once.
class StoreWriterLock {
 public:
  explicit StoreWriterLock(std::string folder);
  ~StoreWriterLock();
  StoreWriterLock(const StoreWriterLock&) = delete;
  StoreWriterLock& operator=(const StoreWriterLock&) = delete;

  // Waits while another writer holds the folder, showing kWriterWaitMessage
  // as progress. 0, or an error number with StoreErrorText() set: 70 after
  // the time-out, the file system's error when the lock file cannot be made.
  int32_t Acquire();
  // 0 when the lock was free and is now held, 70 at once when it is not.
  int32_t TryAcquire();
  void Release();
  bool held() const { return held_; }

 private:
  int32_t Take(bool wait);

  std::string key_;
  std::string folder_;
  bool held_ = false;
};

// True when this process holds the writer lock of folder.
bool HoldsWriterLock(const std::string& folder);

// The commit lock of folder, exclusive (a writer's commit) or shared (a
// reader), waited for up to the time-out. 0 or an error number (StoreErrorText set).
int32_t LockCommit(const std::string& folder, bool exclusive, std::unique_ptr<FileLock>* lock);

}  // namespace kobuto
