/*
 * Lets one writer at a time change a user folder, and lets readers and commits share or take alone
 * a commit lock, each through a lock file. Both kinds of wait call TakeWithin, which retries
 * TryLockFile every 25 ms until the time-out; StoreLockTimeout reads that time-out from the
 * environment once and keeps it in g_timeoutMs. Within a process, writer locks are counted per
 * folder in Held(), under g_heldMutex, so nested StoreWriterLock objects share one file lock. Take
 * adds to that count and Release lowers it, destroying the FileLock when no holder is left.
 */
#include "database/record_store_lock.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "common/error_number.h"
#include "common/ui.h"
#include "database/record_store.h"
#include "database/store_format.h"
#include "common/paths.h"

namespace kobuto {
namespace {

// 120'000 ms is two minutes; at kPollStep that is about 4800 tries.
constexpr int64_t kDefaultTimeoutMs = 120'000;
constexpr auto kPollStep = std::chrono::milliseconds(25);

// -1 means the environment has not been read yet; any value of 0 or more is the cached time-out.
std::atomic<int64_t> g_timeoutMs{-1};

// The writer locks this process holds, by folder, with how often each is nested.
struct HeldLock {
  // One file lock per folder, owned by the entry; depth counts the StoreWriterLock objects that
  // hold it.
  std::unique_ptr<FileLock> lock;
  int depth = 0;
};
std::mutex g_heldMutex;
std::map<std::string, HeldLock>& Held() {
  static std::map<std::string, HeldLock> held;
  return held;
}

// An empty folder stays empty, so the appended file name is a bare relative name.
std::string WithSep(const std::string& folder) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
  return folder + '/';
}

// One name per folder however it is written ("u", "./u/", an absolute path).
std::string FolderKey(const std::string& folder) {
  std::error_code ec;
  // weakly_canonical resolves the part of the path that exists, so "u", "./u/" and the absolute
  // path get one key; an empty folder is treated as ".".
  std::filesystem::path p = std::filesystem::weakly_canonical(PathOf(folder.empty() ? "." : folder), ec);
  if (ec) return WithSep(folder);
  return WithSep(Utf8Of(p.lexically_normal()));
}

// Tries to take path until it is free or the time-out passed; onWait is
// called whenever the lock is busy.
template <class OnWait>
int32_t TakeWithin(const std::string& path, bool exclusive, bool wait,
                   std::unique_ptr<FileLock>* lock, OnWait&& onWait) {
  FileSystem& fs = CurrentFileSystem();
  const auto start = std::chrono::steady_clock::now();
  const auto limit = std::chrono::milliseconds(StoreLockTimeout());
  for (;;) {
    int32_t rc = fs.TryLockFile(path, exclusive, lock);
    // Only kPermissionDenied means busy; success or any other error returns after one try.
    if (rc != err::kPermissionDenied) return rc;
    auto waited = std::chrono::steady_clock::now() - start;
    // The time is checked after a try, so a time-out of 0, or TryAcquire's wait=false, still makes
    // exactly one attempt.
    if (!wait || waited >= limit) return rc;
    onWait();
    std::this_thread::sleep_for(kPollStep);
  }
}

}  // namespace

int64_t StoreLockTimeout() {
  int64_t ms = g_timeoutMs.load();
  if (ms >= 0) return ms;
  ms = kDefaultTimeoutMs;
  if (const char* env = std::getenv("KOBUTO_LOCK_TIMEOUT_MS")) {
    char* end = nullptr;
    // "5000" gives 5000; "5s" (end not at '\0'), "-3" or an empty value keep the default.
    long long v = std::strtoll(env, &end, 10);
    if (end != env && *end == '\0' && v >= 0) ms = v;
  }
  g_timeoutMs = ms;
  return ms;
}

// A negative value becomes 0 so that the -1 "not read" mark can never be stored here.
void SetStoreLockTimeout(int64_t milliseconds) { g_timeoutMs = milliseconds < 0 ? 0 : milliseconds; }

StoreWriterLock::StoreWriterLock(std::string folder)
    : key_(FolderKey(folder)), folder_(std::move(folder)) {}

StoreWriterLock::~StoreWriterLock() { Release(); }

int32_t StoreWriterLock::Acquire() { return Take(true); }
int32_t StoreWriterLock::TryAcquire() { return Take(false); }

int32_t StoreWriterLock::Take(bool wait) {
  // A second Take on the same object does not raise the depth, so a single Release balances it.
  if (held_) return 0;
  {
    std::lock_guard<std::mutex> guard(g_heldMutex);
    auto it = Held().find(key_);
    if (it != Held().end()) {
      ++it->second.depth;
      held_ = true;
      return 0;
    }
  }
  // The file is named from folder_ as written; only the in-process bookkeeping uses key_.
  const std::string path = WithSep(folder_) + kWriterLockFile;
  std::unique_ptr<FileLock> lock;
  // Set only when a wait was shown, so EndProgress is called only after ShowProgress.
  bool shown = false;
  int32_t rc = TakeWithin(path, /*exclusive=*/true, wait, &lock, [&] {
    // Counted in nothing: the window shows a busy bar without a count.
    CurrentUi().ShowProgress(kWriterWaitMessage, -1, 0);
    shown = true;
  });
  if (shown) CurrentUi().EndProgress();
  if (rc == err::kPermissionDenied) {
    SetStoreErrorText(std::string(kWriterWaitMessage) + ": " + folder_);
    return rc;
  }
  if (rc) {
    SetStoreErrorText(ErrorText(rc) + ": " + path);
    return rc;
  }
  // Another thread may have added this key while the mutex was free; then depth is above 0 and the
  // new lock is dropped, keeping the entry's own.
  std::lock_guard<std::mutex> guard(g_heldMutex);
  HeldLock& entry = Held()[key_];
  if (entry.depth == 0) entry.lock = std::move(lock);
  ++entry.depth;
  held_ = true;
  return 0;
}

void StoreWriterLock::Release() {
  if (!held_) return;
  // Cleared first, so a repeated Release or the destructor after Release does nothing.
  held_ = false;
  std::lock_guard<std::mutex> guard(g_heldMutex);
  auto it = Held().find(key_);
  // Erasing the entry destroys its FileLock at the last holder.
  if (it != Held().end() && --it->second.depth <= 0) Held().erase(it);
}

bool HoldsWriterLock(const std::string& folder) {
  std::string key = FolderKey(folder);
  std::lock_guard<std::mutex> guard(g_heldMutex);
  return Held().count(key) != 0;
}

// The caller owns the returned lock; it is not counted in Held() and does not nest.
int32_t LockCommit(const std::string& folder, bool exclusive, std::unique_ptr<FileLock>* lock) {
  const std::string path = WithSep(folder) + kCommitLockFile;
  // A commit takes milliseconds; only a writer that hangs in the middle makes
  // anyone wait long.
  int32_t rc = TakeWithin(path, exclusive, /*wait=*/true, lock, [] {});
  if (rc == err::kPermissionDenied) {
    SetStoreErrorText(std::string(kWriterWaitMessage) + ": " + folder);
  } else if (rc) {
    SetStoreErrorText(ErrorText(rc) + ": " + path);
  }
  return rc;
}

}  // namespace kobuto
