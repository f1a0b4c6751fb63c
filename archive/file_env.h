// Every file access of packing and unpacking goes through FileEnv, so that
// tests can make any step fail (a full disk halfway through an archive, a
// rename that does not happen) and check what is left on disk.
// Every call returns 0 or a system error code (system_error.h).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tamaki {

struct FolderEntry {
  std::string name;
  bool is_folder = false;  // a real folder, not a link to one
};

class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  virtual uint64_t Size() const = 0;
  // Reads up to n bytes at offset; *got < n only at the end of the file.
  virtual int32_t ReadAt(uint64_t offset, size_t n, uint8_t* buffer, size_t* got) = 0;
};

// A new file being written, which can be read back while it grows.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual int32_t Append(std::span<const uint8_t> bytes) = 0;
  // Reads up to n bytes at offset of what was appended.
  virtual int32_t ReadAt(uint64_t offset, size_t n, uint8_t* buffer, size_t* got) = 0;
  // Closing can report a write that failed late.
  virtual int32_t Close() = 0;
};

class FileEnv {
 public:
  virtual ~FileEnv() = default;

  // The operating system's files.
  static FileEnv& Default();

  virtual int32_t Open(const std::string& path, std::unique_ptr<ReadableFile>* file) = 0;
  // The whole file. A folder or a file larger than max_size is an error.
  virtual int32_t ReadWholeFile(const std::string& path, uint64_t max_size,
                                std::vector<uint8_t>* contents) = 0;
  // Creates or truncates path and writes the pieces one after the other.
  virtual int32_t WriteFile(const std::string& path,
                            std::span<const std::span<const uint8_t>> pieces) = 0;
  // Creates a new file named `prefix` plus a unique suffix, writes the
  // pieces and flushes them to the disk. On failure nothing is left behind.
  virtual int32_t WriteTempFile(const std::string& prefix,
                                std::span<const std::span<const uint8_t>> pieces,
                                std::string* path) = 0;
  // Creates a new, empty file named `prefix` plus a unique suffix, for
  // writing in pieces. The caller renames or removes it.
  virtual int32_t CreateTempFile(const std::string& prefix, std::unique_ptr<WritableFile>* file,
                                 std::string* path) = 0;
  // Replaces `to` by `from` in one step.
  virtual int32_t Rename(const std::string& from, const std::string& to) = 0;
  virtual int32_t Remove(const std::string& path) = 0;
  virtual int32_t MakeFolder(const std::string& path) = 0;
  virtual bool IsFolder(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // Every entry of folder, "." and ".." included, sorted by name bytes.
  virtual int32_t ListFolder(const std::string& folder, std::vector<FolderEntry>* entries) = 0;
  virtual std::string CurrentFolder() = 0;

  // Paths inside the library are separated by '/'. A caller's path as the
  // library works with it: unchanged on POSIX systems; on Windows '\' becomes
  // '/' (the system takes both), so that one walk serves both systems.
  virtual std::string Normalized(std::string_view path) { return std::string(path); }
  // The length of the root that begins an absolute (normalized) path: "/" on
  // POSIX systems; "C:/", "//server/share/" or "/" on Windows. 0 for a
  // relative path.
  virtual size_t RootLength(std::string_view path) { return path.starts_with('/') ? 1 : 0; }
};

// Forwards every call to another env; tests override what they break.
class FileEnvWrapper : public FileEnv {
 public:
  explicit FileEnvWrapper(FileEnv& target) : target_(target) {}
  int32_t Open(const std::string& path, std::unique_ptr<ReadableFile>* file) override {
    return target_.Open(path, file);
  }
  int32_t ReadWholeFile(const std::string& path, uint64_t max_size,
                        std::vector<uint8_t>* contents) override {
    return target_.ReadWholeFile(path, max_size, contents);
  }
  int32_t WriteFile(const std::string& path,
                    std::span<const std::span<const uint8_t>> pieces) override {
    return target_.WriteFile(path, pieces);
  }
  int32_t WriteTempFile(const std::string& prefix, std::span<const std::span<const uint8_t>> pieces,
                        std::string* path) override {
    return target_.WriteTempFile(prefix, pieces, path);
  }
  int32_t CreateTempFile(const std::string& prefix, std::unique_ptr<WritableFile>* file,
                         std::string* path) override {
    return target_.CreateTempFile(prefix, file, path);
  }
  int32_t Rename(const std::string& from, const std::string& to) override {
    return target_.Rename(from, to);
  }
  int32_t Remove(const std::string& path) override { return target_.Remove(path); }
  int32_t MakeFolder(const std::string& path) override { return target_.MakeFolder(path); }
  bool IsFolder(const std::string& path) override { return target_.IsFolder(path); }
  bool Exists(const std::string& path) override { return target_.Exists(path); }
  int32_t ListFolder(const std::string& folder, std::vector<FolderEntry>* entries) override {
    return target_.ListFolder(folder, entries);
  }
  std::string CurrentFolder() override { return target_.CurrentFolder(); }
  std::string Normalized(std::string_view path) override { return target_.Normalized(path); }
  size_t RootLength(std::string_view path) override { return target_.RootLength(path); }

 private:
  FileEnv& target_;
};

}  // namespace tamaki
