// A FileEnv held in memory, so that the unpacking fuzzer runs fast and can
// see every path a crafted archive makes the reader write.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "archive/file_env.h"
#include "archive/system_error.h"

namespace tamaki::fuzzing {

// Reads from a vector it does not own; that vector must outlive the file, so its path must not be
// removed or renamed while the file is in use.
class MemoryFile : public ReadableFile {
 public:
  explicit MemoryFile(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  uint64_t Size() const override { return bytes_.size(); }
  int32_t ReadAt(uint64_t offset, size_t n, uint8_t* buffer, size_t* got) override {
    *got = 0;
    // Reading at or past the end succeeds with zero bytes; a read near the end returns only what
    // is left.
    if (offset >= bytes_.size()) return 0;
    *got = std::min<uint64_t>(n, bytes_.size() - offset);
    std::copy_n(bytes_.data() + offset, *got, buffer);
    return 0;
  }

 private:
  const std::vector<uint8_t>& bytes_;
};

// Appends straight into the map's entry for its path, so the bytes are visible through files
// before Close, which does nothing.
class MemoryWritableFile : public WritableFile {
 public:
  explicit MemoryWritableFile(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  int32_t Append(std::span<const uint8_t> bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return 0;
  }
  int32_t ReadAt(uint64_t offset, size_t n, uint8_t* buffer, size_t* got) override {
    // A temporary reader over the current bytes, so each read sees everything appended so far.
    return MemoryFile(bytes_).ReadAt(offset, n, buffer, got);
  }
  int32_t Close() override { return 0; }

 private:
  std::vector<uint8_t>& bytes_;
};

// Paths are plain string keys with no normalisation, so "/out/a" and "/out//a" are different files
// and the fuzzer sees exactly the paths the reader builds.
class MemoryEnv : public FileEnv {
 public:
  std::map<std::string, std::vector<uint8_t>> files;
  // The root, as both "" and "/", counts as a folder from the start, so writing to it is refused.
  std::set<std::string> folders{"", "/"};
  std::set<std::string> temp_files;  // created and not yet renamed or removed

  int32_t Open(const std::string& path, std::unique_ptr<ReadableFile>* file) override {
    auto it = files.find(path);
    if (it == files.end()) return kErrorFileNotFound;
    *file = std::make_unique<MemoryFile>(it->second);
    return 0;
  }
  int32_t ReadWholeFile(const std::string& path, uint64_t, std::vector<uint8_t>* contents) override {
    auto it = files.find(path);
    if (it == files.end()) return kErrorFileNotFound;
    *contents = it->second;
    return 0;
  }
  int32_t WriteFile(const std::string& path, std::span<const std::span<const uint8_t>> pieces) override {
    // Writing onto a known folder is refused; otherwise the file is created or replaced by the
    // pieces joined in order.
    if (folders.count(path)) return kErrorAccessDenied;
    std::vector<uint8_t>& f = files[path];
    f.clear();
    for (auto p : pieces) f.insert(f.end(), p.begin(), p.end());
    return 0;
  }
  int32_t WriteTempFile(const std::string& prefix, std::span<const std::span<const uint8_t>> pieces,
                        std::string* path) override {
    *path = prefix + "tmp";
    return WriteFile(*path, pieces);
  }
  int32_t CreateTempFile(const std::string& prefix, std::unique_ptr<WritableFile>* file,
                         std::string* path) override {
    *path = prefix + "tmp";
    // An existing file or folder at that name fails with 183 and leaves temp_files unchanged.
    if (folders.count(*path) || files.count(*path)) return 183;
    *file = std::make_unique<MemoryWritableFile>(files[*path]);
    temp_files.insert(*path);
    return 0;
  }
  // Moving a temporary anywhere drops it from temp_files; renaming a path onto itself keeps the
  // file as it is.
  int32_t Rename(const std::string& from, const std::string& to) override {
    if (folders.count(to)) return kErrorAccessDenied;
    temp_files.erase(from);
    if (from == to) return 0;
    files[to] = std::move(files[from]);
    files.erase(from);
    return 0;
  }
  int32_t Remove(const std::string& path) override {
    temp_files.erase(path);
    files.erase(path);
    return 0;
  }
  int32_t MakeFolder(const std::string& path) override {
    // A path already held as a file fails with 80; making an existing folder again succeeds.
    if (files.count(path)) return 80;
    folders.insert(path);
    return 0;
  }
  bool IsFolder(const std::string& path) override { return folders.count(path) > 0; }
  bool Exists(const std::string& path) override { return files.count(path) || folders.count(path); }
  // Listing is not modelled: every call clears entries and reports kErrorPathNotFound.
  int32_t ListFolder(const std::string&, std::vector<FolderEntry>* entries) override {
    entries->clear();
    return kErrorPathNotFound;
  }
  std::string CurrentFolder() override { return "/"; }
};

}  // namespace tamaki::fuzzing
