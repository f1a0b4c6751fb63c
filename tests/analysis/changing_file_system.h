// A file system for tests that changes one file once, right before the n-th
// read of it: the client rewriting its log while the log is read.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "common/file_system.h"

namespace kobuto::testing {

class ChangingFileSystem : public FileSystemWrapper {
 public:
  ChangingFileSystem(std::string path, int readNumber, std::function<void()> change)
      : FileSystemWrapper(&posix_), path_(std::move(path)), at_(readNumber),
        change_(std::move(change)) {}
  int32_t ReadAt(const std::string& path, uint64_t offset, void* buffer, size_t n) override {
    if (path == path_ && ++reads_ == at_) change_();
    return FileSystemWrapper::ReadAt(path, offset, buffer, n);
  }
  // Reads of the file so far.
  int reads() const { return reads_; }

 private:
  SystemFileSystem posix_;
  std::string path_;
  int at_;
  std::function<void()> change_;
  int reads_ = 0;
};

}  // namespace kobuto::testing
