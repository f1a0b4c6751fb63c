// The file access of the record store and of other files that must not be
// lost, behind an interface so that tests can make any step fail (disk full,
// permission, a crash between two steps).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kobuto {

// A file written piece by piece (a table whose records arrive while a log is
// read). Nothing of it counts until Finish returns 0; a writer dropped before
// leaves whatever it wrote for the caller to remove.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Each call returns 0 or a runtime error number.
  virtual int32_t Append(std::string_view bytes) = 0;
  // Overwrites bytes already appended (a header written last).
  virtual int32_t WriteAt(uint64_t offset, std::string_view bytes) = 0;
  // Closes the file, with sync flushed to the disk first.
  virtual int32_t Finish(bool sync) = 0;
};

// The bytes of a whole file, readable for as long as the view lives: the
// operating system's mapping of the file, or a copy in memory.
class FileView {
 public:
  virtual ~FileView() = default;
  virtual const char* data() const = 0;
  virtual size_t size() const = 0;
};

// A copy of a file's bytes in memory.
class MemoryFileView : public FileView {
 public:
  explicit MemoryFileView(std::string bytes) : bytes_(std::move(bytes)) {}
  const char* data() const override { return bytes_.data(); }
  size_t size() const override { return bytes_.size(); }

 private:
  std::string bytes_;
};

// A lock on a file, released when destroyed.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Every call returns 0 or a runtime error number (53 for a missing file).
  virtual int32_t FileSize(const std::string& path, uint64_t* size) = 0;
  // Reads exactly n bytes at offset; a short file is error 62.
  virtual int32_t ReadAt(const std::string& path, uint64_t offset, void* buffer, size_t n) = 0;
  // Creates or truncates path, writes the pieces one after the other and,
  // with sync, flushes them to the disk before returning.
  virtual int32_t WriteFile(const std::string& path, std::span<const std::string_view> pieces,
                            bool sync) = 0;
  // Replaces `to` by `from` in one step.
  virtual int32_t Rename(const std::string& from, const std::string& to) = 0;
  // Removes a file; a missing file is not an error.
  virtual int32_t Remove(const std::string& path) = 0;
  // Flushes the folder's entries (renames, new files) to the disk.
  virtual int32_t SyncFolder(const std::string& folder) = 0;
  // Names (not paths) of the files in folder.
  virtual int32_t ListFolder(const std::string& folder, std::vector<std::string>* names) = 0;

  // Creates or truncates path for a FileWriter. This default gathers the
  // bytes in memory and hands them to WriteFile at Finish, so that a file
  // system which only overrides WriteFile sees one whole write.
  virtual int32_t OpenWriter(const std::string& path, std::unique_ptr<FileWriter>* writer);

  // Takes a lock on path (created when missing), exclusive or shared with
  // other shared holders, without waiting: 0 with *lock set, or
  // err::kPermissionDenied at once while another holder keeps it. A shared
  // lock on a file that cannot be created (a read-only folder) is granted
  // without a file: nobody can write there. Locks exclude each other also
  // within one process. This default grants every lock (no other writer).
  virtual int32_t TryLockFile(const std::string& path, bool exclusive,
                              std::unique_ptr<FileLock>* lock);

  // Writes the pieces one after the other from offset on into an existing
  // file, leaving the bytes before offset as they are, then sets the file's
  // size to `size` and, with sync, flushes it to the disk.
  virtual int32_t PatchFile(const std::string& path, uint64_t offset,
                            std::span<const std::string_view> pieces, uint64_t size, bool sync) = 0;

  // The whole file as it is now. This default reads it into memory through
  // ReadAt, so that a file system which only overrides ReadAt sees the read.
  virtual int32_t ViewFile(const std::string& path, std::shared_ptr<const FileView>* view);

  // Convenience: the whole file.
  int32_t ReadFile(const std::string& path, std::string* contents);
};

// The operating system's files: file_system_posix.cpp or file_system_win32.cpp.
class SystemFileSystem : public FileSystem {
 public:
  int32_t FileSize(const std::string& path, uint64_t* size) override;
  int32_t ReadAt(const std::string& path, uint64_t offset, void* buffer, size_t n) override;
  // Written through and, with sync, flushed before the file is closed.
  int32_t WriteFile(const std::string& path, std::span<const std::string_view> pieces,
                    bool sync) override;
  // Replaces `to` in one step (rename, MoveFileEx with write-through).
  int32_t Rename(const std::string& from, const std::string& to) override;
  int32_t Remove(const std::string& path) override;
  int32_t SyncFolder(const std::string& folder) override;
  int32_t ListFolder(const std::string& folder, std::vector<std::string>* names) override;
  int32_t PatchFile(const std::string& path, uint64_t offset, std::span<const std::string_view> pieces,
                    uint64_t size, bool sync) override;
  // A read-only mapping of the file: its pages are shared with the system's
  // cache, nothing is copied.
  int32_t ViewFile(const std::string& path, std::shared_ptr<const FileView>* view) override;
  // Writes through as the pieces come, and has the disk start on them early.
  int32_t OpenWriter(const std::string& path, std::unique_ptr<FileWriter>* writer) override;
  // flock on POSIX, as LevelDB's LOCK; LockFileEx on Windows.
  int32_t TryLockFile(const std::string& path, bool exclusive,
                      std::unique_ptr<FileLock>* lock) override;
};

// Passes every call on to another file system; tests derive from it to
// inject faults.
class FileSystemWrapper : public FileSystem {
 public:
  explicit FileSystemWrapper(FileSystem* target) : target_(target) {}
  int32_t FileSize(const std::string& path, uint64_t* size) override {
    return target_->FileSize(path, size);
  }
  int32_t ReadAt(const std::string& path, uint64_t offset, void* buffer, size_t n) override {
    return target_->ReadAt(path, offset, buffer, n);
  }
  int32_t WriteFile(const std::string& path, std::span<const std::string_view> pieces,
                    bool sync) override {
    return target_->WriteFile(path, pieces, sync);
  }
  int32_t Rename(const std::string& from, const std::string& to) override {
    return target_->Rename(from, to);
  }
  int32_t Remove(const std::string& path) override { return target_->Remove(path); }
  int32_t SyncFolder(const std::string& folder) override { return target_->SyncFolder(folder); }
  int32_t ListFolder(const std::string& folder, std::vector<std::string>* names) override {
    return target_->ListFolder(folder, names);
  }
  int32_t TryLockFile(const std::string& path, bool exclusive,
                      std::unique_ptr<FileLock>* lock) override {
    return target_->TryLockFile(path, exclusive, lock);
  }
  int32_t PatchFile(const std::string& path, uint64_t offset, std::span<const std::string_view> pieces,
                    uint64_t size, bool sync) override {
    return target_->PatchFile(path, offset, pieces, size, sync);
  }
  // ViewFile is not passed on: the default reads through this wrapper's ReadAt.

 protected:
  FileSystem* target() { return target_; }

 private:
  FileSystem* target_;
};

// The file system in use: the operating system's unless a test installed another.
FileSystem& CurrentFileSystem();

class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(FileSystem* fs);
  ~ScopedFileSystem();
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

 private:
  FileSystem* previous_;
};

}  // namespace kobuto
