// A file system for tests that fails on command: the N-th changing call
// (write, rename, remove, folder flush) fails with a chosen error, or every
// changing call from the N-th on fails, as if the program had crashed there.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "common/error_number.h"
#include "common/file_system.h"

namespace kobuto::testing {

class FaultFileSystem : public FileSystemWrapper {
 public:
  FaultFileSystem() : FileSystemWrapper(&posix_) {}

  // Fail the n-th changing call from now on (1-based) with error `number`;
  // with crash set, that call and every later changing call fail.
  void FailAt(int n, int32_t number = err::kDiskFull, bool crash = false) {
    calls_ = 0;
    log_.clear();
    failAt_ = n;
    number_ = number;
    crash_ = crash;
  }
  void Heal() { failAt_ = 0; }
  int changingCalls() const { return calls_; }
  // "write:", "patch:", "rename:", "remove:" or "sync:" and the path, for every changing call.
  const std::vector<std::string>& log() const { return log_; }

  int32_t WriteFile(const std::string& path, std::span<const std::string_view> pieces,
                    bool sync) override {
    log_.push_back("write:" + path);
    if (int32_t rc = Step()) {
      // A failing write may leave part of the file behind, as a full disk does.
      if (!pieces.empty() && !crash_) {
        std::string_view half = pieces[0].substr(0, pieces[0].size() / 2);
        FileSystemWrapper::WriteFile(path, {&half, 1}, false);
      }
      return rc;
    }
    return FileSystemWrapper::WriteFile(path, pieces, sync);
  }
  int32_t Rename(const std::string& from, const std::string& to) override {
    log_.push_back("rename:" + to);
    if (int32_t rc = Step()) return rc;
    return FileSystemWrapper::Rename(from, to);
  }
  int32_t Remove(const std::string& path) override {
    log_.push_back("remove:" + path);
    if (int32_t rc = Step()) return rc;
    return FileSystemWrapper::Remove(path);
  }
  int32_t PatchFile(const std::string& path, uint64_t offset, std::span<const std::string_view> pieces,
                    uint64_t size, bool sync) override {
    log_.push_back("patch:" + path);
    if (int32_t rc = Step()) {
      // A failing patch may leave part of its bytes behind, as a full disk does.
      if (!pieces.empty() && !crash_) {
        std::string_view half = pieces[0].substr(0, pieces[0].size() / 2);
        uint64_t end = offset + half.size();
        FileSystemWrapper::PatchFile(path, offset, {&half, 1}, std::max(end, size), false);
      }
      return rc;
    }
    return FileSystemWrapper::PatchFile(path, offset, pieces, size, sync);
  }
  int32_t SyncFolder(const std::string& folder) override {
    log_.push_back("sync:" + folder);
    if (int32_t rc = Step()) return rc;
    return FileSystemWrapper::SyncFolder(folder);
  }

 private:
  int32_t Step() {
    ++calls_;
    if (failAt_ == 0) return 0;
    if (calls_ == failAt_ || (crash_ && calls_ > failAt_)) return number_;
    return 0;
  }

  SystemFileSystem posix_;
  std::vector<std::string> log_;
  int calls_ = 0;
  int failAt_ = 0;
  int32_t number_ = err::kDiskFull;
  bool crash_ = false;
};

}  // namespace kobuto::testing
